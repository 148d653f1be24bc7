// The report's data from a review and from an imported return: what is counted, what is
// listed for the operator, and which problems go where.
#include "report/return_report.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "layouts/core/working_set.h"
#include "report/imported_report.h"

namespace report {
namespace {

using Cli_pag00202::LineKey;

struct Review : ::testing::Test {
  plat::RecordSet retorno{"cdsRetorno"}, erro{"cdsErro"}, ocorrencia{"cdsOcorrencia"};

  void SetUp() override {
    Cli_pag00202::DefineRetornoFields(retorno);
    Cli_pag00202::DefineErroFields(erro);
    Cli_pag00202::DefineOcorrenciaFields(ocorrencia);
    retorno.CreateDataSet();
    erro.CreateDataSet();
    ocorrencia.CreateDataSet();
  }
  void Row(int line, const char* situ, const char* aceito, double pago, double final_, const char* doc = "") {
    retorno.Append();
    retorno.FieldByName("CDLINHA").SetAsString(LineKey(line));
    if (situ) {
      retorno.FieldByName("BOLETO").SetAsString("BOLETO");
      retorno.FieldByName("IDSITUCNABP").SetAsString(situ);
    }
    if (aceito) retorno.FieldByName("SITUACAO").SetAsString(aceito);
    retorno.FieldByName("VRPAGO").SetAsFloat(pago);
    retorno.FieldByName("VRFINALBPAG").SetAsFloat(final_);
    retorno.FieldByName("NRLANBOLPAG").SetAsString(doc);
    retorno.Post();
  }
  // What the validation does with each occurrence the server answers: a problem of its line.
  void Occurrence(const char* line, const char* text, const char* origem) {
    ocorrencia.Append();
    ocorrencia.FieldByName("CDLINHA").SetAsString(line);
    ocorrencia.FieldByName("DSERRCNABP").SetAsString(text);
    ocorrencia.FieldByName("ORIGEM").SetAsString(origem);
    ocorrencia.Post();
    Problem(std::atoi(line), text);
  }
  void Problem(int line, const char* text, const char* geral = "N") {
    erro.Append();
    erro.FieldByName("CDLINHA").SetAsString(LineKey(line));
    erro.FieldByName("DESCRICAO").SetAsString(text);
    erro.FieldByName("CDGERAL").SetAsString(geral);
    erro.Post();
  }
};

TEST_F(Review, CountsPayablesListsRejectedAndUnmatchedAndKeepsTheScreensFilters) {
  Row(1, nullptr, nullptr, 0, 0);                 // header: no payable
  Row(2, "90", "S", 1010.50, 1000.00, "A");       // paid: the amount paid
  Row(3, "01", "S", 0, 300.00, "B");              // rejected: the payable's amount
  Row(4, "20", "N", 0, 0, "C");                   // not matched by the server
  Row(12, "00", "S", 0, 45.10, "D");
  Row(13, nullptr, nullptr, 0, 0);                // trailer
  Problem(3, "Conta inválida");
  Problem(0, "Arquivo sem trailer", "S");
  Problem(3, "Agência inválida");
  Problem(12, "Data de vencimento inválida");
  Occurrence("4", "Boleto não encontrado no sistema", "S");
  Problem(1, "Erro de identificação do registro header");
  Occurrence("2", "BD - Pagamento agendado", "B");   // the bank on a paid line: no problem
  Occurrence("12", "BD - Pagamento agendado", "S");  // the same words from the server: one
  // As the dialog leaves them: payables only, problems of the selected line (the 3rd payable).
  retorno.SetFilter(Cli_pag00202::kFiltroBoletos);
  retorno.SetFiltered(true);
  retorno.SetRecNo(3);
  erro.SetFilter("CDGERAL = 'S'OR CDLINHA = '" + LineKey(4) + "'");
  erro.SetFiltered(true);

  const ReturnReport r =
      FromReview({"01", "Empresa", "237", "Bradesco", "/tmp/r.txt", "18122026"}, retorno, erro, &ocorrencia);

  // The header's digits of the file's date, shown as a date.
  ASSERT_EQ(r.cabecalho.size(), 4u);
  EXPECT_EQ(r.cabecalho[3].second, "18/12/2026");

  EXPECT_EQ(r.resumo.Count(), 4);
  EXPECT_EQ(r.resumo.Of(Situation::Liquidado).cents, 101050);
  EXPECT_EQ(r.resumo.Of(Situation::Rejeitado).cents, 30000);
  EXPECT_EQ(r.resumo.Of(Situation::NaoAgendado).cents, 4510);
  ASSERT_EQ(r.pendencias.size(), 2u);
  EXPECT_EQ(r.pendencias[0].linha, "3");
  EXPECT_EQ(r.pendencias[0].situacao, "Rejeitado");
  EXPECT_FALSE(r.pendencias[0].naoConciliado);
  EXPECT_EQ(r.pendencias[0].motivos, (std::vector<std::string>{"Conta inválida", "Agência inválida"}));
  EXPECT_EQ(r.pendencias[1].documento, "C");
  EXPECT_TRUE(r.pendencias[1].naoConciliado);
  EXPECT_EQ(r.pendencias[1].motivos, std::vector<std::string>{"Boleto não encontrado no sistema"});
  // The file's own first, then by line number (12 after 1), none of the listed payables'.
  ASSERT_EQ(r.problemas.size(), 4u);
  EXPECT_EQ(r.problemas[0].linha, "");
  EXPECT_EQ(r.problemas[1].linha, "1");
  EXPECT_EQ(r.problemas[2].linha, "12");
  EXPECT_EQ(r.problemas[3].descricao, "BD - Pagamento agendado");
  EXPECT_TRUE(r.aviso.empty());

  EXPECT_TRUE(retorno.Filtered());
  EXPECT_EQ(retorno.RecordCount(), 4);
  EXPECT_EQ(retorno.RecNo(), 3);
  EXPECT_EQ(erro.RecordCount(), 2);
}

TEST(Imported, ListsTheRejectedWithTheirOccurrencesAndSaysWhatIsNotKept) {
  const nlohmann::json result = {
      {"boletos",
       {{"fields",
         {{{"name", "CDLINHA"}}, {{"name", "CDFILIAL"}}, {{"name", "NRLANBOLPAG"}}, {{"name", "VRFINALBPAG"}},
          {{"name", "VRPAGO"}}, {{"name", "IDSITUCNABP"}}, {{"name", "DTVENBOLPAG"}}}},
        {"rows",
         {{"0000000002", "0001", "0000000011", 100.0, 99.5, "90", 45650.0},
          {"0000000003", "0001", "0000000012", 250.0, nullptr, "01", 45651.0},
          {"0000000004", "0001", "0000000013", 80.0, 0.0, "01", nullptr}}}}},
      {"ocorrencias",
       {{"fields", {{{"name", "CDFILIAL"}}, {{"name", "NRLANBOLPAG"}}, {{"name", "CDERCNABBOLP"}}, {{"name", "DSERRCNABP"}}}},
        {"rows", {{"0001", "0000000012", "AB", "Conta inválida"}, {"0001", "0000000012", "", "Sem código"}, {"0001", "0000000012", "AC", "AC - Já com o código"},
                  {"0001", "0000000011", "BD", "Pagamento agendado"}}}}}};
  ImportedHeader h;
  h.retorno = "0000000007";
  const ReturnReport r = FromImported(h, result);
  EXPECT_EQ(r.titulo, "Relatório do retorno CNAB nº 7");
  EXPECT_EQ(r.resumo.Of(Situation::Liquidado).cents, 9950);
  EXPECT_EQ(r.resumo.Of(Situation::Rejeitado).cents, 33000);
  ASSERT_EQ(r.pendencias.size(), 2u);
  EXPECT_EQ(r.pendencias[0].documento, "0000000012");
  EXPECT_EQ(r.pendencias[0].vencimento, "25/12/2024");
  EXPECT_EQ(r.pendencias[0].motivos, (std::vector<std::string>{"AB - Conta inválida", "Sem código", "AC - Já com o código"}));
  EXPECT_TRUE(r.pendencias[1].motivos.empty());
  EXPECT_TRUE(r.problemas.empty());
  EXPECT_FALSE(r.aviso.empty());
}

}  // namespace
}  // namespace report
