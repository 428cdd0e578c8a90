# Builds the example examples/quickstart as an application builds it, against the libraries this
# build has made: once through the package in the build folder (qor_DIR), once through the package
# installed under a prefix (cmake --install, CMAKE_PREFIX_PATH). Each time it runs the program
# without a screen and checks what it wrote: the PDF file as pdftotext reads it, and the HTML file.
# Only the example's own file is compiled, so this takes seconds. Last, the way that adds the
# source tree with add_subdirectory is configured (not built: that compiles the libraries again).
#
# Arguments: QOR_SOURCE_DIR, QOR_BINARY_DIR (the build folder holding the package), BUILD_DIR,
# GENERATOR, CXX_COMPILER, BUILD_TYPE, CXX_FLAGS, CXX_CONFIG_FLAGS (those of BUILD_TYPE), LAUNCHER
# ("|" between its words, may be empty), JOBS, PDFTOTEXT.

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The example failed to ${step}:\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

if(NOT PDFTOTEXT)
    message(FATAL_ERROR "pdftotext is missing (package poppler-utils); make test installs it")
endif()

# The settings travel in an initial cache file, which holds lists as they are; FORCE, so a kept
# folder follows the build that runs the test.
string(TOUPPER "${BUILD_TYPE}" config)
string(REPLACE "|" ";" launcher "${LAUNCHER}")
file(MAKE_DIRECTORY ${BUILD_DIR})
set(settings ${BUILD_DIR}/settings.cmake)
file(WRITE ${settings}
    "set(CMAKE_CXX_COMPILER [[${CXX_COMPILER}]] CACHE FILEPATH \"\" FORCE)\n"
    "set(CMAKE_BUILD_TYPE [[${BUILD_TYPE}]] CACHE STRING \"\" FORCE)\n"
    "set(CMAKE_CXX_FLAGS [[${CXX_FLAGS}]] CACHE STRING \"\" FORCE)\n"
    "set(CMAKE_CXX_FLAGS_${config} [[${CXX_CONFIG_FLAGS}]] CACHE STRING \"\" FORCE)\n"
    "set(CMAKE_CXX_COMPILER_LAUNCHER [[${launcher}]] CACHE STRING \"\" FORCE)\n")

# Configures, builds and runs the example in `folder` with the given -D settings, then checks
# every record, a text with a character HTML escapes, and the formatted total in its output.
function(build_and_check folder)
    set(dir ${BUILD_DIR}/${folder})
    run("configure (${folder})" ${CMAKE_COMMAND} -S ${QOR_SOURCE_DIR}/examples/quickstart -B ${dir}
        -G ${GENERATOR} -C ${settings} ${ARGN})
    run("build (${folder})" ${CMAKE_COMMAND} --build ${dir} --parallel ${JOBS})
    set(out ${dir}/out)
    file(REMOVE_RECURSE ${out})
    file(MAKE_DIRECTORY ${out})
    # Numbers are formatted in the language of the machine; the expected texts are in C's.
    run("run (${folder})" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
        ${dir}/quickstart --no-preview ${out})
    run("read its PDF file (${folder})" ${PDFTOTEXT} -layout ${out}/orders.pdf -)
    set(pdf "${output}")
    file(READ ${out}/orders.html html)
    foreach(text IN ITEMS "1001" "Harbor Lights" "Lisbon" "1,250.50" "Cedar & Stone" "Tampere" "92.75"
                          "Total 6,433.50")
        string(REPLACE "&" "&amp;" htmlText "${text}")
        string(FIND "${pdf}" "${text}" inPdf)
        string(FIND "${html}" "${htmlText}" inHtml)
        if(inPdf EQUAL -1 OR inHtml EQUAL -1)
            message(FATAL_ERROR "\"${text}\" is missing from the example's output (${folder}).\n"
                "PDF text:\n${pdf}\nHTML:\n${html}")
        endif()
    endforeach()
    message(STATUS "The example built against ${folder}, ran and printed its data:\n${pdf}")
endfunction()

build_and_check(from-build-folder -Dqor_DIR=${QOR_BINARY_DIR})

set(prefix ${BUILD_DIR}/installed)
run(install ${CMAKE_COMMAND} --install ${QOR_BINARY_DIR} --prefix ${prefix})
build_and_check(from-install -DCMAKE_PREFIX_PATH=${prefix})
# Found under the prefix, not in the build folder.
file(STRINGS ${BUILD_DIR}/from-install/CMakeCache.txt found REGEX "^qor_DIR:")
string(FIND "${found}" "${prefix}/" at)
if(NOT at GREATER -1)
    message(FATAL_ERROR "The installed package was not the one found: ${found}")
endif()

run("configure with the source tree added" ${CMAKE_COMMAND} -S ${QOR_SOURCE_DIR}/examples/quickstart
    -B ${BUILD_DIR}/from-source -G ${GENERATOR} -C ${settings} -DQOR_SOURCE_DIR=${QOR_SOURCE_DIR})
message(STATUS "The example configures with the source tree added")
