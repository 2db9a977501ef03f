# Makes the pseudo language from the template (cmake -P): every letter accented and every text
# about 40 % longer, bracketed, so a text that is not translated, or a box too small for a longer
# language, shows at a glance.  cmake -DPOT=<file.pot> -DOUT=<pseudo.po> -P cmake/PseudoLanguage.cmake
file(STRINGS ${POT} lines ENCODING UTF-8)
set(out "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: sumsplash\\n\"\n\"PO-Revision-Date: 2026-01-01 00:00+0000\\n\"\n\"Last-Translator: made by the build\\n\"\n\"Language-Team: none\\n\"\n\"Language: pseudo\\n\"\n\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Content-Transfer-Encoding: 8bit\\n\"\n\n")
set(letters a e i o u y c n s z A E I O U Y C N S Z)
set(accents "á" "é" "í" "ö" "ü" "ý" "ç" "ñ" "š" "ž" "Á" "É" "Í" "Ö" "Ü" "Ý" "Ç" "Ñ" "Š" "Ž")
foreach(line IN LISTS lines)
  if(line MATCHES "^msgid \"(.+)\"$")
    set(id "${CMAKE_MATCH_1}")
    set(text "${id}")
    # Placeholders ({0}) keep their letters-free form; only letters change.
    foreach(i RANGE 19)
      list(GET letters ${i} from)
      list(GET accents ${i} to)
      string(REPLACE "${from}" "${to}" text "${text}")
    endforeach()
    string(LENGTH "${id}" n)
    math(EXPR pad "(${n} * 2 + 4) / 5")
    string(REPEAT "~" ${pad} tail)
    string(APPEND out "msgid \"${id}\"\nmsgstr \"[${text} ${tail}]\"\n\n")
  endif()
endforeach()
file(WRITE ${OUT} "${out}")
