// Converters of file fields into the working set. None raises for bad content: a bad
// value is recorded in the error set under its line and the row keeps a defined value.
#include "layouts/core/reading_core.h"

#include <charconv>
#include <cstring>

#include "layouts/core/file_bytes.h"
#include "layouts/core/import_messages.h"
#include "layouts/core/reader_site.h"
#include "layouts/core/working_set.h"
#include "platform/amount.h"
#include "platform/latin1.h"
#include "platform/text.h"

namespace layouts {

using plat::TDateTime;

namespace {

// A date part: a whole number only when every character is a digit.
bool ReadDatePart(std::string_view s, int& out) {
  // Four digits at most keep v under 10000, so it cannot overflow. An empty part is refused too,
  // which is how a text that ends before one of its parts comes out as no date.
  if (s.empty() || s.size() > 4) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Copy of the house library, on bytes: a file's text is one byte a character.
std::string_view Part(std::string_view s, std::size_t start1, std::size_t count) {
  if (start1 < 1 || start1 > s.size()) return {};
  return s.substr(start1 - 1, count);
}

}  // namespace

ReadingCore::ReadingCore() : msgPadrao(Cli_pag00202::ImportaCNABMessages()) { CreateRecordSets(); }

void ReadingCore::CreateRecordSets() {
  const auto create = [](plat::RecordSet& set, void (*define)(plat::RecordSet&)) {
    if (set.Active()) return;
    define(set);
    set.CreateDataSet();
  };
  create(cdsRetorno, Cli_pag00202::DefineRetornoFields);
  create(cdsErro, Cli_pag00202::DefineErroFields);
  create(cdsOcorrencia, Cli_pag00202::DefineOcorrenciaFields);
  create(cdsMsg, Cli_pag00202::DefineMsgFields);
  BindColumns();
}

void ReadingCore::LoadMessageCopy() {
  cdsMsg.EmptyDataSet();
  plat::Field key = cdsMsg.FieldByName("CDMESSAGE"), text = cdsMsg.FieldByName("DSMESSAGE");
  for (const std::string& line : msgPadrao.Lines()) {
    cdsMsg.Append();
    key.SetAsString(plat::TMessages::KeyOf(line));
    text.SetAsString(plat::Left(plat::TMessages::TextOf(line), 200));
    cdsMsg.Post();
  }
}

RetornoColumns& ReadingCore::BindColumns() {
  auto& s = cdsRetorno;
  // Filled by position: the names must stay in the order in which RetornoColumns declares its
  // members. All are plat::Field, so two swapped names would still compile and send each value to
  // the other's column.
  cols_ = {s.FieldByName("CDLINHA"),     s.FieldByName("BOLETO"),      s.FieldByName("IDHEADERLOTE"),
           s.FieldByName("CDFILIAL"),    s.FieldByName("NRLANBOLPAG"), s.FieldByName("CDCONTA"),
           s.FieldByName("CDAGENCIA"),   s.FieldByName("IDSITUCNABP"), s.FieldByName("OCORRENCIA"),
           s.FieldByName("PSOCORR"),     s.FieldByName("IDMOVIMENTO"), s.FieldByName("DTPAGAMENTO"),
           s.FieldByName("VRPAGO"),      s.FieldByName("VRACRESCIMO"), s.FieldByName("VRDESCONTO")};
  erroLinha_ = cdsErro.FieldByName("CDLINHA");
  erroDescricao_ = cdsErro.FieldByName("DESCRICAO");
  erroGeral_ = cdsErro.FieldByName("CDGERAL");
  return cols_;
}

void ReadingCore::Grava_Erro(long long line, const std::string& text, const std::string& flag) {
  cdsErro.Append();
  erroLinha_.SetAsString(Cli_pag00202::LineKeyText(line).View());
  erroDescricao_.SetAsString(text);
  erroGeral_.SetAsString(flag);
  cdsErro.Post();
}

void ReadingCore::Problem(long long line, std::string_view key, const char* flag) {
  // The table is asked once per key; later problems reuse the stored text, and the lookup by
  // string_view builds no string.
  auto known = messageTexts_.find(key);
  if (known == messageTexts_.end()) known = messageTexts_.emplace(std::string(key), msgPadrao.Msg(key)).first;
  Grava_Erro(line, known->second, flag);
}

void ReadingCore::Grava_Ocorrencia(std::string_view fileText, int width) {
  WriteOccurrences(AsUtf8(TrimBlanks(fileText)), width);
}

void ReadingCore::WriteOccurrences(std::string_view text, int width) {
  cols_.ocorrencia.SetAsString(text);
  char digits[12];
  cols_.psOcorr.SetAsString(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, width).ptr - digits)));
}

