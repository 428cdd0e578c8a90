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
    # Applications link qor::engine, whether they add this tree or find its package.
    string(REGEX REPLACE "^(qor|vuk)_" "" exportName ${name})
    set_target_properties(${name} PROPERTIES EXPORT_NAME ${exportName})
    add_library(qor::${exportName} ALIAS ${name})
    # A static library's resources register only when its code calls Q_INIT_RESOURCE.
    if(sources MATCHES "\\.qrc")
        set_target_properties(${name} PROPERTIES AUTORCC ON)
    endif()
    # Includes name their folder ("platform/Variant.h"), from this project's root whoever builds it.
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${QOR_PCH_HEADERS})
    # Built with the sanitizers, the library needs their run-time in every program that links
    # it, also in an application's own targets that this tree's options do not reach.
    if(QOR_SANITIZE)
        target_link_options(${name} INTERFACE -fsanitize=address,undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY QOR_LIBRARIES ${name})
    if(QOR_INSTALL)
        # The headers keep their folder below include/qor, as the includes name it.
        list(FILTER sources INCLUDE REGEX "\\.h$")
        target_sources(${name} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${sources})
        install(TARGETS ${name} EXPORT qorTargets
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qor)
    endif()
endfunction()

# The libraries as the CMake package "qor": its targets are qor::platform, qor::script,
# qor::foundation, qor::report, qor::engine, qor::designer, qor::chart, qor::objects and
# qor::resources. An application finds it in this build folder (qor_DIR) or, after
# `cmake --install`, under the install prefix (CMAKE_PREFIX_PATH).
function(qor_export_package)
    include(CMakePackageConfigHelpers)
    set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/qor)
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qorConfig.cmake.in
        ${PROJECT_BINARY_DIR}/qorConfig.cmake INSTALL_DESTINATION ${packageDir})
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/qorConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
    export(EXPORT qorTargets NAMESPACE qor:: FILE ${PROJECT_BINARY_DIR}/qorTargets.cmake)
    install(EXPORT qorTargets NAMESPACE qor:: DESTINATION ${packageDir})
    install(FILES ${PROJECT_BINARY_DIR}/qorConfig.cmake ${PROJECT_BINARY_DIR}/qorConfigVersion.cmake
        DESTINATION ${packageDir})
endfunction()
