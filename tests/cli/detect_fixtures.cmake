# `detect` on every return file of the repository: each reader fixture written as a real
# file (its reader must be named, and only readers of its bank, unless the case says what
# else), the return files kept as they are, the demo's return of every bank, and the small
# files beside the detection cases (remittances, empty, text, binary) with what must be
# said of each.
#   -DCLI=cnab-retorno -DTOOL=reader-fixture -DCASES=dir-of-.lines -DFILES=dir -DKEPT=files -DWORK=dir
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(faults "")

# The readers named and the verdict of `detect` on FILE, into out_verdict, out_readers, out_codes.
function(detect file)
  execute_process(COMMAND ${CLI} detect ${file} --format json RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(JSON verdict ERROR_VARIABLE jerr GET "${out}" verdict)
  if(jerr)
    set(out_verdict "unreadable(${rc}): ${err}" PARENT_SCOPE)
    return()
  endif()
  # A return exits 0, anything else as a file no reader can use.
  if((verdict STREQUAL "return" AND NOT rc EQUAL 0) OR (NOT verdict STREQUAL "return" AND NOT rc EQUAL 4))
    set(verdict "${verdict}, exit ${rc}")
  endif()
  set(readers "")
  string(JSON n LENGTH "${out}" readers)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON r GET "${out}" readers ${i} reader)
      list(APPEND readers ${r})
    endforeach()
  endif()
  set(codes "")
  string(JSON n LENGTH "${out}" bank_codes)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON c GET "${out}" bank_codes ${i})
      list(APPEND codes ${c})
    endforeach()
  endif()
  set(out_verdict "${verdict}" PARENT_SCOPE)
  set(out_readers "${readers}" PARENT_SCOPE)
  set(out_codes "${codes}" PARENT_SCOPE)
endfunction()

# EXPECTED: "exact VERDICT READER..." or "return READER CNAB-CODE".
function(check name file expected)
  detect(${file})
  separate_arguments(want UNIX_COMMAND "${expected}")
  list(POP_FRONT want mode)
  set(got "${out_verdict} ${out_readers}")
  if(mode STREQUAL "exact")
    list(POP_FRONT want verdict)
    list(SORT want)
    list(SORT out_readers)
    set(ok FALSE)
    if(out_verdict STREQUAL verdict AND "${out_readers}" STREQUAL "${want}")
      set(ok TRUE)
    endif()
  else()
    list(GET want 0 reader)
    list(GET want 1 code)
    set(ok FALSE)
    if(out_verdict STREQUAL "return" AND reader IN_LIST out_readers AND "${out_codes}" STREQUAL "${code}")
      set(ok TRUE)
    endif()
    set(got "${got} (bancos ${out_codes})")
  endif()
  if(NOT ok)
    set(faults "${faults}\n${name}: esperado \"${expected}\", obtido \"${got}\"" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB cases ${CASES}/*.lines)
foreach(case ${cases})
  get_filename_component(name ${case} NAME_WE)
  execute_process(COMMAND ${TOOL} --write ${case} ${WORK}/${name}.txt RESULT_VARIABLE rc OUTPUT_VARIABLE expected
                  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${case}: ${err}")
  endif()
  check(${name} ${WORK}/${name}.txt "${expected}")
  set(faults "${faults}")
endforeach()

# Files kept as they are: a Bradesco Pag-For return each.
foreach(kept ${KEPT})
  check(${kept} ${kept} "return Retorno_Bradesco 237")
endforeach()

# The demo's return of every bank with a reader, as `demo` writes them for the operators.
set(ENV{CNAB_DEMO_PASSWORD} "senha-do-teste-detect")
file(WRITE ${WORK}/no-answers.txt "")
execute_process(COMMAND ${CLI} demo ${WORK}/demo --db sqlite:${WORK}/demo.db INPUT_FILE ${WORK}/no-answers.txt
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo: ${err}")
endif()
set(demo itau Retorno_Itau 341  sicredi Retorno_Sicredi 748  santander Retorno_Santander 033
         brasil Retorno_Brasil 001  bradesco-multipag Retorno_Bradesco_MultiPag 237
         itau-risco Retorno_Itau_Risco 341  safra Retorno_Safra 422  mercantil Retorno_Mercantil 389
         rural Retorno_Rural 453  rural-749 Retorno_Rural 749  banestes Retorno_Banestes 021
         sicoob Retorno_Sicoob 756  caixa Retorno_CaixaEconomica 104  banrisul Retorno_Banrisul 041
         hsbc Retorno_HSBC 399  nossa-caixa Retorno_NossaCaixa 151  hsbc-266 Retorno_HSBC_266 399
         bradesco Retorno_Bradesco 237)
while(demo)
  list(POP_FRONT demo stem reader code)
  check(demo-${stem} ${WORK}/demo/${stem}-demo-pagamento.txt "return ${reader} ${code}")
endwhile()

file(GLOB small ${FILES}/*.expected)
foreach(expect ${small})
  get_filename_component(name ${expect} NAME_WE)
  file(GLOB file ${FILES}/${name}.*)
  list(REMOVE_ITEM file ${expect})
  file(READ ${expect} expected)
  string(STRIP "${expected}" expected)
  check(${name} ${file} "exact ${expected}")
endforeach()

if(faults)
  message(FATAL_ERROR "detect errou:${faults}")
endif()
