# The game's texts in other languages (gettext). po/<lang>.po are the translators' files and
# po/sumsplash.pot their template (regenerate it with the sumsplash_pot target after marking new
# texts with Tr()). Each .po is compiled with msgfmt into <build>/locale/<lang>/LC_MESSAGES/, where
# the game finds it when run from the build tree, and installed under share/locale. The pseudo
# language (every text longer and accented, for the layout tests) is made from the template.
find_program(SUMSPLASH_MSGFMT msgfmt REQUIRED)
find_program(SUMSPLASH_XGETTEXT xgettext REQUIRED)
find_program(SUMSPLASH_MSGCMP msgcmp REQUIRED)
find_program(SUMSPLASH_MSGCAT msgcat REQUIRED)
find_program(SUMSPLASH_MSGGREP msggrep REQUIRED)

set(SUMSPLASH_POT ${PROJECT_SOURCE_DIR}/po/sumsplash.pot)
set(SUMSPLASH_LOCALE_OUT ${PROJECT_BINARY_DIR}/locale)
file(GLOB SUMSPLASH_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)

set(_ss_pseudo_po ${PROJECT_BINARY_DIR}/po/pseudo.po)
add_custom_command(OUTPUT ${_ss_pseudo_po}
  COMMAND ${CMAKE_COMMAND} -DPOT=${SUMSPLASH_POT} -DOUT=${_ss_pseudo_po}
    -P ${PROJECT_SOURCE_DIR}/cmake/PseudoLanguage.cmake
  DEPENDS ${SUMSPLASH_POT} ${PROJECT_SOURCE_DIR}/cmake/PseudoLanguage.cmake
  COMMENT "Making the pseudo language"
  VERBATIM)

set(_ss_mo_files "")
foreach(po IN LISTS SUMSPLASH_PO_FILES _ss_pseudo_po)
  get_filename_component(lang ${po} NAME_WE)
  set(dir ${SUMSPLASH_LOCALE_OUT}/${lang}/LC_MESSAGES)
  add_custom_command(OUTPUT ${dir}/sumsplash.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${SUMSPLASH_MSGFMT} --check -o ${dir}/sumsplash.mo ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} texts"
    VERBATIM)
  list(APPEND _ss_mo_files ${dir}/sumsplash.mo)
  install(FILES ${dir}/sumsplash.mo DESTINATION share/locale/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(sumsplash_translations ALL DEPENDS ${_ss_mo_files})

# Regenerates the template from the marked texts of the sources (a developer's step).
add_custom_target(sumsplash_pot
  COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${SUMSPLASH_XGETTEXT} -DMSGCAT=${SUMSPLASH_MSGCAT}
    -DMSGGREP=${SUMSPLASH_MSGGREP} -DROOT=${PROJECT_SOURCE_DIR} -DOUT=${SUMSPLASH_POT}
    -P ${PROJECT_SOURCE_DIR}/cmake/ExtractTexts.cmake
  COMMENT "Extracting the marked texts into po/sumsplash.pot"
  VERBATIM)
