# The browser build (configured with emcmake): what the desktop build finds on
# the machine, the browser has in Emscripten itself. WebGL 1 stands in for
# libGLESv2 and EGL (the same GLES 2 calls), and there is no Java VM, so no
# JNI: the ad bridge reaches the page instead (bridges/ad_transport_page.cpp).
add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)
set(JNI_INCLUDE_DIRS "")

# The tests, benchmarks and fuzz targets run in the desktop build; the browser
# runs the game and the harness (tests/web).
set(CASOLARA_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(CASOLARA_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# C++ exceptions caught as on the desktop (Emscripten's default turns every
# throw into an abort); at compile and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page fetches the program before its first frame: built for size (-Oz,
# wasm-opt included, as emcc runs it at link time). 8 % less wasm than -O3 and
# no slower here: a frame's cost is the browser's rasteriser, not our code.
foreach(lang C CXX)
  string(REPLACE "-O3" "-Oz" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()
