# `import` of a demo return settles its payables; the same file again settles nothing.
#   -DCLI=cnab-retorno -DWORK=scratch-dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{CNAB_DEMO_PASSWORD} "senha-do-teste-cli")
set(DB sqlite:${WORK}/demo.db)
file(WRITE ${WORK}/no-answers.txt "")  # nobody at the keyboard
function(run expected)
  execute_process(COMMAND ${CLI} ${ARGN} INPUT_FILE ${WORK}/no-answers.txt RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
run(0 demo ${WORK}/returns --db ${DB})
run(0 import ${WORK}/returns/bradesco-demo-pagamento.txt --empresa 01 --banco 237 --db ${DB} --yes --format json)
string(JSON n ERROR_VARIABLE jerr LENGTH "${out}" rows)
if(jerr OR n LESS 3)
  message(FATAL_ERROR "review is not the JSON of the rows: ${jerr}\n${out}")
endif()
if(NOT err MATCHES "O arquivo CNAB foi importado com sucesso")
  message(FATAL_ERROR "no success message:\n${err}")
endif()
# The same file again: the server knows it, and --yes alone does not import it twice.
run(5 import ${WORK}/returns/bradesco-demo-pagamento.txt --empresa 01 --banco 237 --db ${DB} --yes)
if(NOT err MATCHES "Arquivo já importado em [0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9] por [^,]+, retorno nº 1"
   OR NOT err MATCHES "--reimportar")
  message(FATAL_ERROR "second import did not name the first one and the option:\n${err}")
endif()
# Confirmed with --reimportar: imported again, and nothing is settled twice.
run(1 import ${WORK}/returns/bradesco-demo-pagamento.txt --empresa 01 --banco 237 --db ${DB} --yes --reimportar)
if(NOT err MATCHES "Não há dados a serem importados")
  message(FATAL_ERROR "confirmed second import was not refused as nothing to import:\n${err}")
endif()
# Without --yes and nothing on the input, nothing is imported.
run(5 import ${WORK}/returns/bradesco-demo-estorno.txt --empresa 01 --banco 237 --db ${DB})
file(REMOVE_RECURSE ${WORK})
