# The fuzz targets, one line each: the target `<name>` is fuzz/<name>_fuzz.cpp,
# seeded from fuzz/seeds/<name>/ (and fuzz/<name>.dict when there is one),
# built with the engine sources it reads (paths under engine/). A target that
# needs a library adds CASOLARA_FUZZ_PACKAGES_<name> (pkg-config module names).
# A target whose seeds are made rather than kept (fuzz/<name>_seeds.cpp) lists
# the sources of its seed writer in CASOLARA_FUZZ_SEED_SOURCES_<name> (paths
# under the repository); the clang build writes them into <fuzz dir>/seeds/<name>/.
# Read by fuzz/CMakeLists.txt (the clang build), tests/fuzz (the test runs) and
# scripts/fuzz, which reads the list of targets from its one line below.
set(CASOLARA_FUZZ_TARGETS settings_format harness_script particle_file)

set(CASOLARA_FUZZ_SOURCES_settings_format
    services/settings_format.cpp services/settings_store.cpp services/durable_file.cpp services/folder_lock.cpp
    services/log.cpp)
set(CASOLARA_FUZZ_SOURCES_harness_script
    platform/harness_script.cpp platform/number_parse.cpp)
set(CASOLARA_FUZZ_SOURCES_particle_file
    render/plist_reader.cpp render/particle_file_check.cpp render/particle_config.cpp render/base64.cpp
    render/embedded_picture.cpp render/surface.cpp)
set(CASOLARA_FUZZ_PACKAGES_particle_file libplist-2.0 zlib sdl2 SDL2_image)
# The game's own particle files (the asset generator's), binary and carrying their pictures too.
set(CASOLARA_FUZZ_SEED_SOURCES_particle_file
    tools/assetgen/particle_files.cpp tools/assetgen/canvas.cpp engine/render/plist_reader.cpp
    engine/render/particle_file_check.cpp)
set(CASOLARA_FUZZ_SEED_PACKAGES_particle_file libplist-2.0 zlib cairo libpng)
