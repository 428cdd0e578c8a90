# Checks that the README quotes the example as it builds: every region of the example's files
# between a pair of marker lines ("//! [name]" in C++, "#! [name]" in CMake) stands in the README
# word for word, so the README's code cannot drift from the code the embedding test compiles.
# Arguments: QOR_SOURCE_DIR.
file(READ ${QOR_SOURCE_DIR}/README.md readme)
foreach(region IN ITEMS "main.cpp|//! [startup]" "main.cpp|//! [main]" "CMakeLists.txt|#! [embedding]")
    string(REPLACE "|" ";" region "${region}")
    list(GET region 0 source)
    list(GET region 1 marker)
    file(READ ${QOR_SOURCE_DIR}/examples/quickstart/${source} text)
    string(FIND "${text}" "${marker}\n" begin)
    string(FIND "${text}" "\n${marker}\n" end REVERSE)
    if(begin EQUAL -1 OR end LESS_EQUAL begin)
        message(FATAL_ERROR "examples/quickstart/${source} has no region marked \"${marker}\"")
    endif()
    string(LENGTH "${marker}\n" skip)
    math(EXPR begin "${begin} + ${skip}")
    math(EXPR length "${end} + 1 - ${begin}")
    string(SUBSTRING "${text}" ${begin} ${length} quoted)
    string(FIND "${readme}" "${quoted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "README.md does not quote the region \"${marker}\" of "
            "examples/quickstart/${source} as it stands:\n${quoted}")
    endif()
endforeach()
message(STATUS "README.md quotes the example's marked regions as they stand")
