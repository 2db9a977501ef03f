# Fails when a translation is behind the code (cmake -P):
#   cmake -DROOT=<source tree> -DWORK=<scratch dir> -DXGETTEXT=... -DMSGCAT=... -DMSGGREP=...
#         -DMSGCMP=... -DMSGFMT=... -P cmake/CheckTranslations.cmake
# The template must hold exactly the texts marked in the code today, and every language must
# translate each of them, with nothing fuzzy, and pass msgfmt's checks.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${XGETTEXT} -DMSGCAT=${MSGCAT} -DMSGGREP=${MSGGREP}
  -DROOT=${ROOT} -DOUT=${WORK}/fresh.pot -P ${ROOT}/cmake/ExtractTexts.cmake RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot extract the texts of the code")
endif()
file(STRINGS ${WORK}/fresh.pot fresh REGEX "^msgid " ENCODING UTF-8)
file(STRINGS ${ROOT}/po/sumsplash.pot kept REGEX "^msgid " ENCODING UTF-8)
if(NOT fresh STREQUAL kept)
  message(FATAL_ERROR "po/sumsplash.pot is not the code's texts: run the sumsplash_pot target and translate what is new")
endif()
set(failed "")
file(GLOB pos ${ROOT}/po/*.po)
foreach(po IN LISTS pos)
  get_filename_component(lang ${po} NAME_WE)
  execute_process(COMMAND ${MSGCMP} ${po} ${WORK}/fresh.pot RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failed "${lang}: texts without a translation:\n${err}")
  endif()
  execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${po} RESULT_VARIABLE rc ERROR_VARIABLE stats)
  if(NOT rc EQUAL 0 OR stats MATCHES "fuzzy|untranslated")
    list(APPEND failed "${lang}: ${stats}")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "translations: every text of the code is translated in every language")
