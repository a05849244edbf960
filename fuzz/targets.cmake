# The fuzz targets, one line each: the target `<name>` is fuzz/<name>_fuzz.cpp,
# seeded from fuzz/seeds/<name>/ (and fuzz/<name>.dict when there is one),
# built with the engine sources it reads (paths under engine/). A target that
# needs a library adds CASOLARA_FUZZ_PACKAGES_<name> (pkg-config module names).
# Read by fuzz/CMakeLists.txt (the clang build), tests/fuzz (the test runs) and
# scripts/fuzz, which reads the list of targets from its one line below.
set(CASOLARA_FUZZ_TARGETS settings_format harness_script)

set(CASOLARA_FUZZ_SOURCES_settings_format
    services/settings_format.cpp services/settings_store.cpp services/durable_file.cpp services/log.cpp)
set(CASOLARA_FUZZ_SOURCES_harness_script
    platform/harness_script.cpp platform/number_parse.cpp)
