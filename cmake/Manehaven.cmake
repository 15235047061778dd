# Shared build rules: warnings, sanitizers and the one-library-per-folder helpers.

function(mh_apply_flags target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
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

# mh_test(<target> SOURCES ... DEPS ...): one GoogleTest executable, discovered by CTest.
function(mh_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    mh_apply_flags(${target})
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
