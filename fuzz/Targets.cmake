# The fuzz targets: name, source and the libraries it needs. The libFuzzer build (CMakeLists.txt
# here) and the test suite's input replay (Replay.cmake) both build every target listed.
find_package(nlohmann_json 3.11 REQUIRED)
set(MH_FUZZ_TARGETS save_loader prefs_file script)
set(MH_FUZZ_save_loader_SOURCE SaveLoaderFuzzer.cpp)
set(MH_FUZZ_save_loader_LIBS data)
set(MH_FUZZ_prefs_file_SOURCE PrefsFileFuzzer.cpp)
set(MH_FUZZ_prefs_file_LIBS engine_platform nlohmann_json::nlohmann_json)
set(MH_FUZZ_script_SOURCE ScriptFuzzer.cpp)
set(MH_FUZZ_script_LIBS app_lib)
