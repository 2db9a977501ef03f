# The web build: the same game and front end compiled by emscripten into build-web/site/
# sumsplash.js, .wasm and .data (the sprites, the fonts and the translations), with the page, its
# manifest, icons and service worker beside them and nothing else, so that folder can be put on
# any static host as it is. The build's own files stay in build-web/, outside the site.
# Single-threaded, no asyncify: the browser's frame callback drives the front end one frame at a
# time.
#
#   emcmake cmake -S . -B build-web -DCMAKE_FIND_ROOT_PATH=PREFIX -DCMAKE_PREFIX_PATH=PREFIX
#
# PREFIX holds the libraries built by scripts/web-deps.sh; scripts/web.sh does all of this.
# Included from the root CMakeLists.txt when the compiler is emscripten's.

set(_ss_web_src "${PROJECT_SOURCE_DIR}/web")
set(_ss_web_out "${PROJECT_BINARY_DIR}/site")

# <coroutine> under its standard name for this compiler's C++ library.
target_include_directories(platform SYSTEM PUBLIC "${_ss_web_src}/include")
# Its coroutines are the experimental ones; say nothing of it on every file.
target_compile_options(platform PUBLIC -Wno-deprecated-experimental-coroutine)

set_target_properties(sumsplash PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${_ss_web_out}")
# Debian's emscripten links with node scripts that need Debian's node modules; a node that is
# not Debian's does not look there. Said here, `cmake --build build-web` works from any shell.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The fonts cut to the Latin letters (names typed with accents too) and the letters of the
# translations (Greek, Cyrillic): a tenth of their size.
find_program(SUMSPLASH_PYFTSUBSET pyftsubset REQUIRED)
file(GLOB _ss_po_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/po/*.po")
set(_ss_po_text "")
foreach(po IN LISTS _ss_po_files)
  list(APPEND _ss_po_text "--text-file=${po}")
endforeach()
set(_ss_font_dir "${PROJECT_BINARY_DIR}/fonts")
set(_ss_fonts "")
foreach(face Regular Bold)
  set(in "/usr/share/fonts/truetype/andika/Andika-${face}.ttf")
  set(out "${_ss_font_dir}/Andika-${face}.ttf")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_ss_font_dir}"
    COMMAND "${SUMSPLASH_PYFTSUBSET}" "${in}" --output-file=${out}
      --unicodes=U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2212 ${_ss_po_text}
      --layout-features=kern,liga --no-hinting --desubroutinize
    DEPENDS "${in}" ${_ss_po_files}
    COMMENT "Cutting Andika ${face} to the Latin letters"
    VERBATIM)
  list(APPEND _ss_fonts "${out}")
endforeach()
# Noto Sans for what Andika lacks (the Greek), cut to the Greek letters and the translations'.
set(_ss_noto_dir "${_ss_web_out}/fonts-noto")
foreach(face Regular Bold)
  set(in "/usr/share/fonts/truetype/noto/NotoSans-${face}.ttf")
  set(out "${_ss_noto_dir}/NotoSans-${face}.ttf")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_ss_noto_dir}"
    COMMAND "${SUMSPLASH_PYFTSUBSET}" "${in}" --output-file=${out}
      --unicodes=U+0020-007E,U+00A0-00FF,U+0370-03FF,U+2010-2027,U+2212 ${_ss_po_text}
      --layout-features=kern,liga --no-hinting --desubroutinize
    DEPENDS "${in}" ${_ss_po_files}
    COMMENT "Cutting Noto Sans ${face} to the Greek letters"
    VERBATIM)
  list(APPEND _ss_fonts "${out}")
endforeach()

# The icon at the sizes home screens ask for.
find_program(SUMSPLASH_RSVG_CONVERT rsvg-convert REQUIRED)
set(_ss_icon_svg "${PROJECT_SOURCE_DIR}/assets/sprites/icon.svg")
set(_ss_icons "")
foreach(size 192 512)
  set(png "${_ss_web_out}/icon-${size}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND "${SUMSPLASH_RSVG_CONVERT}" --width=${size} --height=${size} --keep-aspect-ratio
      --output=${png} "${_ss_icon_svg}"
    DEPENDS "${_ss_icon_svg}"
    COMMENT "Rendering the ${size}x${size} web icon"
    VERBATIM)
  list(APPEND _ss_icons "${png}")
endforeach()

# The page, with its own texts translated from the catalogues; its manifest, copied as it is.
add_custom_command(OUTPUT "${_ss_web_out}/index.html"
  COMMAND "${CMAKE_COMMAND}" -DTEMPLATE=${_ss_web_src}/index.html -DOUT=${_ss_web_out}/index.html
    "-DPO_FILES=${_ss_po_files}" -DMARKED=${PROJECT_SOURCE_DIR}/frontend/WebPage.cpp
    -P "${PROJECT_SOURCE_DIR}/cmake/WebPageTexts.cmake"
  DEPENDS "${_ss_web_src}/index.html" ${_ss_po_files} "${PROJECT_SOURCE_DIR}/frontend/WebPage.cpp"
    "${PROJECT_SOURCE_DIR}/cmake/WebPageTexts.cmake"
  COMMENT "Writing the page with its texts"
  VERBATIM)
set(_ss_page_files manifest.webmanifest)
set(_ss_page_out "${_ss_web_out}/index.html")
foreach(f IN LISTS _ss_page_files)
  add_custom_command(OUTPUT "${_ss_web_out}/${f}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${_ss_web_src}/${f}" "${_ss_web_out}/${f}"
    DEPENDS "${_ss_web_src}/${f}"
    VERBATIM)
  list(APPEND _ss_page_out "${_ss_web_out}/${f}")
endforeach()
# The maskable icon: the icon inside the middle 80 % a home screen may cut to any shape, on the
# page's blue to the edges.
set(_ss_maskable "${_ss_web_out}/icon-maskable-512.png")
add_custom_command(OUTPUT "${_ss_maskable}"
  COMMAND "${SUMSPLASH_RSVG_CONVERT}" --width=400 --height=400 --keep-aspect-ratio --page-width=512
    --page-height=512 --left=56 --top=56 "--background-color=#2f80ed" --output=${_ss_maskable} "${_ss_icon_svg}"
  DEPENDS "${_ss_icon_svg}"
  COMMENT "Rendering the maskable web icon"
  VERBATIM)
list(APPEND _ss_icons "${_ss_maskable}")
add_custom_command(OUTPUT "${_ss_web_out}/icon.svg"
  COMMAND "${CMAKE_COMMAND}" -E copy "${_ss_icon_svg}" "${_ss_web_out}/icon.svg"
  DEPENDS "${_ss_icon_svg}"
  VERBATIM)
add_custom_target(sumsplash_web_files ALL DEPENDS ${_ss_fonts} ${_ss_icons} ${_ss_page_out} "${_ss_web_out}/icon.svg")
add_dependencies(sumsplash sumsplash_web_files)

file(GLOB_RECURSE _ss_asset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
# The compiled catalogues (cmake/Translations.cmake, built before the core) go into the data
# where the game looks for installed ones.
set(_ss_locale_dir "${PROJECT_BINARY_DIR}/locale")
set(_ss_mo_files "")
foreach(po IN LISTS _ss_po_files ITEMS pseudo)
  get_filename_component(lang "${po}" NAME_WE)
  list(APPEND _ss_mo_files "${_ss_locale_dir}/${lang}/LC_MESSAGES/sumsplash.mo")
endforeach()
set_property(TARGET sumsplash APPEND PROPERTY LINK_DEPENDS
  "${_ss_web_src}/pre.js" ${_ss_asset_files} ${_ss_fonts} ${_ss_mo_files})
target_link_options(sumsplash PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=0
  # SDL's sound starts its audio context only at the first touch or key, as browsers require.
  # (The list is read from a file: its names start with a dollar, which no shell passes well.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_ss_web_src}/library-funcs.json"
  -lidbfs.js
  "SHELL:--pre-js ${_ss_web_src}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/usr/share/sumsplash/assets"
  "SHELL:--preload-file ${_ss_font_dir}@/usr/share/fonts/truetype/andika"
  "SHELL:--preload-file ${_ss_noto_dir}@/usr/share/fonts/truetype/noto"
  "SHELL:--preload-file ${_ss_locale_dir}@${CMAKE_INSTALL_PREFIX}/share/locale")

# The service worker caches exactly these files under a name made from their contents, so a
# new build replaces the old cache as soon as it is fetched.
set(_ss_cached index.html manifest.webmanifest icon.svg icon-192.png icon-512.png icon-maskable-512.png
  sumsplash.js sumsplash.wasm sumsplash.data)
add_custom_command(OUTPUT "${_ss_web_out}/sw.js"
  COMMAND "${CMAKE_COMMAND}" -DDIR=${_ss_web_out} -DTEMPLATE=${_ss_web_src}/sw.js "-DFILES=${_ss_cached}"
    -P "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  DEPENDS sumsplash ${_ss_page_out} ${_ss_icons} "${_ss_web_out}/icon.svg" "${_ss_web_src}/sw.js"
    "${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  COMMENT "Writing the service worker"
  VERBATIM)
add_custom_target(sumsplash_web_worker ALL DEPENDS "${_ss_web_out}/sw.js")
