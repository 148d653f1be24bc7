#pragma once
// Columns of the import dialog's record sets: the return working set, its problems, the
// server's occurrences and the copy of the message table.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/recordset/recordset.h"

namespace Cli_pag00202 {

// Situation codes of a payable's CNAB situation.
inline constexpr const char* kSituNaoAgendado = "00";
inline constexpr const char* kSituRejeitado = "01";
inline constexpr const char* kSituSemRetorno = "10";
inline constexpr const char* kSituAgendado = "20";
inline constexpr const char* kSituAntecipado = "30";
inline constexpr const char* kSituLiquidado = "90";

void DefineRetornoFields(plat::RecordSet& cdsRetorno);
void DefineErroFields(plat::RecordSet& cdsErro);
void DefineOcorrenciaFields(plat::RecordSet& cdsOcorrencia);
void DefineMsgFields(plat::RecordSet& cdsMsg);

// Filters of the working set.
inline constexpr const char* kFiltroBoletos = "NOT BOLETO IS NULL";
inline constexpr const char* kFiltroAceitos = "NOT BOLETO IS NULL AND SITUACAO = 'S'";
inline constexpr const char* kFiltroRecusados = "NOT BOLETO IS NULL AND SITUACAO = 'N'";

// CDLINHA of both grids: a line count right-aligned to 10 characters with zeros.
std::string LineKey(long long lineNumber);

// LineKey's text held in place: every row of a read writes one, no allocation for it.
class LineKeyText {
 public:
  explicit LineKeyText(long long lineNumber);
  std::string_view View() const { return {text_, size_}; }

 private:
  char text_[24];
  std::size_t size_;
};

// The keys of rising line numbers, as a read writes them: the next line's key is the last
// one's digits with a carry.
class LineKeys {
 public:
  std::string_view Of(long long lineNumber);

 private:
  long long number_ = -1;  // the line of text_; none yet
  char text_[10];
  LineKeyText other_{0};   // a key out of the ten digits
};

}  // namespace Cli_pag00202
