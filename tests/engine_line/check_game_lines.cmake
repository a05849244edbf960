# The game's own lines, read from the sources. The game stands in layers:
#   progress/                             the saved progress: plain, no engine in it
#   app/                                  the kit every screen stands on
#   menus/ rooms/ hidden_object/ coins/   the screens
#   program/                              start-up and the screens' table, on top
# A screen is a class that makes a scene of its own (it declares a
# createScene), with the classes of its folder that one is built on (the five
# rooms' Decoration_Room); a screen header is a header that declares one. The
# coin panel and the exit pop-up are pieces that screens carry, not screens,
# so the rooms and the hidden-object scene may include the panel and the panel
# the pop-up. The lines:
#   - only the program includes screen headers: outside program/, a screen
#     header is included by its own folder alone (so the kit names no screen
#     and no screen includes another);
#   - nothing but the program includes a header of program/;
#   - no screen includes a platform header: SDL, EGL, GLES, JNI, Android or
#     Emscripten, nor the engine's platform face (engine/platform/...) but its
#     state writer, which is header-only for the screens' state reports;
#   - progress/, once it is there, includes no engine header.
# Every include that breaks a line is named; the count closes the output.
#   cmake -DSOURCE_DIR=<repository> -DGAME_FOLDERS=app,menus,... -P check_game_lines.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" game_folders "${GAME_FOLDERS}")
list(APPEND game_folders progress)
list(REMOVE_DUPLICATES game_folders)
set(screen_folders menus rooms hidden_object coins)
set(platform_header "^(SDL|SDL2/|EGL/|GLES|GL/|KHR/|jni\\.h|android/|emscripten)")
set(screen_may_use_platform "engine/platform/state_writer.h")

# The repository paths ("rooms/vel_rooms.h") of the headers of `folder`.
function(headers_of folder out)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The classes that the class declarations in `text` derive from.
function(bases_in text out)
  string(REGEX MATCHALL "class[ \t\n]+[A-Za-z_0-9]+[ \t\n]*(final[ \t\n]*)?:[^{;]*{" declarations "${text}")
  set(bases "")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^[^:]*:" "" base_list "${declaration}")
    string(REGEX MATCHALL "(public|protected|private)[ \t\n]+[A-Za-z_0-9]+" named "${base_list}")
    foreach(base IN LISTS named)
      string(REGEX REPLACE "^[a-z]+[ \t\n]+" "" base "${base}")
      list(APPEND bases ${base})
    endforeach()
  endforeach()
  set(${out} ${bases} PARENT_SCOPE)
endfunction()

# Every screen header of the screen folders.
set(screen_headers "")
foreach(folder ${screen_folders})
  headers_of(${folder} headers)
  set(found "")
  foreach(header ${headers})
    file(READ ${SOURCE_DIR}/${header} text)
    if(text MATCHES "createScene[ \t]*\\(")
      list(APPEND found ${header})
    endif()
  endforeach()
  # The classes those screens are built on, in the same folder, until no more.
  set(checked "")
  while(NOT "${found}" STREQUAL "${checked}")
    set(checked ${found})
    foreach(screen ${checked})
      file(READ ${SOURCE_DIR}/${screen} text)
      bases_in("${text}" bases)
      foreach(base ${bases})
        foreach(header ${headers})
          file(READ ${SOURCE_DIR}/${header} other)
          if(other MATCHES "class[ \t\n]+${base}[ \t\n]*(final[ \t\n]*)?[:{]" AND NOT header IN_LIST found)
            list(APPEND found ${header})
          endif()
        endforeach()
      endforeach()
    endforeach()
  endwhile()
  list(APPEND screen_headers ${found})
endforeach()

set(breaks 0)

# The repository path an include of `file` names: "menus/x.h" as it is, a
# bare "x.h" beside the file; empty for one outside the game's folders.
function(resolve_include file header out)
  get_filename_component(dir ${file} DIRECTORY)
  if(EXISTS ${dir}/${header} AND NOT header MATCHES "/")
    file(RELATIVE_PATH resolved ${SOURCE_DIR} ${dir}/${header})
  else()
    set(resolved ${header})
  endif()
  set(${out} ${resolved} PARENT_SCOPE)
endfunction()

# Names each include of `file` (of game folder `folder`) that breaks a line.
function(check_file file folder)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  set(count ${breaks})
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    resolve_include(${file} ${CMAKE_MATCH_1} header)
    string(REGEX REPLACE "/.*" "" header_folder "${header}")
    set(broken "")
    if(header IN_LIST screen_headers AND NOT folder STREQUAL "program" AND NOT folder STREQUAL header_folder)
      if(folder STREQUAL "app")
        set(broken "a screen: the kit names no screen")
      elseif(folder IN_LIST screen_folders)
        set(broken "a screen of ${header_folder}/: a screen includes no other screen")
      else()
        set(broken "a screen: only the program includes screens")
      endif()
    elseif(header_folder STREQUAL "program" AND NOT folder STREQUAL "program")
      set(broken "the program's: nothing below the program includes it")
    elseif(folder IN_LIST screen_folders AND (header MATCHES "${platform_header}" OR
           (header MATCHES "^engine/platform/" AND NOT header STREQUAL screen_may_use_platform)))
      set(broken "a platform header: a screen includes none")
    elseif(folder STREQUAL "progress" AND (header MATCHES "^engine/" OR header MATCHES "${platform_header}"))
      set(broken "the engine's: the saved progress includes none")
    endif()
    if(broken)
      message("${shown}: includes \"${header}\", ${broken}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(breaks ${count} PARENT_SCOPE)
endfunction()

foreach(folder ${game_folders})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    check_file(${file} ${folder})
  endforeach()
endforeach()

list(JOIN screen_headers ", " screens_shown)
message("screen headers: ${screens_shown}")
message("${breaks} include(s) break the game's lines")
if(breaks GREATER 0)
  message(FATAL_ERROR "The game's lines are broken")
endif()
