# Writes every text marked with Tr() or Mark() in src/, game/, frontend/ and report/ into a gettext template,
# with the texts handed to the makers that translate them on the way to a label (cmake -P):
#   cmake -DXGETTEXT=xgettext -DMSGCAT=msgcat -DMSGGREP=msggrep -DROOT=<source tree> -DOUT=<file.pot>
#         -P cmake/ExtractTexts.cmake
# Texts without a letter ("0", "?") are no work for a translator and are left out.
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.h
  ${ROOT}/frontend/*.cpp ${ROOT}/report/*.cpp)
list(SORT sources)
set(common --language=C++ --from-code=UTF-8 --no-wrap --no-location --add-comments=Translators:
  --package-name=sumsplash)
# ui::MakeLabel and ui::MakeButton translate their text; the other makers hand theirs on to them.
# A maker with two texts (the tutorial's Panel) needs a second pass for its second one.
execute_process(
  COMMAND ${XGETTEXT} ${common} --keyword=Tr --keyword=Mark --keyword=MakeLabel:4 --keyword=MakeButton:4
    --keyword=MakeTitle:3 --keyword=Words:4 --keyword=Headline:4 --keyword=Panel:3 --keyword=OperationButton:3
    --output=${OUT}.1 ${sources}
  COMMAND ${XGETTEXT} ${common} --keyword --keyword=Panel:4 --output=${OUT}.2 ${sources}
  WORKING_DIRECTORY ${ROOT}
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)  # its warnings are about the makers' empty texts, which are no texts
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${err}")
endif()
foreach(part 1 2)
  file(READ ${OUT}.${part} pot)
  string(REPLACE "charset=CHARSET" "charset=UTF-8" pot "${pot}")
  file(WRITE ${OUT}.${part} "${pot}")
endforeach()
execute_process(COMMAND ${MSGCAT} --no-wrap --sort-output --use-first ${OUT}.1 ${OUT}.2 --output=${OUT}.3 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msgcat failed")
endif()
execute_process(COMMAND ${MSGGREP} --no-wrap -K -E -e "[[:alpha:]]" ${OUT}.3 --output-file=${OUT}.4 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msggrep failed")
endif()
# The creation date would change the file on every run.
file(READ ${OUT}.4 pot)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" pot "${pot}")
file(WRITE ${OUT} "${pot}")
file(REMOVE ${OUT}.1 ${OUT}.2 ${OUT}.3 ${OUT}.4)
