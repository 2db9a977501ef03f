# The layer check itself (cmake -P, from CTest): a clean tree passes, and each kind of offending
# include fails it.
#
#   cmake -DCHECK=cmake/CheckLayers.cmake -DWORK=<scratch folder> -P cmake/CheckLayersTest.cmake
set(cases
  "clean|src/round/Ok.cpp|#include \"platform/core/Engine.h\"|0"
  "SDL in the game|src/round/Bad.cpp|#include <SDL.h>|1"
  "SDL2/ in the core|src/platform/core/Bad.h|#include <SDL2/SDL_video.h>|1"
  "SDL_ttf in the platform|src/platform/media/Bad.cpp|  #  include \"SDL_ttf.h\"|1"
  "the front end from the game|src/scenes/Bad.cpp|#include \"frontend/SdlWindow.h\"|1"
  "the game from the platform|src/platform/store/Bad.cpp|#include \"scenes/GameScenes.h\"|1"
  "media from the core|src/platform/core/Bad.cpp|#include \"platform/media/UiInput.h\"|1"
  "the game from the front end|frontend/Bad.cpp|#include \"round/Character.h\"|1")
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
file(REMOVE_RECURSE "${WORK}")
if(failed)
  message(FATAL_ERROR "layer check: some cases failed")
endif()
