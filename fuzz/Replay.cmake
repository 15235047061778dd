# Input replay of every fuzz target for the test suite: fuzz_replay_<target> is the target's
# entry point linked with Replay.cpp by the normal compiler, run over
# fuzz/corpus/<target>/seeds and fuzz/corpus/<target>/regressions (inputs that once found a
# fault, kept so that it stays fixed).
include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)
foreach(target IN LISTS MH_FUZZ_TARGETS)
    add_executable(fuzz_replay_${target} ${CMAKE_CURRENT_LIST_DIR}/${MH_FUZZ_${target}_SOURCE}
                                         ${CMAKE_CURRENT_LIST_DIR}/Replay.cpp)
    target_link_libraries(fuzz_replay_${target} PRIVATE ${MH_FUZZ_${target}_LIBS})
    mh_apply_flags(fuzz_replay_${target})
    set(corpus ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
    add_test(NAME fuzz.replay_${target}
             COMMAND fuzz_replay_${target} ${corpus}/seeds ${corpus}/regressions)
endforeach()
