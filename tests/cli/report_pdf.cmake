# `report`: the PDF of a return read from its file (before the import) and of the same
# return once imported, read back as text with pdftotext.
#   -DCLI=cnab-retorno -DWORK=scratch-dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{CNAB_DEMO_PASSWORD} "senha-do-teste-relatorio")
unset(ENV{DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
set(DB sqlite:${WORK}/demo.db)
file(WRITE ${WORK}/no-answers.txt "")
function(run expected)
  execute_process(COMMAND ${CLI} ${ARGN} INPUT_FILE ${WORK}/no-answers.txt RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${expected}\n${out}\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()
function(pdf_text pdf var)
  execute_process(COMMAND pdftotext -layout ${pdf} - RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pdftotext ${pdf}: ${err}")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
function(expect text what)
  foreach(pattern ${ARGN})
    if(NOT text MATCHES "${pattern}")
      message(FATAL_ERROR "${what}: no \"${pattern}\" in\n${text}")
    endif()
  endforeach()
endfunction()

run(0 demo ${WORK}/returns --db ${DB})
# The demo's payment return with its first payment rejected by the bank (AB) and its
# second for a document the system does not have.
set(ret ${WORK}/returns/bradesco-demo-pagamento.txt)
file(READ ${ret} body)
string(REPLACE "\r\n" "\n" body "${body}")
string(REGEX REPLACE "\n$" "" body "${body}")
string(REPLACE "\n" ";" lines "${body}")
list(GET lines 1 first)
list(GET lines 2 second)
string(SUBSTRING "${first}" 0 278 a)
string(SUBSTRING "${first}" 288 -1 b)
set(first "${a}AB        ${b}")
string(SUBSTRING "${second}" 0 123 a)
string(SUBSTRING "${second}" 133 286 b)
string(SUBSTRING "${second}" 429 -1 c)
set(second "${a}9999999999${b}9999999999${c}")
list(REMOVE_AT lines 1 2)
list(INSERT lines 1 "${first}" "${second}")
list(JOIN lines "\r\n" body)
file(WRITE ${WORK}/retorno.txt "${body}\r\n")

run(0 report ${WORK}/retorno.txt --banco 237 --empresa 01 --db ${DB} --pdf ${WORK}/revisao.pdf)
expect("${err}" "message" "Relatório gravado em .*revisao.pdf")
pdf_text(${WORK}/revisao.pdf review)
expect("${review}" "review report"
       "Relatório do retorno CNAB \\(revisão antes da importação\\)" "Empresa +01 - " "Banco +237 - "
       "retorno.txt" "Liquidado +[0-9]+ +[0-9.]+,[0-9][0-9]" "Rejeitado +1 +[0-9.]+,[0-9][0-9]"
       "Boletos rejeitados e não conciliados \\(2\\)" "9999999999" "Não conciliado"
       "Boleto não encontrado no sistema" "Problemas do arquivo \\(0\\)" "Nenhum problema no arquivo" "Página 1 de 1")

# Nothing was imported by the report; now the import, and the report of the kept return.
run(0 import ${WORK}/retorno.txt --empresa 01 --banco 237 --db ${DB} --yes)
run(0 report --retorno 1 --empresa 01 --db ${DB} --pdf ${WORK}/importado.pdf)
pdf_text(${WORK}/importado.pdf imported)
expect("${imported}" "imported report" "Relatório do retorno CNAB nº 1" "Importado em +[0-9][0-9]/[0-9][0-9]/20[0-9][0-9]"
       "Rejeitado +1 +[0-9.]+,[0-9][0-9]" "Boletos rejeitados e não conciliados \\(1\\)" "AB - [A-Z]"
       "não são guardados na importação")
if(imported MATCHES "9999999999")
  message(FATAL_ERROR "the unknown document is in the imported return's report:\n${imported}")
endif()
# The same rejection in both: the review's payable with its bank occurrence.
string(REGEX MATCH "AB - [^\n]*" occurrence "${imported}")
string(REGEX REPLACE "^AB - +" "" occurrence "${occurrence}")
string(STRIP "${occurrence}" occurrence)
expect("${review}" "review report" "${occurrence}")

run(1 report --retorno 99 --empresa 01 --db ${DB} --pdf ${WORK}/nada.pdf)
expect("${err}" "missing return" "Retorno 99 não encontrado para a empresa 01")
run(4 report --retorno 1 --empresa 01 --db ${DB} --pdf ${WORK}/nao-existe/r.pdf)
expect("${err}" "unwritable pdf" "O relatório não foi gravado em .*nao-existe/r.pdf")
run(2 report ${WORK}/retorno.txt --retorno 1 --empresa 01 --pdf ${WORK}/x.pdf)
run(2 report ${WORK}/retorno.txt --empresa 01 --db ${DB} --pdf ${WORK}/x.pdf)
file(REMOVE_RECURSE ${WORK})
