# Refuses an include that breaks the game's layering. Run by the build (the game_layering target,
# which every game library waits for) as
#   cmake -DROOT=<repository> -DTABLE=<layers file> [-DSTAMP=<file>] -P CheckLayering.cmake
# The layers file has one line per game folder: the folder, then every folder it may include
# (its own, and those of the libraries it depends on, directly or not), separated by spaces.
# Lines starting with "pending" name an include still allowed for now: "pending FOLDER HEADER"
# (from any file of the folder) or "pending FILE HEADER".
#
# Three rules:
#  - a file in game/F includes "game/G/..." only when F's library depends on G's;
#  - a file never includes another folder's screen class (a header that declares a
#    `static pk::Scene* scene(` maker): screens open each other through game/app/Screens.h;
#  - a rule (a file named ...Rules or ...Math) includes nothing of game/store/ and no scene
#    node (a screen, an alert, a modal layer): its tests need no database and no scene. The
#    loading and storing sits beside it in ...Store.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${TABLE}" lines)
set(folders)
foreach(line IN LISTS lines)
  string(REPLACE " " ";" words "${line}")
  list(POP_FRONT words first)
  if(first STREQUAL "pending")
    list(GET words 0 folder)
    list(GET words 1 header)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(APPEND pending_${key} "${header}")
  else()
    list(APPEND folders ${first})
    set(allowed_${first} ${words})
  endif()
endforeach()

set(problems)
foreach(folder IN LISTS folders)
  file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"game/[A-Za-z_]+/")
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    string(MAKE_C_IDENTIFIER "${folder}" folder_key)
    string(MAKE_C_IDENTIFIER "${name}" file_key)
    get_filename_component(base "${source}" NAME_WE)
    set(is_rule FALSE)
    if(base MATCHES "(Rules|Math)$")
      set(is_rule TRUE)
    endif()
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"(game/[A-Za-z_]+)/([^\"]+)\".*" "\\1" target "${include}")
      string(REGEX REPLACE "^#include \"(game/[A-Za-z_]+/[^\"]+)\".*" "\\1" header "${include}")
      if("${header}" IN_LIST pending_${folder_key} OR "${header}" IN_LIST pending_${file_key})
        continue()
      endif()
      if(is_rule)
        set(node)
        if(EXISTS "${ROOT}/${header}")
          file(STRINGS "${ROOT}/${header}" node
               REGEX "static pk::Scene\\* scene\\(|public pk::[A-Za-z]*(Layer|Node|Sprite|Scene)([ ,{]|$)")
        endif()
        if(target STREQUAL "game/store" OR node)
          list(APPEND problems
               "${name} is a rule but includes ${header}: a rule takes values, its loading and storing go in a ...Store and its scenes in the screen")
          continue()
        endif()
      endif()
      if(target STREQUAL folder)
        continue()
      endif()
      if(NOT target IN_LIST allowed_${folder})
        list(APPEND problems "${name} includes ${header}, but ${folder} does not depend on ${target}")
        continue()
      endif()
      if(EXISTS "${ROOT}/${header}")
        file(STRINGS "${ROOT}/${header}" makers REGEX "^[ \t]*static pk::Scene\\* scene\\(")
        if(makers)
          list(APPEND problems
               "${name} includes the screen ${header}: open screens through game/app/Screens.h")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The game's layering is broken (the layers are declared in game/CMakeLists.txt):\n  ${text}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
