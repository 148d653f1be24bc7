#pragma once
// The import dialog's screen model: its record sets, its message table and the
// converters through which every bank reader writes the working set.
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/messages.h"
#include "platform/recordset/recordset.h"

namespace Cli_pag00202 {

class TfrmImportaCNAB {
 public:
  TfrmImportaCNAB();
  virtual ~TfrmImportaCNAB() = default;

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

  // --- converters: the readers' only way to record converted values and problems -------
  void Grava_Erro(long long line, const std::string& text, const std::string& flag);
  void Grava_Ocorrencia(std::string_view text, int width);
  plat::TDateTime StringToDate(std::string_view text, std::string_view format) const;
  plat::TDateTime CNAB_DtPagamento(std::string_view recordType, long long line, std::string_view text,
                                   std::string_view format);
  double CNAB_VrPagamento(std::string_view recordType, long long line, std::string_view text);
  double CNAB_VrAcrescimo(std::string_view recordType, long long line, std::string_view text);
  double CNAB_VrDesconto(std::string_view recordType, long long line, std::string_view text);
  std::string CNAB_TpMovimento(std::string_view recordType, long long line, std::string_view text);

 private:
  double AddToAmount(const char* field, const char* invalidKey, long long line, std::string_view text);
};

}  // namespace Cli_pag00202
