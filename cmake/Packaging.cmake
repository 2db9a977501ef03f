# Install rules (the game, its assets, desktop integration files) and the Debian package
# (cpack -G DEB). Included from the root CMakeLists.txt right after the game executable is defined.
#
#   cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build-pkg && (cd build-pkg && cpack -G DEB)
#
# scripts/package.sh does this and validates the result.

include(GNUInstallDirs)

set(SUMSPLASH_APP_ID org.sumsplash.sumsplash)
set(SUMSPLASH_PACKAGE_NAME sumsplash)
set(_ss_pkg_src "${PROJECT_SOURCE_DIR}/packaging")
set(_ss_pkg_out "${PROJECT_BINARY_DIR}/packaging")
set(_ss_icon_svg "${PROJECT_SOURCE_DIR}/assets/sprites/icon.svg")
# Debian keeps a package's documents under its package name, not the project's.
set(SUMSPLASH_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/${SUMSPLASH_PACKAGE_NAME}")

# --- Generated files: hicolor PNG icons from the game's icon, gzipped changelog and man page ---

set(SUMSPLASH_ICON_SIZES 48 64 128 256)
find_program(SUMSPLASH_RSVG_CONVERT rsvg-convert)
find_program(SUMSPLASH_IMAGEMAGICK_CONVERT convert)
find_program(SUMSPLASH_GZIP gzip REQUIRED)

set(_ss_generated "")
set(_ss_icon_pngs "")
if(SUMSPLASH_RSVG_CONVERT OR SUMSPLASH_IMAGEMAGICK_CONVERT)
  foreach(size IN LISTS SUMSPLASH_ICON_SIZES)
    set(dir "${_ss_pkg_out}/icons/${size}x${size}")
    set(png "${dir}/${SUMSPLASH_APP_ID}.png")
    if(SUMSPLASH_RSVG_CONVERT)
      set(render "${SUMSPLASH_RSVG_CONVERT}" --width=${size} --height=${size}
        --keep-aspect-ratio --output=${png} ${_ss_icon_svg})
    else()
      # -strip and no date chunks: the same icon gives the same bytes on every build.
      set(render "${SUMSPLASH_IMAGEMAGICK_CONVERT}" -background none -density 384
        ${_ss_icon_svg} -resize ${size}x${size} -strip -define png:exclude-chunks=date,time
        PNG32:${png})
    endif()
    add_custom_command(OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
      COMMAND ${render}
      DEPENDS "${_ss_icon_svg}"
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND _ss_generated "${png}")
    list(APPEND _ss_icon_pngs "${png}")
  endforeach()
else()
  message(WARNING "Neither rsvg-convert (librsvg2-bin) nor convert (imagemagick) was found: "
    "only the scalable icon will be installed")
endif()

# gzip -9n: the best compression and no name or time stamp in the header, as Debian wants.
function(_ss_gzip source output)
  get_filename_component(name "${output}" NAME_WLE)
  get_filename_component(dir "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${dir}/${name}"
    COMMAND "${SUMSPLASH_GZIP}" -9nf "${dir}/${name}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(_ss_generated ${_ss_generated} "${output}" PARENT_SCOPE)
endfunction()
_ss_gzip("${_ss_pkg_src}/changelog" "${_ss_pkg_out}/doc/changelog.gz")
_ss_gzip("${_ss_pkg_src}/sumsplash.6" "${_ss_pkg_out}/man/sumsplash.6.gz")

add_custom_target(sumsplash_packaging_files ALL DEPENDS ${_ss_generated})

# --- Install rules ---

# Debian Policy 11.11 puts game executables in /usr/games (lintian: package-section-games-but-
# contains-no-game). The game also finds its assets from ../share/sumsplash/assets beside itself.
set(SUMSPLASH_INSTALL_GAMESDIR "games" CACHE STRING
  "Folder under the install prefix for the game executable")
# The compile definition SUMSPLASH_INSTALL_ASSETS in the root CMakeLists.txt names
# <prefix>/share/sumsplash/assets, so the assets go there.
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "CMAKE_INSTALL_DATADIR is '${CMAKE_INSTALL_DATADIR}', but the game looks for its "
    "assets under <prefix>/share/sumsplash/assets; pass --assets DIR to the installed game")
endif()

set(_ss_data_perms OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(TARGETS sumsplash RUNTIME DESTINATION "${SUMSPLASH_INSTALL_GAMESDIR}")
# With --strip (cpack strips): also drop the compiler's .comment and .note sections, as dh_strip does.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SUMSPLASH_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:sumsplash>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
# The sprite README is for whoever draws sprites, not for the game.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/sumsplash/assets"
  FILE_PERMISSIONS ${_ss_data_perms}
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE
  PATTERN "README.md" EXCLUDE)

install(FILES "${_ss_pkg_src}/${SUMSPLASH_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" PERMISSIONS ${_ss_data_perms})
install(FILES "${_ss_pkg_src}/${SUMSPLASH_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" PERMISSIONS ${_ss_data_perms})
install(FILES "${_ss_icon_svg}" RENAME "${SUMSPLASH_APP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" PERMISSIONS ${_ss_data_perms})
foreach(png IN LISTS _ss_icon_pngs)
  get_filename_component(dir "${png}" DIRECTORY)
  get_filename_component(size "${dir}" NAME)
  install(FILES "${png}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps" PERMISSIONS ${_ss_data_perms})
endforeach()
install(FILES "${_ss_pkg_out}/man/sumsplash.6.gz"
  DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" PERMISSIONS ${_ss_data_perms})
install(FILES "${_ss_pkg_src}/copyright" "${_ss_pkg_out}/doc/changelog.gz"
  DESTINATION "${SUMSPLASH_DOCDIR}" PERMISSIONS ${_ss_data_perms})
install(FILES "${_ss_pkg_src}/lintian-overrides" RENAME "${SUMSPLASH_PACKAGE_NAME}"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" PERMISSIONS ${_ss_data_perms})

# --- CPack: the Debian package ---

set(CPACK_PACKAGE_NAME "${SUMSPLASH_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Sum Splash team")
set(CPACK_PACKAGE_CONTACT "Sum Splash team <team@sumsplash.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic game for children aged 6 to 10")
set(CPACK_PACKAGE_DESCRIPTION
"Sum Splash is an arithmetic game for children from six to ten. The child
picks a school grade (1 to 4) and an operation, then plays a timed round:
paint buckets carrying numbers drift down towards a paint brush steered with
the mouse or a finger. Touching the first number, the second number and then
the answer completes a sum; right answers score, bigger numbers score more.

Addition and subtraction are offered for every grade, multiplication and
division from grade 3. High scores are kept per grade and operation on the
local computer. The game works offline and never uses the network.")
set(CPACK_PACKAGE_FILE_NAME "${SUMSPLASH_PACKAGE_NAME}_${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)
# Debian packages install into /usr whatever prefix the build was configured with; configure with
# -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does) so that the game's built-in assets path
# matches (otherwise it still finds them beside its executable).
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not shared library dependencies dpkg-shlibdeps can see: the fonts the labels are drawn with (the
# game falls back to DejaVu Sans), and SDL_image, which the game opens when it first needs it
# (ImageLibrary). dpkg-shlibdeps' result is added to this list.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika | fonts-dejavu-core, fonts-noto-core | fonts-dejavu-core, libsdl2-image-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# A source package, if ever made with cpack --config CPackSourceConfig.cmake, leaves build trees out.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
