# Helpers shared by every folder's CMakeLists.txt.

# Qt headers that nearly every file includes; precompiled once per target.
set(QOR_PCH_HEADERS
    <QtCore/QString>
    <QtCore/QStringList>
    <QtCore/QByteArray>
    <QtCore/QList>
    <QtCore/QHash>
    <memory>
    <string>
    <vector>
    <functional>)

# Every library target a test or benchmark may link, in dependency order.
set_property(GLOBAL PROPERTY QOR_LIBRARIES "")

# qor_add_library(<name> [DEPS <targets>...])
# Builds every .cpp below the calling folder into one static library, with the files its .qrc
# lists (pictures) compiled in as Qt resources.
function(qor_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    # A subfolder with a CMakeLists.txt of its own builds its own target.
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(nestedList IN LISTS nested)
        get_filename_component(nestedDir ${nestedList} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${nestedDir}/")
    endforeach()
    add_library(${name} STATIC ${sources})
    # A static library's resources register only when its code calls Q_INIT_RESOURCE.
    if(sources MATCHES "\\.qrc")
        set_target_properties(${name} PROPERTIES AUTORCC ON)
    endif()
    # Includes name their folder ("platform/Variant.h"), from this project's root whoever builds it.
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${QOR_PCH_HEADERS})
    # Built with the sanitizers, the library needs their run-time in every program that links
    # it, also in an application's own targets that this tree's options do not reach.
    if(QOR_SANITIZE)
        target_link_options(${name} INTERFACE -fsanitize=address,undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY QOR_LIBRARIES ${name})
endfunction()
