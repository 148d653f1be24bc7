# `demo` writes a payment return of every bank with a reader and open demo payables; each
# imports as its bank's and settles all of them, so a second `demo` finds none left.
#   -DCLI=cnab-retorno -DWORK=scratch-dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{CNAB_DEMO_PASSWORD} "senha-do-teste-cli")
set(DB sqlite:${WORK}/demo.db)
file(WRITE ${WORK}/no-answers.txt "")
function(run expected)
  execute_process(COMMAND ${CLI} ${ARGN} --db ${DB} INPUT_FILE ${WORK}/no-answers.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()
function(count var regex text)
  string(REGEX MATCHALL "${regex}" found "${text}")
  list(LENGTH found n)
  set(${var} ${n} PARENT_SCOPE)
endfunction()

# file stem, company, bank
set(returns itau 01 341  sicredi 01 748  santander 01 033  brasil 01 001  bradesco-multipag 02 237
            itau-risco 02 341  safra 01 422  mercantil 01 389  rural 01 453  rural-749 01 749
            banestes 01 021  sicoob 01 756  caixa 01 104  banrisul 01 041  hsbc 01 399
            nossa-caixa 01 151  hsbc-266 02 399  bradesco 01 237)

run(0 demo ${WORK}/returns)
set(written "${out}")
set(retorno_01 0)
set(retorno_02 0)
while(returns)
  list(POP_FRONT returns stem empresa banco)
  set(file ${WORK}/returns/${stem}-demo-pagamento.txt)
  if(NOT written MATCHES "${stem}-demo-pagamento.txt")
    message(FATAL_ERROR "demo did not write ${stem}:\n${written}")
  endif()
  run(0 import ${file} --empresa ${empresa} --banco ${banco} --yes)
  # The review's payables, before the file's occurrences: every one paid.
  string(REGEX REPLACE "\n[0-9]+ ocorrência.*" "" review "${out}")
  count(rows "\n[0-9][0-9][0-9][0-9]  +[^ ]" "${review}")
  count(paid "\n[0-9][0-9][0-9][0-9]  +Liquidado " "${review}")
  if(rows EQUAL 0 OR NOT paid EQUAL rows)
    message(FATAL_ERROR "${stem}: ${paid} of ${rows} payables read as paid\n${out}")
  endif()
  math(EXPR retorno_${empresa} "${retorno_${empresa}} + 1")
  run(0 show --empresa ${empresa} --retorno ${retorno_${empresa}})
  count(settled "Baixado via CNAB" "${out}")
  if(NOT settled EQUAL rows OR NOT out MATCHES "${stem}-demo-pagamento.txt")
    message(FATAL_ERROR "${stem}: ${settled} of ${rows} payables settled\n${out}")
  endif()
endwhile()

# Nothing left open at those banks: only Bradesco's two files, which it always writes.
run(0 demo ${WORK}/again)
file(GLOB left RELATIVE ${WORK}/again ${WORK}/again/*)
list(SORT left)
if(NOT left STREQUAL "bradesco-demo-estorno.txt;bradesco-demo-pagamento.txt")
  message(FATAL_ERROR "payables left open after every bank's return: ${left}")
endif()
file(REMOVE_RECURSE ${WORK})
