# Fails when a source file includes across the layers the game is built in (cmake -P):
#
#   cmake -DROOT=<source tree> -P cmake/CheckLayers.cmake
#
#   src/            the headless core and the game: never SDL, never the front end or the demo
#   src/platform/   the platform: only itself, never the game's folders
#   src/platform/core/   the engine's core: never media (media builds on the core)
#   frontend/       the SDL front end: the platform and itself, never the game's folders
#
# One line per offending include, then a non-zero exit; the build runs it before the core.
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: set -DROOT=<source tree>")
endif()

set(_bad "")

# Adds every include of the files under `dir` matching `regex` to the offences, with `why`.
function(_forbid dir regex why)
  file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" inc "${line}")
      if(inc MATCHES "${regex}")
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        list(APPEND _bad "${rel}: includes '${inc}' (${why})")
      endif()
    endforeach()
  endforeach()
  set(_bad "${_bad}" PARENT_SCOPE)
endfunction()

_forbid(src "^(SDL2?/|SDL[_.a-z]|espeak|frontend/|demo/)" "the core and the game stay free of SDL, the voice and the front end")
# A quoted include that does not start with platform/ is one of the game's own folders.
_forbid(src/platform "^(ads|autoplay|equations|menus|presentation|round|scenes|scores|settings|tutorial)/"
  "the platform knows nothing of the game")
_forbid(src/platform/core "^platform/(media|tween)/" "media and tweens build on the core, not the other way")
_forbid(frontend "^(ads|autoplay|equations|menus|presentation|round|scenes|scores|settings|tutorial|demo)/"
  "the front end draws any scene; it knows nothing of the game")

if(_bad)
  list(JOIN _bad "\n  " text)
  message(FATAL_ERROR "layers: an include crosses a layer:\n  ${text}")
endif()
