# The line between the game and the engine, read from the sources:
#   - a game file (app, menus, coins, rooms, hidden_object, bridges, autoplay, progress)
#     includes no engine header outside engine/include, and no SDL, EGL or GLES
#     header: those are the engine's to use;
#   - a public engine header (engine/include) includes neither, so that the
#     game does not reach them through it.
# Every include that crosses the line is named; the count closes the output.
#   cmake -DSOURCE_DIR=<repository> -DGAME_FOLDERS=app,menus,... -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" game_folders "${GAME_FOLDERS}")
# <SDL.h>, <SDL2/SDL_image.h>, "SDL_mixer.h", <EGL/egl.h>, <GLES2/gl2.h>, <KHR/khrplatform.h> ...
set(platform_header "^(SDL|SDL2/|EGL/|GLES|GL/|KHR/)")

set(crossings 0)

# Names each include of `file` that crosses the line, and counts it.
function(check_file file)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  set(count ${crossings})
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    if(header MATCHES "${platform_header}")
      message("${shown}: includes <${header}>: SDL, EGL and GLES are the engine's own")
      math(EXPR count "${count} + 1")
    elseif(header MATCHES "^engine/" AND NOT EXISTS ${SOURCE_DIR}/engine/include/${header})
      message("${shown}: includes \"${header}\", which is no public engine header (engine/include)")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(crossings ${count} PARENT_SCOPE)
endfunction()

set(globs ${SOURCE_DIR}/engine/include/*.h)
foreach(folder ${game_folders})
  list(APPEND globs ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
endforeach()
file(GLOB_RECURSE files ${globs})
foreach(file ${files})
  check_file(${file})
endforeach()

message("${crossings} include(s) cross the line between the game and the engine")
if(crossings GREATER 0)
  message(FATAL_ERROR "The game reaches the engine through engine/include alone")
endif()
