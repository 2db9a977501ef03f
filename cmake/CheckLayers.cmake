# Fails when a source file includes what its layer's include roots cannot keep out (cmake -P):
#
#   cmake -DROOT=<source tree> -P cmake/CheckLayers.cmake
#
# The layers are targets (src/ the platform, game/ the game, frontend/ the front end), and an
# include of a layer a target does not build on is not found. SDL's and espeak-ng's headers are
# on the system's include path, though, so this refuses them in the platform and the game (the
# headless core never sees them); and within the platform, the engine's core never includes media
# or tweens (they build on the core).
#
# One line per offending include, then a non-zero exit; the build runs it before the platform.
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

foreach(headless src game)
  _forbid(${headless} "^(SDL2?/|SDL[_.a-z]|espeak)" "the platform and the game stay free of SDL and the voice")
endforeach()
_forbid(src/platform/core "^platform/(media|tween)/" "media and tweens build on the core, not the other way")

if(_bad)
  list(JOIN _bad "\n  " text)
  message(FATAL_ERROR "layers: an include crosses a layer:\n  ${text}")
endif()
