# The benchmarks' CNAB 240 returns must read clean, or their figures time a reader that
# stops at problems: every payment a payable of its bank, paid, and no problem listed.
#   -DCLI=cnab-retorno -DGEN=gen-return-240 -DWORK=scratch-dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# bank, reader's settings
set(banks 341 --inscricao=11222333000181  237 --padrao=2)
while(banks)
  list(POP_FRONT banks bank)
  list(POP_FRONT banks settings)
  set(file ${WORK}/ret-${bank}.txt)
  execute_process(COMMAND ${GEN} --bank ${bank} ${file} 2 3 RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gen-return-240 --bank ${bank}: exit ${rc}\n${err}")
  endif()
  execute_process(COMMAND ${CLI} read ${file} --cnab-code ${bank} ${settings} --format json
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "read of bank ${bank}'s return: exit ${rc}\n${err}")
  endif()
  string(REGEX MATCHALL "\"BOLETO\":\"BOLETO\"" payables "${out}")
  string(REGEX MATCHALL "\"IDSITUCNABP\":\"90\"" paid "${out}")
  list(LENGTH payables n)
  list(LENGTH paid p)
  if(NOT n EQUAL 6 OR NOT p EQUAL 6 OR NOT out MATCHES "\"errors\": \\[\\]" OR NOT out MATCHES "\"sbtConfirma\": true")
    message(FATAL_ERROR "bank ${bank}: ${n} payables, ${p} paid of 6, or problems listed:\n${out}")
  endif()
endwhile()
