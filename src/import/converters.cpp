// Converters of file fields into the working set. None raises for bad content: a bad
// value is recorded in the error set under its line and the row keeps a defined value.
#include "import/frm_importa_cnab.h"
#include "import/working_set.h"
#include "platform/amount.h"
#include "platform/text.h"

namespace Cli_pag00202 {

using plat::TDateTime;

namespace {

// A whole number of digits, leading blanks allowed as the platform's conversion does.
bool ReadWhole(std::string_view s, int& out) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // Rejects empty and all-blank texts. Nine digits at most keep the sum below inside an int:
  // 999999999 fits, while ten digits might not.
  if (i == s.size() || s.size() - i > 9) return false;
  int v = 0;
  for (; i < s.size(); ++i) {
    // Blanks are accepted only in front: " 5" gives 5, "5 " is refused, and so is a sign.
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

// Problems are collected as rows, so reading goes on after them. The field converters here pass
// "N"; the warning about the file as a whole passes "S".
void TfrmImportaCNAB::Grava_Erro(long long line, const std::string& text, const std::string& flag) {
  cdsErro.Append();
  cdsErro.FieldByName("CDLINHA").SetAsString(LineKey(line));
  cdsErro.FieldByName("DESCRICAO").SetAsString(text);
  cdsErro.FieldByName("CDGERAL").SetAsString(flag);
  cdsErro.Post();
}

// PSOCORR keeps the width as the caller gives it, not the length of the trimmed text.
void TfrmImportaCNAB::Grava_Ocorrencia(std::string_view text, int width) {
  cdsRetorno.FieldByName("OCORRENCIA").SetAsString(plat::AllTrim(text));
  cdsRetorno.FieldByName("PSOCORR").SetAsString(std::to_string(width));
}

// The length of the text, not the format, decides the size of the year: up to six characters mean
// two digits. The format only gives the order, and any value but the exact day-first one for that
// length reads the year first. "150324" with "ddmmyy" is 15 March 2024; "20240315" with "yyyymmdd"
// is the same day.
TDateTime TfrmImportaCNAB::StringToDate(std::string_view text, std::string_view format) const {
  std::string day, month, year;
  bool twoDigitYear = plat::CharCount(text) <= 6;
  if (twoDigitYear) {
    if (format == "ddmmyy") {
      day = plat::Copy(text, 1, 2), month = plat::Copy(text, 3, 2), year = plat::Copy(text, 5, 2);
    } else {
      year = plat::Copy(text, 1, 2), month = plat::Copy(text, 3, 2), day = plat::Copy(text, 5, 2);
    }
  } else if (format == "ddmmyyyy") {
    day = plat::Copy(text, 1, 2), month = plat::Copy(text, 3, 2), year = plat::Copy(text, 5, 4);
  } else {
    year = plat::Copy(text, 1, 4), month = plat::Copy(text, 5, 2), day = plat::Copy(text, 7, 2);
  }
  int d, m, y;
  if (!ReadWhole(day, d) || !ReadWhole(month, m) || !ReadWhole(year, y)) return plat::kZeroDate;
  // Two-digit years run from 1980 to 2079: 79 becomes 2079 and 80 becomes 1980.
  if (twoDigitYear) y += y < 80 ? 2000 : 1900;
  // Digits that form no date, such as 31 February, give the zero date as unreadable ones do.
  return plat::TryEncodeDate(y, m, d).value_or(plat::kZeroDate);
}

// A blank text is recorded and leaves DTPAGAMENTO untouched. Otherwise StringToDate signals bad
// content by the zero date, and DTPG_INV is recorded when the field refuses the value.
TDateTime TfrmImportaCNAB::CNAB_DtPagamento(std::string_view, long long line, std::string_view text,
                                            std::string_view format) {
  if (plat::EmptyString(text)) {
    Grava_Erro(line, msgPadrao.Msg("DTPG_NINF"), "N");
    return plat::kZeroDate;
  }
  TDateTime date = StringToDate(text, format);
  try {
    cdsRetorno.FieldByName("DTPAGAMENTO").SetAsDateTime(date);
  } catch (const plat::DatabaseError&) {
    Grava_Erro(line, msgPadrao.Msg("DTPG_INV"), "N");
  }
  return date;
}

// A blank text returns before the field is touched; an invalid one is recorded and stores 0. Valid
// cents are converted, 12345 giving 123.45.
double TfrmImportaCNAB::CNAB_VrPagamento(std::string_view, long long line, std::string_view text) {
  if (plat::EmptyString(text)) {
    Grava_Erro(line, msgPadrao.Msg("VRPG_NINF"), "N");
    return 0;
  }
  double value = 0;
  if (auto cents = plat::ParseCents(text)) value = plat::CentsToDouble(*cents);
  else Grava_Erro(line, msgPadrao.Msg("VRPG_INV"), "N");
  cdsRetorno.FieldByName("VRPAGO").SetAsFloat(value);
  return value;
}

// Returns the amount of this text alone, not the new total: with 1.50 in the field and 25 cents
// read, 150 + 25 stores 1.75 and returns 0.25. A blank or invalid text adds zero, which still
// turns a null field into 0.
double TfrmImportaCNAB::AddToAmount(const char* field, const char* invalidKey, long long line,
                                    std::string_view text) {
  std::int64_t cents = 0;
  if (!plat::EmptyString(text)) {
    if (auto parsed = plat::ParseCents(text)) cents = *parsed;
    else Grava_Erro(line, msgPadrao.Msg(invalidKey), "N");
  }
  // Accumulates: interest plus fine, two discounts. Summed in cents, so no drift.
  plat::Field f = cdsRetorno.FieldByName(field);
  std::int64_t current = f.IsNull() ? 0 : plat::DoubleToCents(f.AsFloat());
  f.SetAsFloat(plat::CentsToDouble(current + cents));
  return plat::CentsToDouble(cents);
}

double TfrmImportaCNAB::CNAB_VrAcrescimo(std::string_view, long long line, std::string_view text) {
  return AddToAmount("VRACRESCIMO", "VRACRE_INV", line, text);
}

double TfrmImportaCNAB::CNAB_VrDesconto(std::string_view, long long line, std::string_view text) {
  return AddToAmount("VRDESCONTO", "VRDESC_INV", line, text);
}

// The result is in IDMOVIMENTO, cut to one character; the returned text is always empty. A missing
// type is recorded, and the field is written all the same.
std::string TfrmImportaCNAB::CNAB_TpMovimento(std::string_view, long long line, std::string_view text) {
  if (plat::EmptyString(text)) Grava_Erro(line, msgPadrao.Msg("TPMOV_NINF"), "N");
  // An empty text leaves the field null; a blank is a character and is kept.
  cdsRetorno.FieldByName("IDMOVIMENTO").SetAsString(plat::Left(text, 1));
  return {};
}

}  // namespace Cli_pag00202
