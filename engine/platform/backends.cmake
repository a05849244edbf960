# The platform backends (included by engine/platform/CMakeLists.txt): the frame
# loop, the SDL2 desktop window, the headless EGL run, the script harness and
# the program entry (engine::runMain). The game's main links casolara_platform.
add_library(casolara_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/desktop_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_pacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harness_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer_class_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_options.cpp
)
target_include_directories(casolara_platform
  PUBLIC ${CMAKE_SOURCE_DIR}/engine/include
  PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(casolara_platform PRIVATE
  CASOLARA_DEFAULT_ASSET_DIR="${CASOLARA_ASSET_DIR}")
target_link_libraries(casolara_platform
  PUBLIC casolara_core casolara_render casolara_services
  PRIVATE PkgConfig::SDL2)

# Tests of the harness reach its private headers through this.
set(CASOLARA_PLATFORM_PRIVATE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

add_subdirectory(${CMAKE_SOURCE_DIR}/engine/demo ${CMAKE_BINARY_DIR}/engine/demo)
