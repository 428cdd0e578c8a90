# Configures, builds and runs the outer project in CMakeLists.txt beside this file.
# Arguments: QOR_SOURCE_DIR, BUILD_DIR, CXX_COMPILER, BUILD_TYPE, JOBS, and CCACHE (optional).
set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BUILD_DIR} -G Ninja
    -DQOR_SOURCE_DIR=${QOR_SOURCE_DIR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
if(CCACHE)
    list(APPEND configure -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE})
endif()

foreach(step IN ITEMS configure build run)
    if(step STREQUAL "build")
        # Only what the application links: the libraries it does not use need not build.
        set(command ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel ${JOBS} --target embedded_app)
    elseif(step STREQUAL "run")
        set(command ${BUILD_DIR}/embedded_app)
    else()
        set(command ${configure})
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The outer project failed to ${step}:\n${output}")
    endif()
endforeach()
message(STATUS "${output}")
