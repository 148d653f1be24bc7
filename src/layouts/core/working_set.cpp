/*
 * Lays out the columns of the import's four record sets and turns line numbers into the
 * zero-padded keys of their CDLINHA columns. The Define functions only hand the definitions to a
 * set; the caller creates its data afterwards, as ReadingCore::CreateRecordSets does. LineKeyText
 * builds a key from scratch, while LineKeys keeps the last one and advances it in place, falling
 * back to LineKeyText when the numbers jump. Both give views into their own storage; LineKey
 * returns a copy.
 */
#include "layouts/core/working_set.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/text.h"

namespace Cli_pag00202 {

using plat::DateField;
using plat::FieldDef;
using plat::FloatField;
using plat::StringField;

namespace {
// Most columns are hidden: they travel to the server and back; the labelled ones show.
FieldDef Str(const char* name, int size, const char* label = "", bool visible = false, bool fixed = false) {
  return StringField(name, size, label, visible, fixed);
}
FieldDef HiddenFloat(const char* name) { return FloatField(name, "", false); }
}  // namespace

void DefineRetornoFields(plat::RecordSet& s) {
  // ReadingCore::BindColumns looks many of these up by name, so a column renamed here must be
  // renamed there too.
  s.SetFields({
      StringField("CDLINHA", 10, "Linha", true, true),
      DateField("DTPAGAMENTO", "Dt. Pagamento"),
      DateField("DTVENCIMENTO", "Dt. Vencimento"),
      HiddenFloat("VRNOMINAL"),
      FloatField("VRPAGO", "Valor Pago", true, "#,##0.00"),
      FloatField("VRACRESCIMO", "Vr. Acréscimo"),
      FloatField("VRDESCONTO", "Vr. Desconto"),
      FloatField("VRFINALBPAG", "Valor Boleto", true, "#,##0.00"),
      Str("CDFILIAL", 4),
      StringField("NRLANBOLPAG", 10, "Nº Documento"),
      Str("CDTPBAIXAPAG", 2),
      StringField("NOSSONUMERO", 20, "Nosso Número"),
      StringField("IDSITUCNABP", 2, "Situação"),
      Str("OCORRENCIA", 100),
      Str("TPREGISTRO", 1),
      Str("IDMOVIMENTO", 1),
      Str("IDHEADERLOTE", 4),
      Str("PSOCORR", 2),
      Str("BOLETO", 10),
      Str("SITUACAO", 2),
      Str("CDREDUCONT", 3),
      Str("CDCONTA", 20),
      Str("CDAGENCIA", 10),
      Str("CDFORNECED", 21),
      StringField("NMRAZSOCFORN", 40, "Razão Social"),
      Str("IDTPBOLPAG", 1, "", false, true),
      Str("STERRO", 20),
  });
}

void DefineErroFields(plat::RecordSet& s) {
  s.SetFields({StringField("CDLINHA", 10, "Linha"), StringField("DESCRICAO", 200, "Observação"), Str("CDGERAL", 1)});
}

void DefineOcorrenciaFields(plat::RecordSet& s) {
  // Ten characters for the line, like the other sets: a line past 999 must keep its number.
  s.SetFields({Str("CDLINHA", 10), Str("CDERRCNABP", 10), Str("DSERRCNABP", 200), Str("ORIGEM", 1)});
}

void DefineMsgFields(plat::RecordSet& s) { s.SetFields({Str("CDMESSAGE", 50), Str("DSMESSAGE", 200)}); }

LineKeyText::LineKeyText(long long lineNumber) {
  constexpr std::size_t kWidth = 10;
  if (lineNumber >= 0 && lineNumber < 10'000'000'000LL) {
    // The common case: exactly ten digits, filled from the right two at a time.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto n = static_cast<std::uint64_t>(lineNumber);
    for (std::size_t i = kWidth; i > 0; i -= 2, n /= 100) std::memcpy(text_ + i - 2, kPairs + 2 * (n % 100), 2);
    size_ = kWidth;
    return;
  }
  // Negative numbers and those of eleven digits or more come here. The longest long long takes 20
  // characters with its sign, so both this buffer and text_ hold it.
  char digits[24];
  const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, lineNumber).ptr - digits);
  const std::size_t zeros = length < kWidth ? kWidth - length : 0;
  std::fill_n(text_, zeros, '0');
  std::copy_n(digits, length, text_ + zeros);
  size_ = zeros + length;
}

std::string_view LineKeys::Of(long long lineNumber) {
  constexpr long long kLast = 9'999'999'999LL;  // the last key of ten digits
  if (lineNumber == number_) return {text_, sizeof text_};
  // number_ >= 0 means that text_ holds digits, and number_ < kLast that one of them is not a 9,
  // so the carry stops inside the buffer. After 0000000199 the two nines become zeros and the 1
  // becomes 2: 0000000200.
  if (lineNumber == number_ + 1 && number_ >= 0 && number_ < kLast) {
    std::size_t i = sizeof text_ - 1;
    for (; text_[i] == '9'; --i) text_[i] = '0';
    ++text_[i];
    number_ = lineNumber;
    return {text_, sizeof text_};
  }
  other_ = LineKeyText(lineNumber);
  const std::string_view key = other_.View();
  // A key that is not ten plain digits is returned from other_ and leaves text_ and number_ alone,
  // so the carry can still go on from the last regular line.
  if (key.size() != sizeof text_ || lineNumber < 0) return key;
  std::memcpy(text_, key.data(), sizeof text_);
  number_ = lineNumber;
  return {text_, sizeof text_};
}

std::string LineKey(long long lineNumber) { return std::string(LineKeyText(lineNumber).View()); }

}  // namespace Cli_pag00202