TDateTime ReadingCore::StringToDate(std::string_view text, std::string_view format) const {
  // The text's length, not the format, decides the width of the year. The format only says whether
  // the day comes first, and anything but the exact day-first name is read year first.
  const bool twoDigitYear = text.size() <= 6;
  const bool dayFirst = twoDigitYear ? format == "ddmmyy" : format == "ddmmyyyy";
  // Part of the key of a remembered date, since the same bytes have two readings: "010203" is 1
  // February 2003 as ddmmyy (order 3) and 3 February 2001 year first (order 2).
  const auto order = static_cast<std::uint8_t>(twoDigitYear * 2 + dayFirst);
  const bool rememberable = text.size() <= sizeof(RecentDate::text);
  std::uint64_t bytes = 0;
  if (rememberable) {
    // The two ways of packing may differ in byte order, but only eight-byte texts take the memcpy
    // and the length is compared as well, so their keys never mix.
    if (text.size() == sizeof bytes) std::memcpy(&bytes, text.data(), sizeof bytes);
    else
      for (std::size_t i = 0; i < text.size(); ++i) bytes |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    // Unused entries hold length 0xFF, which no text of up to eight bytes has, so an empty text
    // cannot hit one. A hit may also be a remembered failure, the zero date.
    for (const RecentDate& r : recentDates_)
      if (r.text == bytes && r.length == text.size() && r.order == order) return r.value;
  }

  std::string_view day, month, year;
  if (twoDigitYear) {
    if (dayFirst) day = Part(text, 1, 2), month = Part(text, 3, 2), year = Part(text, 5, 2);
    else year = Part(text, 1, 2), month = Part(text, 3, 2), day = Part(text, 5, 2);
  } else if (dayFirst) {
    day = Part(text, 1, 2), month = Part(text, 3, 2), year = Part(text, 5, 4);
  } else {
    year = Part(text, 1, 4), month = Part(text, 5, 2), day = Part(text, 7, 2);
  }
  int d, m, y;
  TDateTime value = plat::kZeroDate;
  if (ReadDatePart(day, d) && ReadDatePart(month, m) && ReadDatePart(year, y)) {
    // 79 becomes 2079 and 80 becomes 1980.
    if (twoDigitYear) y += y < 80 ? 2000 : 1900;
    value = plat::TryEncodeDate(y, m, d).value_or(plat::kZeroDate);
  }
  if (rememberable) {
    // The four entries are overwritten in turn, the oldest first; a hit does not renew its entry.
    recentDates_[nextRecentDate_++ % recentDates_.size()] = {bytes, static_cast<std::uint8_t>(text.size()), order, value};
  }
  return value;
}

TDateTime ReadingCore::CNAB_DtPagamento(std::string_view, long long line, std::string_view text,
                                        std::string_view format) {
  if (AllBlank(text)) {
    Problem(line, "DTPG_NINF", "N");
    return plat::kZeroDate;
  }
  TDateTime date = StringToDate(text, format);
  // An unreadable text arrives here as the zero date and is written like any other; DTPG_INV is
  // recorded when the field refuses the value. The caller gets the date in either case.
  try {
    cols_.dtPagamento.SetAsDateTime(date);
  } catch (const plat::DatabaseError&) {
    Problem(line, "DTPG_INV", "N");
  }
  return date;
}

double ReadingCore::CNAB_VrPagamento(std::string_view, long long line, std::string_view text) {
  // Parsed first: a number is never blank, so only a failure asks which of the two it is.
  const auto cents = FileCents(text);
  if (!cents && AllBlank(text)) {
    Problem(line, "VRPG_NINF", "N");
    return 0;
  }
  // A blank text has returned above with the column untouched; an unreadable one goes on and
  // stores 0 beside its problem.
  double value = 0;
  if (cents) value = plat::CentsToDouble(*cents);
  else Problem(line, "VRPG_INV", "N");
  cols_.vrPago.SetAsFloat(value);
  return value;
}

// Blank text counts as zero without a problem, and the column is written even then, so a null
// becomes 0. The result is this text's amount, not the sum: with 1.50 in the field, a text of 25
// cents stores 1.75 and returns 0.25.
double ReadingCore::AddToAmount(plat::Field& field, const char* invalidKey, long long line, std::string_view text) {
  std::int64_t cents = 0;
  if (auto parsed = FileCents(text)) cents = *parsed;
  else if (!AllBlank(text)) Problem(line, invalidKey, "N");
  // Accumulates: interest plus fine, two discounts. Summed in cents, so no drift.
  std::int64_t current = field.IsNull() ? 0 : plat::DoubleToCents(field.AsFloat());
  field.SetAsFloat(plat::CentsToDouble(current + cents));
  return plat::CentsToDouble(cents);
}

double ReadingCore::CNAB_VrAcrescimo(std::string_view, long long line, std::string_view text) {
  return AddToAmount(cols_.vrAcrescimo, "VRACRE_INV", line, text);
}

double ReadingCore::CNAB_VrDesconto(std::string_view, long long line, std::string_view text) {
  return AddToAmount(cols_.vrDesconto, "VRDESC_INV", line, text);
}

std::string ReadingCore::CNAB_TpMovimento(std::string_view recordType, long long line, std::string_view text) {
  WriteMovement(recordType, line, text);
  return {};
}

void ReadingCore::WriteMovement(std::string_view, long long line, std::string_view text) {
  if (AllBlank(text)) Problem(line, "TPMOV_NINF", "N");
  // An empty text leaves the field null; a blank is a character and is kept.
  WriteFileText(cols_.idMovimento, text.substr(0, 1));
}

std::string_view ReadingCore::ConvertedToUtf8(std::string_view fileText) {
  return plat::Latin1AsUtf8(fileText, scratch_);
}

void ReadingCore::MarkPayable(long long line) {
  // The filters of the working set select by a non-null BOLETO, so a row where it stays null falls
  // outside all of them.
  cols_.boleto.SetAsString("BOLETO");
  cols_.cdLinha.SetAsString(payableKeys_.Of(line));
}

std::string ReadFailureText(const plat::TMessages& messages, const ReaderError& error) {
  std::string text = messages.Msg("LEITURA_FALHOU");
  std::string reason = error.what();
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();  // the text goes on
  // The search starts over each time: the line number replaces the first %s and holds none itself,
  // so the next search finds the place of the reason. The reason goes in last, so a %s inside it
  // is left alone. A message with fewer places takes only what fits.
  for (const std::string& part : {std::to_string(error.line()), reason}) {
    auto at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, part);
  }
  return text;
}

}  // namespace layouts
