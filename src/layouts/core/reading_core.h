#pragma once
// The reading core: the return working set, its problems, the server's occurrences and the
// copy of the message table, with the converters through which every reader writes them.
// The import dialog owns one and forwards the converters' names to it; readers reach it
// through their site and never see the dialog.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "layouts/core/file_bytes.h"
#include "layouts/core/working_set.h"
#include "platform/datetime.h"
#include "platform/messages.h"
#include "platform/recordset/recordset.h"

namespace layouts {

// Fields of cdsRetorno that the frames and converters write on every line, resolved once
// per read instead of by name per line.
struct RetornoColumns {
  plat::Field cdLinha{nullptr, -1}, boleto{nullptr, -1}, idHeaderLote{nullptr, -1}, cdFilial{nullptr, -1},
      nrLanBolPag{nullptr, -1}, cdConta{nullptr, -1}, cdAgencia{nullptr, -1}, idSituacao{nullptr, -1},
      ocorrencia{nullptr, -1}, psOcorr{nullptr, -1}, idMovimento{nullptr, -1}, dtPagamento{nullptr, -1},
      vrPago{nullptr, -1}, vrAcrescimo{nullptr, -1}, vrDesconto{nullptr, -1};
};

class ReadingCore {
 public:
  ReadingCore();
  ReadingCore(const ReadingCore&) = delete;
  ReadingCore& operator=(const ReadingCore&) = delete;

  plat::RecordSet cdsRetorno{"cdsRetorno"};
  plat::RecordSet cdsErro{"cdsErro"};
  plat::RecordSet cdsOcorrencia{"cdsOcorrencia"};
  plat::RecordSet cdsMsg{"cdsMsg"};
  const plat::TMessages& msgPadrao;

  // Creates the four sets when they are not active yet.
  void CreateRecordSets();
  // cdsMsg emptied and filled from msgPadrao: one row per line, in table order, the text
  // cut to 200 characters.
  void LoadMessageCopy();
  // Resolves the columns again: the server's validated copy may bring its own definitions.
  RetornoColumns& BindColumns();
  RetornoColumns& Columns() { return cols_; }

  // --- converters. Texts named "file" are bytes of the return file (Latin-1); they are
  // stored as UTF-8. None raises for bad content.
  void Grava_Erro(long long line, const std::string& text, const std::string& flag);
  // Grava_Erro with the text of a key of the message table.
  void Problem(long long line, std::string_view key, const char* flag);
  void Grava_Ocorrencia(std::string_view fileText, int width);
  // The same for a text already trimmed and in UTF-8.
  void WriteOccurrences(std::string_view text, int width);
  plat::TDateTime StringToDate(std::string_view fileText, std::string_view format) const;
  plat::TDateTime CNAB_DtPagamento(std::string_view recordType, long long line, std::string_view fileText,
                                   std::string_view format);
  double CNAB_VrPagamento(std::string_view recordType, long long line, std::string_view fileText);
  double CNAB_VrAcrescimo(std::string_view recordType, long long line, std::string_view fileText);
  double CNAB_VrDesconto(std::string_view recordType, long long line, std::string_view fileText);
  std::string CNAB_TpMovimento(std::string_view recordType, long long line, std::string_view fileText);
  // CNAB_TpMovimento for readers, which have no use for its (always empty) result.
  void WriteMovement(std::string_view recordType, long long line, std::string_view fileText);

  // The row that stands for a payable: BOLETO and its line number.
  void MarkPayable(long long line);
  // field = the file's bytes as text.
  void WriteFileText(plat::Field& field, std::string_view fileText) { field.SetAsString(AsUtf8(fileText)); }
  // The file's bytes as UTF-8: themselves when ASCII, else converted into a buffer that
  // the next conversion reuses.
  std::string_view AsUtf8(std::string_view fileText) {
    return layouts::IsAscii(fileText) ? fileText : ConvertedToUtf8(fileText);
  }

 private:
  std::string_view ConvertedToUtf8(std::string_view fileText);

  RetornoColumns cols_;
  Cli_pag00202::LineKeys payableKeys_;  // CDLINHA of the payables, line after line
  plat::Field erroLinha_{nullptr, -1}, erroDescricao_{nullptr, -1}, erroGeral_{nullptr, -1};
  // Texts of the message table by key, as problems use them: a file may repeat one on every line.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> messageTexts_;
  std::string scratch_;  // a field's text on its way into the set
  // The rows of a file repeat a few dates: the last texts read are kept with their dates.
  struct RecentDate {
    std::uint64_t text = 0;      // its bytes, up to 8
    std::uint8_t length = 0xFF;  // none
    std::uint8_t order = 0;      // which of the text's readings
    plat::TDateTime value = 0;
  };
  mutable std::array<RecentDate, 4> recentDates_{};
  mutable std::size_t nextRecentDate_ = 0;
  double AddToAmount(plat::Field& field, const char* invalidKey, long long line, std::string_view text);
};

class ReaderError;
// The operator's text for a read that stopped at a line ("LEITURA_FALHOU").
std::string ReadFailureText(const plat::TMessages& messages, const ReaderError& error);

}  // namespace layouts
