# Shared build rules: warnings, sanitizers and the one-library-per-folder helpers.

function(mh_apply_flags target)
    # No fused multiply-adds the source does not write: Debug and Release compute the same
    # bits, which the golden run checks.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
    if(MH_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(MH_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# mh_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per folder; its include root is the repository root, so headers are
# included by their folder path ("engine/scene/SceneObject.h").
function(mh_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    mh_apply_flags(${target})
endfunction()

# The test framework's headers, precompiled once and reused by every test executable: they are
# most of what a test file preprocesses. (JSON stays out: only two files include it.)
function(mh_test_pch)
    if(TARGET mh_test_pch)
        return()
    endif()
    file(WRITE ${CMAKE_BINARY_DIR}/mh_test_pch.cpp "// The test framework headers' precompiled form.\n")
    add_library(mh_test_pch OBJECT ${CMAKE_BINARY_DIR}/mh_test_pch.cpp)
    target_link_libraries(mh_test_pch PRIVATE GTest::gtest GTest::gmock)
    mh_apply_flags(mh_test_pch)
    target_precompile_headers(mh_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    mh_ccache_pch(mh_test_pch)
endfunction()

# ccache reuses results of files built with a precompiled header only when told to accept it.
function(mh_ccache_pch target)
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
            "env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
endfunction()

# mh_test(<target> SOURCES ... DEPS ...): one GoogleTest executable, discovered by CTest.
function(mh_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    mh_apply_flags(${target})
    mh_test_pch()
    target_precompile_headers(${target} REUSE_FROM mh_test_pch)
    mh_ccache_pch(${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "MANEHAVEN_DEVICE_ID=test-device")
endfunction()

# mh_bench(<target> SOURCES ... DEPS ...): one Google Benchmark executable.
function(mh_bench target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} bench_support benchmark::benchmark)
    mh_apply_flags(${target})
endfunction()
