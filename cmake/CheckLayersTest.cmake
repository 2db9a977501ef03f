# The walls between the layers (cmake -P, from CTest). The source check (CheckLayers.cmake): a
# clean tree passes, and each kind of include it refuses fails it. The include roots: a file of
# a layer, preprocessed with its target's include roots, does not find a layer it does not build
# on (the game from the platform, the front end from the game) and finds its own.
#
#   cmake -DCHECK=cmake/CheckLayers.cmake -DWORK=<scratch folder> -DCXX=<compiler>
#         -DPLATFORM_INCLUDES=<platform's roots> -DGAME_INCLUDES=<game's roots> -P cmake/CheckLayersTest.cmake
set(cases
  "clean|src/platform/media/Ok.cpp|#include \"platform/core/Engine.h\"|0"
  "SDL in the game|game/round/Bad.cpp|#include <SDL.h>|1"
  "SDL2/ in the core|src/platform/core/Bad.h|#include <SDL2/SDL_video.h>|1"
  "SDL_ttf in the platform|src/platform/media/Bad.cpp|  #  include \"SDL_ttf.h\"|1"
  "espeak in the game|game/settings/Bad.cpp|#include <espeak-ng/speak_lib.h>|1"
  "media from the core|src/platform/core/Bad.cpp|#include \"platform/media/UiInput.h\"|1")
set(failed 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 line)
  list(GET parts 3 expect)
  file(REMOVE_RECURSE "${WORK}")
  file(WRITE "${WORK}/src/platform/core/Fine.cpp" "#include <vector>\n#include \"platform/core/Vec.h\"\n")
  file(WRITE "${WORK}/frontend/Fine.cpp" "#include <SDL.h>\n#include \"platform/core/Engine.h\"\n")
  file(WRITE "${WORK}/${path}" "${line}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECK}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(got 0)
  else()
    set(got 1)
  endif()
  if(NOT got EQUAL expect)
    message(SEND_ERROR "layer check, case '${name}': expected ${expect} (1 = refused), got ${got}")
    set(failed 1)
  endif()
endforeach()

set(roots
  "the game from the platform|PLATFORM|round/GameController.h|1"
  "the learning code from the platform|PLATFORM|learning/AnswerRecords.h|1"
  "the front end from the platform|PLATFORM|frontend/FrameSignature.h|1"
  "the platform from the platform|PLATFORM|platform/store/SettingsStore.h|0"
  "the front end from the game|GAME|frontend/SdlWindow.h|1"
  "the game from the game|GAME|scenes/GameScenes.h|0")
foreach(c IN LISTS roots)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 layer)
  list(GET parts 2 header)
  list(GET parts 3 expect)
  set(flags "")
  foreach(dir IN LISTS ${layer}_INCLUDES)
    list(APPEND flags "-I${dir}")
  endforeach()
  file(WRITE "${WORK}/planted.cpp" "#include \"${header}\"\n")
  execute_process(COMMAND "${CXX}" -std=c++20 -E -o /dev/null ${flags} "${WORK}/planted.cpp"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(got 0)
  else()
    set(got 1)
  endif()
  if(NOT got EQUAL expect)
    message(SEND_ERROR "include roots, case '${name}': expected ${expect} (1 = not found), got ${got}")
    set(failed 1)
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failed)
  message(FATAL_ERROR "layer check: some cases failed")
endif()
