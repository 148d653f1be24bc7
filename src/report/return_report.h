#pragma once
// The report of a return as plain data: what the PDF and the printout show, built from the
// import dialog's review or from an imported return's stored payables.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/recordset/recordset.h"
#include "report/situation_summary.h"

namespace report {

// A payable the operator must look at: rejected by the bank or not accepted by the server.
struct ReportPayable {
  std::string linha, documento, nossoNumero, fornecedor, vencimento;
  std::int64_t cents = 0;
  std::string situacao;                // "Rejeitado" or "Não conciliado"
  bool naoConciliado = false;          // not rejected, but the server did not accept it (not found, settled...)
  std::vector<std::string> motivos;    // occurrence descriptions, in their order
};

struct ReportProblem {
  std::string linha;  // empty for a problem of the whole file
  std::string descricao;
};

struct ReturnReport {
  std::string titulo;
  std::vector<std::pair<std::string, std::string>> cabecalho;  // label, value
  SituationSummary resumo;
  std::vector<ReportPayable> pendencias;
  std::vector<ReportProblem> problemas;
  std::string aviso;  // said instead of the problems when the return keeps none
};

// The report's texts.
const plat::TMessages& ReportMessages();
// The key's text with each "%s" replaced by the next argument.
std::string Msg(std::string_view key, std::initializer_list<std::string> args = {});

struct ReviewHeader {
  std::string empresa, nmEmpresa, banco, nmBanco, arquivo, dataArquivo;
};

// The review's working set (rows with BOLETO) and its problems, every row whatever the
// screens' filters; the sets' filters and cursors are as they were afterwards. With the
// server's occurrences, the bank's words on lines not listed stay out of the file's problems.
ReturnReport FromReview(const ReviewHeader& header, plat::RecordSet& cdsRetorno, plat::RecordSet& cdsErro,
                        plat::RecordSet* cdsOcorrencia = nullptr);

// The counts and amounts of the working set's payables, for the review's picture.
SituationSummary SummaryOfWorkingSet(plat::RecordSet& cdsRetorno);

// A line or return number stored zero-filled ("0000000012"), as the report shows it ("12").
std::string NumberText(const std::string& zeroFilled);

// Amount a payable counts with: what the bank paid, or the payable's own amount where the
// bank reports none (a rejection, a schedule).
std::int64_t PayableCents(double vrPago, double vrFinal);

}  // namespace report
