# Builds the example examples/quickstart as an application builds it (an outer project that adds
# this tree with add_subdirectory), runs it without a screen and checks what it wrote: the PDF
# file as pdftotext reads it, and the HTML file.
#
# The outer build compiles with the compiler, flags and compiler launcher of the build that runs
# the test. Its folder lies below the source tree, so the paths the cache sees are the same in
# every clone and a fresh folder takes an earlier run's objects from the cache; a kept folder
# only rebuilds what changed. (The main build's objects are not reused: the tree's binary folder
# and the precompiled headers in it sit one level deeper here, and the commands name them.)
#
# Arguments: QOR_SOURCE_DIR, BUILD_DIR, GENERATOR, CXX_COMPILER, BUILD_TYPE, CXX_FLAGS,
# CXX_CONFIG_FLAGS (those of BUILD_TYPE), LAUNCHER ("|" between its words, may be empty),
# OPTIONS ("|" between -D settings passed on), JOBS, PDFTOTEXT.

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The example failed to ${step}:\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# The settings travel in an initial cache file, which holds lists as they are; FORCE, so a kept
# folder follows the build that runs the test.
string(TOUPPER "${BUILD_TYPE}" config)
string(REPLACE "|" ";" launcher "${LAUNCHER}")
file(MAKE_DIRECTORY ${BUILD_DIR})
file(WRITE ${BUILD_DIR}/settings.cmake
    "set(CMAKE_CXX_COMPILER [[${CXX_COMPILER}]] CACHE FILEPATH \"\" FORCE)\n"
    "set(CMAKE_BUILD_TYPE [[${BUILD_TYPE}]] CACHE STRING \"\" FORCE)\n"
    "set(CMAKE_CXX_FLAGS [[${CXX_FLAGS}]] CACHE STRING \"\" FORCE)\n"
    "set(CMAKE_CXX_FLAGS_${config} [[${CXX_CONFIG_FLAGS}]] CACHE STRING \"\" FORCE)\n"
    "set(CMAKE_CXX_COMPILER_LAUNCHER [[${launcher}]] CACHE STRING \"\" FORCE)\n")
string(REPLACE "|" ";" options "${OPTIONS}")

run(configure ${CMAKE_COMMAND} -S ${QOR_SOURCE_DIR}/examples/quickstart -B ${BUILD_DIR} -G ${GENERATOR}
    -C ${BUILD_DIR}/settings.cmake -DQOR_SOURCE_DIR=${QOR_SOURCE_DIR} ${options})
run(build ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel ${JOBS})

set(out ${BUILD_DIR}/out)
file(REMOVE_RECURSE ${out})
file(MAKE_DIRECTORY ${out})
# Numbers are formatted in the language of the machine; the expected texts are in C's.
run(run ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
    ${BUILD_DIR}/quickstart --no-preview ${out})

if(NOT PDFTOTEXT)
    message(FATAL_ERROR "pdftotext is missing (package poppler-utils); make test installs it")
endif()
run("read its PDF file" ${PDFTOTEXT} -layout ${out}/orders.pdf -)
set(pdf "${output}")
file(READ ${out}/orders.html html)

# Every record, a text with a character HTML escapes, and the formatted total.
foreach(text IN ITEMS "1001" "Harbor Lights" "Lisbon" "1,250.50" "Cedar & Stone" "Tampere" "92.75"
                      "Total 6,433.50")
    string(REPLACE "&" "&amp;" htmlText "${text}")
    string(FIND "${pdf}" "${text}" inPdf)
    string(FIND "${html}" "${htmlText}" inHtml)
    if(inPdf EQUAL -1 OR inHtml EQUAL -1)
        message(FATAL_ERROR "\"${text}\" is missing from the example's output.\n"
            "PDF text:\n${pdf}\nHTML:\n${html}")
    endif()
endforeach()
message(STATUS "The example built, ran and printed its data:\n${pdf}")
