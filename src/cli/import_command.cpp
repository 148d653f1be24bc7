// `import`: the import dialog end to end on the console: the host's login, the read pass
// with validation, the review, the confirmation and the reversal.
#include "cli/import_command.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "browser/frm_retorno_cnab.h"
#include "cli/cli_host.h"
#include "cli/export_output.h"
#include "cli/read_command.h"
#include "cli/user_errors.h"
#include "import/log_files.h"
#include "import/frm_importa_cnab.h"
#include "layouts/core/import_messages.h"
#include "layouts/core/working_set.h"
#include "package/module_vars.h"
#include "platform/controls/console_ui.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "platform/hostdb/data_module.h"
#include "platform/query/adoib_query.h"
#include "platform/query/lookup_queries.h"
#include "platform/text.h"

namespace cli {

namespace {

// The console, with the reversal question answered by --estorno when given, and every
// message shown kept to tell how the work ended.
class CliUi final : public plat::Ui, public plat::FormUi {
 public:
  CliUi(std::ostream& out, std::string reversalQuestion, int reversalAnswer)
      : console_(std::cin, out), question_(std::move(reversalQuestion)), answer_(reversalAnswer) {}

  // The question about importing a file imported before ends with this text; the answer
  // given beforehand (10 "Não", 11 "Sim"), or 0 to ask.
  void AnswerReimport(std::string questionEnd, int answer) {
    reimportEnd_ = std::move(questionEnd);
    reimportAnswer_ = answer;
  }
  bool reimportRefused = false;

  std::vector<std::string> shown;

  int MessageDlg(const std::string& text, plat::MsgType type, const std::vector<plat::MsgButton>& buttons) override {
    shown.push_back(text);
    return console_.MessageDlg(text, type, buttons);
  }
  int MsgAlert(const std::string& text, plat::MsgType type, const std::vector<std::string>& captions,
               int defaultButton) override {
    shown.push_back(text);
    if (answer_ && text == question_) return answer_;
    if (reimportAnswer_ && !reimportEnd_.empty() && text.ends_with(reimportEnd_)) {
      console_.MessageDlg(text, type, {});
      reimportRefused = reimportAnswer_ != 11;
      return reimportAnswer_;
    }
    return console_.MsgAlert(text, type, captions, defaultButton);
  }
  void ShowBusy(const std::string& text) override { console_.ShowBusy(text); }
  void BusyProgress(double fraction) override { console_.BusyProgress(fraction); }
  void HideBusy() override { console_.HideBusy(); }
  void ProcessMessages() override {}
  std::string OpenFile(const plat::OpenFileRequest& request) override { return console_.OpenFile(request); }
  void SetHourglass(bool) override {}
  void ShowForm(plat::TForm& form) override { console_.ShowForm(form); }
  void RunModal(plat::TForm& form) override { console_.RunModal(form); }
  void FreezePainting(plat::TForm&, bool) override {}
  std::optional<std::vector<int>> PickRows(const plat::PickRequest& r) override { return console_.PickRows(r); }
  std::optional<plat::SearchAnswer> AskSearch(const plat::SearchRequest& r) override { return console_.AskSearch(r); }
  void ShowHelp(int) override {}

  bool Showed(const std::string& text) const { return std::find(shown.begin(), shown.end(), text) != shown.end(); }

