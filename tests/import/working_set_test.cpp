/*
 * Checks the state an import starts from: the columns of the form's record set, the copy of the
 * message table, the module variables and the choice of reader. Each form test builds its own
 * form, while the module variables are shared by the whole program, so the test that changes them
 * ends by running the initialization again. The reader choice is a plain lookup from three
 * settings to a name.
 */
#include <gtest/gtest.h>

#include "import/frm_importa_cnab.h"
#include "layouts/core/import_messages.h"
#include "package/module_vars.h"
#include "platform/text.h"

using Cli_pag00202::TfrmImportaCNAB;

TEST(WorkingSet, RetornoHasTheColumnsInTheirOrder) {
  TfrmImportaCNAB frm;
  std::vector<std::string> names;
  for (const auto& f : frm.cdsRetorno.Fields()) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "CDLINHA", "DTPAGAMENTO", "DTVENCIMENTO", "VRNOMINAL", "VRPAGO", "VRACRESCIMO",
                       "VRDESCONTO", "VRFINALBPAG", "CDFILIAL", "NRLANBOLPAG", "CDTPBAIXAPAG", "NOSSONUMERO",
                       "IDSITUCNABP", "OCORRENCIA", "TPREGISTRO", "IDMOVIMENTO", "IDHEADERLOTE", "PSOCORR",
                       "BOLETO", "SITUACAO", "CDREDUCONT", "CDCONTA", "CDAGENCIA", "CDFORNECED",
                       "NMRAZSOCFORN", "IDTPBOLPAG", "STERRO"}));
  // Fields are reached by index from here on, so they depend on the order checked above: 4 is
  // VRPAGO, 0 is CDLINHA, 13 is OCORRENCIA and 3 is VRNOMINAL.
  auto vrpago = frm.cdsRetorno.Fields()[4];
  EXPECT_EQ(vrpago.kind, plat::FieldKind::Float);
  EXPECT_EQ(vrpago.label, "Valor Pago");
  EXPECT_EQ(vrpago.displayFormat, "#,##0.00");
  EXPECT_TRUE(frm.cdsRetorno.Fields()[0].fixed);
  EXPECT_EQ(frm.cdsRetorno.Fields()[13].size, 100);
  EXPECT_FALSE(frm.cdsRetorno.Fields()[3].visible);
}

TEST(WorkingSet, MessageCopyHasEveryLineInOrderCutTo200Characters) {
  const auto& table = Cli_pag00202::ImportaCNABMessages();
  EXPECT_EQ(table.GetMsgCount(), 80);
  for (const char* key : {"20A", "90B", "00C", "01D", "10E", "30T", "ALT_BLOQ", "Msg_Baixa", "Gera_Log", "S", "N"})
    EXPECT_TRUE(table.HasKey(key)) << key;
  EXPECT_NE(table.Msg("TpBxAntAut_NInf").find("Pagar\"  para"), std::string::npos);  // two blanks, as written

  TfrmImportaCNAB frm;
  frm.LoadMessageCopy();
  frm.LoadMessageCopy();  // a second activation reloads, it does not add
  ASSERT_EQ(frm.cdsMsg.RecordCount(), 80);
  frm.cdsMsg.First();
  EXPECT_EQ(frm.cdsMsg.FieldByName("CDMESSAGE").AsString(), plat::TMessages::KeyOf(table.Line(0)));
  ASSERT_TRUE(frm.cdsMsg.Locate({"CDMESSAGE"}, {std::string("Estorno")}));
  std::string text = frm.cdsMsg.FieldByName("DSMESSAGE").AsString();
  // Counted in characters, because an accented letter takes more than one byte in UTF-8 and size()
  // could exceed 200.
  EXPECT_EQ(plat::CharCount(text), 200u);
  EXPECT_EQ(text, plat::Left(table.Msg("Estorno"), 200));
}

TEST(ModuleVariables, StartWithTheirInitialValuesAndAreReleasedAtTheEnd) {
  // These values differ from the initial ones, so the checks below pass only if the module resets
  // them.
  Cli_pag00202::stMensEstorno = "S";
  Cli_pag00202::boIdCriado = true;
  Cli_pag00202::stNrInsJurEmpr = "12345678000199";
  Cli_pag00202::Finalization();
  // Checked before Initialization runs, so the emptying is the work of Finalization.
  EXPECT_TRUE(Cli_pag00202::stNrInsJurEmpr.empty());
  Cli_pag00202::Initialization();
  EXPECT_EQ(Cli_pag00202::stMensEstorno, "N");
  EXPECT_EQ(Cli_pag00202::stGeraEstorno, "N");
  EXPECT_FALSE(Cli_pag00202::boIdCriado);
  // The flag of the same name in the other namespace is a separate variable with its own
  // Initialization.
  Cli_pag00200::boIdCriado = true;
  Cli_pag00200::Initialization();
  EXPECT_FALSE(Cli_pag00200::boIdCriado);
  EXPECT_EQ(Cli_pag00200::frmRetornoCNAB, nullptr);
}

#include "import/reader_dispatch.h"

TEST(ReaderDispatch, ChoosesTheReaderByCnabCodeAndCompanySettings) {
  using Cli_pag00202::ReaderNameFor;
  struct Case { const char* code; const char* padrao; const char* layout; const char* reader; };
  // The second value matters for 237 and 341, where "2" picks the other reader. The third matters
  // for 399, where "240" picks Retorno_HSBC while "266" and blank both give Retorno_HSBC_266. An
  // unknown or empty code gives an empty name.
  for (const Case& c : std::initializer_list<Case>{
           {"237", "", "", "Retorno_Bradesco"},          {"237", "2", "", "Retorno_Bradesco_MultiPag"},
           {"237", "1", "", "Retorno_Bradesco"},         {"341", "2", "", "Retorno_Itau_Risco"},
           {"341", "", "", "Retorno_Itau"},              {"399", "", "240", "Retorno_HSBC"},
           {"399", "", "266", "Retorno_HSBC_266"},       {"399", "", "", "Retorno_HSBC_266"},
           {"453", "", "", "Retorno_Rural"},             {"749", "", "", "Retorno_Rural"},
           {"748", "", "", "Retorno_Sicredi"},           {"756", "", "", "Retorno_Sicoob"},
           {"422", "", "", "Retorno_Safra"},             {"021", "", "", "Retorno_Banestes"},
           {"999", "", "", ""},                          {"", "", "", ""}}) {
    EXPECT_EQ(ReaderNameFor({c.code, c.padrao, c.layout}), c.reader) << c.code << "/" << c.padrao << "/" << c.layout;
  }
  // A reader that has not been registered is no reader at all.
  EXPECT_FALSE(Cli_pag00202::ReaderFor({"999", "", ""}));
}