 private:
  plat::ConsoleUi console_;
  std::string question_;
  int answer_;
  std::string reimportEnd_;
  int reimportAnswer_ = 0;
};

struct ScopedUi {
  explicit ScopedUi(CliUi& ui) {
    plat::SetCurrentUi(&ui);
    plat::SetCurrentFormUi(&ui);
  }
  ~ScopedUi() {
    plat::SetCurrentFormUi(nullptr);
    plat::SetCurrentUi(nullptr);
  }
};

// Name and inscription of the company, as the browser passes them to the dialog.
void CompanyOf(const std::string& empresa, std::string& nome, std::string& inscricao) {
  plat::TDataModule* db = plat::dtmDBGeral();
  if (!db) return;
  plat::TADOIBQuery q(db->Session(), plat::lookup::Empresa());
  q.ParamByName("P_CDEMPRESA").SetAsString(empresa);
  q.Open();
  if (q.IsEmpty()) return;
  nome = q.FieldByName("NMEMPRESA").AsString();
  inscricao = q.FieldByName("NRINSJUREMPR").AsString();
}

const std::vector<std::string> kReviewColumns{"CDLINHA",     "IDSITUCNABP", "DTVENCIMENTO", "VRACRESCIMO",
                                              "VRDESCONTO",  "DTPAGAMENTO", "VRPAGO",       "NOSSONUMERO",
                                              "NRLANBOLPAG", "NMRAZSOCFORN", "VRFINALBPAG"};

// The review grid and every problem, as the dialog's Exportar… writes them.
int ExportReview(Cli_pag00202::TfrmImportaCNAB& dlg, Format format, const std::string& output) {
  return ExportTo(format, output,
                  {{"Boletos", &dlg.cdsRetorno, kReviewColumns}, {"Problemas", &dlg.cdsErro, {"CDLINHA", "DESCRICAO"}, true}});
}

void PrintReview(Cli_pag00202::TfrmImportaCNAB& dlg, Format format) {
  auto& erro = dlg.cdsErro;
  erro.SetFiltered(false);  // every problem, not only those of the selected line
  if (format == Format::Json) {
    std::cout << "{\"rows\": ";
    WriteRowsJson(std::cout, dlg.cdsRetorno);
    std::cout << ",\n\"errors\": ";
    WriteRowsJson(std::cout, erro, {"CDLINHA", "DESCRICAO", "CDGERAL"});
    std::cout << ",\n\"sbtConfirma\": " << (dlg.sbtConfirma.Enabled() ? "true" : "false")
              << ",\n\"edtDataArq\": " << nlohmann::json(dlg.edtDataArq.Text()).dump() << "}\n";
  } else {
    PrintTable(std::cout, dlg.cdsRetorno, kReviewColumns, {"VRACRESCIMO", "VRDESCONTO", "VRPAGO", "VRFINALBPAG"});
    std::cout << "\n" << erro.RecordCount() << " ocorrência(s) do arquivo\n";
    PrintTable(std::cout, erro, {"CDLINHA", "DESCRICAO"});
  }
  std::cout << std::flush;
}

int AcceptedRows(plat::RecordSet& rows) {
  int n = 0;
  const int boleto = rows.FindFieldIndex("BOLETO"), situacao = rows.FindFieldIndex("SITUACAO");
  rows.SetFiltered(false);
  for (int r = 0; r < rows.RecordCount(); ++r) {
    auto s = rows.CellValue(r, situacao);
    if (!rows.CellIsNull(r, boleto) && std::holds_alternative<std::string>(s) && std::get<std::string>(s) == "S") ++n;
  }
  rows.SetFilter(Cli_pag00202::kFiltroBoletos);
  rows.SetFiltered(true);
  return n;
}

// The bank as the dialog looks it up: a code missing from BANCO is named as such, where the
// dialog's own text speaks of the file's bank differing.
bool BankRegistered(const std::string& banco) {
  plat::TDataModule* db = plat::dtmDBGeral();
  if (!db) return true;  // the dialog's own check answers
  plat::TADOIBQuery q(db->Session(), plat::lookup::BancoImportacao());
  q.ParamByName("P_CDBANCO").SetAsString(plat::Ajusta(banco, 3));
  q.Open();
  return !q.IsEmpty();
}

// Both log files of the dialog's Gerar Log, into the folder given instead of the return
// file's. False, with the reason on stderr, when they cannot be written.
bool WriteLogs(Cli_pag00202::TfrmImportaCNAB& dlg, const std::string& directory) {
  try {
    std::filesystem::create_directories(directory);
    if (!dlg.cdsOcorrencia.Active()) dlg.cdsOcorrencia.CreateDataSet();  // validation never ran: an empty set
    const auto names = Cli_pag00202::LogNamesAt(plat::Now());
    Cli_pag00202::SaveLogs(directory, names, dlg.cdsRetorno, dlg.cdsOcorrencia);
    const std::filesystem::path dir(directory);
    std::cerr << "Arquivos de log gravados: " << (dir / names.retorno).string() << " e "
              << (dir / names.ocorrencia).string() << "\n";
    return true;
  } catch (const std::exception& e) {
    std::cerr << "Os arquivos de log não foram gravados em " << directory << ": " << UserMessage(e) << "\n";
    return false;
  }
}

// Exit code of a read pass that did not get through, from what the operator was told.
int FailedPassCode(const CliUi& ui, const plat::TMessages& msg) {
  for (const char* key : {"BANCO_NINF", "BANCO_INV", "RETORNO_INV"})
    if (ui.Showed(msg.Msg(key))) return kNoReader;
  for (const char* key : {"ARQU_DEVE_SER", "DIR_INVALIDO", "ARQU_INVALIDO"})
    if (ui.Showed(msg.Msg(key))) return kFileUnusable;
  return kRefused;
}

}  // namespace

int RunImport(const ImportOptions& o) {
  using Cli_pag00202::TfrmImportaCNAB;
  const plat::TMessages& msg = Cli_pag00202::ImportaCNABMessages();
  const int reversalAnswer = o.estorno == "sim" ? 11 : o.estorno == "nao" ? 10 : 0;
  // A folder or an empty file is no return, whatever the reader would make of it.
  if (const std::string problem = ReturnFileProblem(o.file); !problem.empty()) {
    std::cerr << problem << "\n";
    return kFileUnusable;
  }
  // Taken before the dialog moves the current directory to the return file's.
  const std::string logDir = o.logDir.empty() ? std::string() : std::filesystem::absolute(o.logDir).string();
  const std::string output = o.output.empty() ? std::string() : std::filesystem::absolute(o.output).string();
  CliUi ui(std::cerr, msg.Msg("Estorno"), reversalAnswer);
  {
    const std::string question = msg.Msg("REIMPORTA");
    const auto at = question.find("%s");
    // --yes confirms the import, not a second import of the same file.
    ui.AnswerReimport(at == std::string::npos ? question : question.substr(at + 2),
                      o.reimportar ? 11 : o.yes ? 10 : 0);
  }
  ScopedUi scopedUi(ui);

  // The host's part: a server, the operator logged in, dtmDBGeral open.
  CliHost host;
  if (int code = host.Open({o.server, o.caFile, o.db, o.operador, o.filial}); code != kOk) return code;
  if (!BankRegistered(o.banco)) {
    std::cerr << "Banco " << plat::Ajusta(o.banco, 3)
              << " não está cadastrado: informe o código de compensação de um banco cadastrado (por exemplo, 237 "
                 "para o Bradesco).\n";
    return kNoReader;
  }

  // The browser owns the connection the dialog calls the server through.
  std::unique_ptr<Cli_pag00200::TfrmRetornoCNAB> browser;
  std::unique_ptr<TfrmImportaCNAB> dlg;
  struct Forget {
    ~Forget() {
      Cli_pag00202::frmImportaCNAB = nullptr;
      Cli_pag00200::frmRetornoCNAB = nullptr;
    }
  } forget;
  if (!plat::RunEvent([&] { Cli_pag00200::frmRetornoCNAB = plat::CreateForm(browser); })) return kRefused;
  Cli_pag00202::frmImportaCNAB = plat::CreateForm(dlg);
  Cli_pag00202::boIdCriado = true;

  std::string nome, inscricao;
  CompanyOf(o.empresa, nome, inscricao);
  dlg->medCdEmpresa.SetText(o.empresa);
  dlg->edtNmEmpresa.SetText(nome);
  Cli_pag00202::stNrInsJurEmpr = inscricao;
  dlg->Activate();

  // The operator's steps: bank, file, out of the panel.
  std::error_code ec;
  std::string file = std::filesystem::absolute(o.file, ec).string();
  if (ec) file = o.file;
  dlg->medCdBanco.SetText(o.banco);
  if (!plat::RunEvent([&] { dlg->medArquivo.SetFocus(); }) || !dlg->medArquivo.Focused())
    return FailedPassCode(ui, msg);
  dlg->medArquivo.SetText(file);
  const bool read = plat::RunEvent([&] { dlg->dsgRetorno.SetFocus(); });
  if (!read && dlg->cdsRetorno.TotalRowCount() == 0) return FailedPassCode(ui, msg);
  if (o.printReview) {
    if (o.format == Format::Csv || o.format == Format::Xlsx) {
      if (int code = ExportReview(*dlg, o.format, output); code != kOk) return code == kUsage ? kUsage : kFileUnusable;
    } else {
      PrintReview(*dlg, o.format);
    }
  }
  if (!o.logDir.empty() && !WriteLogs(*dlg, logDir)) return kFileUnusable;
  if (!read) return kRefused;  // the server did not validate the file
  if (o.afterReview) return o.afterReview(*dlg);
  if (!dlg->sbtConfirma.Enabled()) return kFileUnusable;

  const int accepted = AcceptedRows(dlg->cdsRetorno);
  if (!o.yes) {
    // No at the end of the input: a script that pipes nothing imports nothing.
    int answer = plat::CurrentUi().MessageDlg("Importar o arquivo " + file + "?", plat::MsgType::Confirmation,
                                              {plat::MsgButton::No, plat::MsgButton::Yes});
    if (answer != plat::mrYes) return kRefused;
  }
  if (!plat::RunEvent([&] { dlg->sbtConfirma.Click(); }) || dlg->ModalResult() != plat::mrCancel) {
    if (ui.reimportRefused) std::cerr << "Arquivo não importado de novo: use --reimportar para importá-lo outra vez.\n";
    return kRefused;
  }
  return accepted > 0 ? kImported : kNothingToImport;
}

}  // namespace cli
