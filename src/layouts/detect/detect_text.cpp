/*
 * Turns a finished Detection into sentences for the operator; it runs no test itself and works
 * only from the results passed in. VerdictText picks the sentence and fills it with ReaderText for
 * the readers named, or with NearestText when none fits. NearestText groups readers by the reason
 * that FailureText builds from TestName and TestText. The templates come from the one table in
 * DetectMessages and are filled by position, so a template and the argument list of its caller
 * must change together.
 */
#include "layouts/detect/detect_text.h"

#include <algorithm>

#include "platform/latin1.h"

namespace layouts::detect {

namespace {

// Both ends are 1-based and included, so start 77 and length 3 give "77–79". A length of 0 or 1
// gives the start alone.
std::string Positions(int start, std::size_t length) {
  if (length <= 1) return std::to_string(start);
  return std::to_string(start) + "–" + std::to_string(start + static_cast<int>(length) - 1);
}

std::string Msg(std::string_view key, const std::vector<std::string>& parts = {}) {
  return Fill(DetectMessages().Msg(key), parts);
}

// File bytes are Latin-1; the texts are UTF-8.
std::string Shown(const std::string& raw) { return plat::Latin1ToUtf8(raw); }

// Prefers the code in the file's own header, but only when the shape has a place for it and the
// catalogue says this reader reads it. A reader of two banks is thus shown with the one that the
// file names. Otherwise the catalogue's bankCodes text is returned as it stands, which may hold
// more than one code.
std::string BankOf(const ReaderResult& r) {
  const Shape* shape = ShapeOf(*r.reader);
  if (shape && shape->bankCode.length > 0) {
    std::string code(Raw(r.header, shape->bankCode));
    if (r.reader->ReadsBank(code)) return code;
  }
  return std::string(r.reader->bankCodes);
}

// An empty key means there is no condition to tell, and ReaderText then uses the shorter template.
// A value without a case here ends in the same empty key.
std::string_view ChosenWhenKey(ChosenWhen when) {
  switch (when) {
    case ChosenWhen::Always: return "";
    case ChosenWhen::Padrao2: return "DET_QUANDO_PADRAO2";
    case ChosenWhen::PadraoNot2: return "DET_QUANDO_NPADRAO2";
    case ChosenWhen::Layout240: return "DET_QUANDO_LAYOUT240";
    case ChosenWhen::LayoutNot240: return "DET_QUANDO_NLAYOUT240";
  }
  return "";
}

}  // namespace

// Each entry is a key, a bar and the template. The order of the "%s" marks matters: DET_BANCO_OK
// takes the code and then the positions, while DET_BANCO_FALHOU takes the positions, the code
// found and the codes expected. The table is built on the first call and shared by the later ones.
const plat::TMessages& DetectMessages() {
  static const plat::TMessages table{
      "DET_RETORNO|Arquivo de retorno de %s.",
      "DET_RETORNO_VARIOS|Arquivo de retorno de um destes leitores; a configuração CNAB da empresa para o banco "
      "escolhe qual: %s.",
      "DET_REMESSA|Arquivo de remessa (o arquivo que a empresa envia ao banco), não um retorno: %s. Escolha o "
      "arquivo de retorno que o banco devolveu.",
      "DET_NENHUM|Nenhum leitor lê este arquivo. Mais perto: %s.",
      "DET_VAZIO|O arquivo está vazio: não há nenhum registro.",
      "DET_BINARIO|O arquivo não é de texto (tem bytes de controle): não é um arquivo CNAB.",
      "DET_LEITOR|%s (banco %s, %s)",
      "DET_LEITOR_QUANDO|%s (banco %s, %s; %s)",
      "DET_FALHOU|%s: %s",
      "DET_QUANDO_PADRAO2|quando o padrão CNAB da empresa (IDPADRCNABPAG) é 2",
      "DET_QUANDO_NPADRAO2|quando o padrão CNAB da empresa (IDPADRCNABPAG) não é 2",
      "DET_QUANDO_LAYOUT240|quando o layout CNAB da empresa (IDLAYOUTCNAB) é 240 ou não informado",
      "DET_QUANDO_NLAYOUT240|quando o layout CNAB da empresa (IDLAYOUTCNAB) não é 240",
      "DET_TAMANHO_OK|registros de %s posições",
      "DET_TAMANHO_CORTADO|linhas de até %s posições, mais curtas que as %s do leiaute (brancos do fim cortados)",
      "DET_TAMANHO_FALHOU|linhas de %s posições, mais longas que as %s do leiaute",
      "DET_TAMANHO_OUTRO|registros de %s posições, a largura de outro leiaute, não as %s deste",
      "DET_TIPO_OK|registro header (\"0\") na posição %s da linha %s",
      "DET_TIPO_TARDE|registro header (\"0\") na posição %s, mas só na linha %s",
      "DET_TIPO_FALHOU|nenhum registro traz o \"0\" do header na posição %s (a linha %s traz \"%s\")",
      "DET_TIPO_POUCOS|só %s de %s registros têm na posição %s um tipo do leiaute (%s)",
      "DET_BANCO_OK|banco %s nas posições %s",
      "DET_BANCO_FALHOU|as posições %s trazem \"%s\", não o código do banco (%s)",
      "DET_BANCO_NENHUM|as posições %s trazem \"%s\", código de banco que nenhum destes leitores lê",
      "DET_ARQUIVO_OK|retorno (\"%s\" na posição %s)",
      "DET_ARQUIVO_REMESSA|remessa (\"%s\" na posição %s; um retorno traz \"%s\")",
      "DET_ARQUIVO_FALHOU|a posição %s traz \"%s\", não o \"%s\" de um retorno",
      "DET_TESTE_TAMANHO|tamanho do registro",
      "DET_TESTE_TIPO|tipo do registro",
      "DET_TESTE_BANCO|código do banco",
      "DET_TESTE_ARQUIVO|tipo de arquivo",
      "DET_ROTULO_ARQUIVO|Arquivo:",
      "DET_ROTULO_REGISTROS|Registros: até %s posições, %s linhas (%s em branco).",
      "DET_ROTULO_HEADER240|Header CNAB 240: banco \"%s\" (1–3), tipo de arquivo \"%s\" (143), versão do leiaute "
      "\"%s\" (164–166); primeiro lote: serviço \"%s\" (10–11), versão do lote \"%s\" (14–16).",
      "DET_ROTULO_HEADER400|Header de 400/500 posições: banco \"%s\" (77–79), tipo de arquivo \"%s\" (2).",
      "DET_ROTULO_PORQUE|Por quê:",
  };
  return table;
}

// The search resumes after the inserted part, so a "%s" inside a value read from the file is not
// taken for a mark. Surplus parts are dropped, and marks left without a part stay in the text.
std::string Fill(std::string text, const std::vector<std::string>& parts) {
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, part);
    from = at + part.size();
  }
  return text;
}

std::string TestName(Test t) {
  switch (t) {
    case Test::RecordLength: return Msg("DET_TESTE_TAMANHO");
    case Test::RecordType: return Msg("DET_TESTE_TIPO");
    case Test::BankCode: return Msg("DET_TESTE_BANCO");
    case Test::FileKind: return Msg("DET_TESTE_ARQUIVO");
  }
  return {};
}

// The test and its outcome together choose the template. For the record length, found and expected
// are numbers written as text; for the other tests, found holds file bytes, which go through Shown
// before they are quoted.
std::string TestText(const TestResult& t) {
  const std::string where = Positions(t.position, t.found.empty() ? 1 : t.found.size());
  const std::string found = Shown(t.found);
  switch (t.test) {
    case Test::RecordLength:
      if (t.outcome == Outcome::Passed) return Msg("DET_TAMANHO_OK", {t.found});
      if (t.outcome == Outcome::Cut) return Msg("DET_TAMANHO_CORTADO", {t.found, t.expected});
      // Both texts must start with a number, since std::stoul throws otherwise. With 240 found and
      // 400 expected the width is told as another layout's; with 444 found the lines are told as
      // too long.
      return Msg(std::stoul(t.found) < std::stoul(t.expected) ? "DET_TAMANHO_OUTRO" : "DET_TAMANHO_FALHOU",
                 {t.found, t.expected});
    case Test::RecordType: {
      const std::string at = std::to_string(t.position), line = std::to_string(t.line);
      if (t.outcome == Outcome::Passed) return Msg("DET_TIPO_OK", {at, line});
      if (t.outcome == Outcome::Late) return Msg("DET_TIPO_TARDE", {at, line});
      // The header's "0" was found and the test still failed, so the reason is the number of
      // records with a valid type. The counts are told instead of the character.
      if (t.found == "0")
        return Msg("DET_TIPO_POUCOS", {std::to_string(t.valid), std::to_string(t.records), at, t.expected});
      return Msg("DET_TIPO_FALHOU", {at, line, found});
    }
    case Test::BankCode: {
      // The width is fixed at 3 rather than taken from found, so position 77 gives "77–79" even if
      // the header ends early and fewer characters were read.
      const std::string span = Positions(t.position, 3);
      if (t.outcome == Outcome::Passed) return Msg("DET_BANCO_OK", {found, span});
      return Msg("DET_BANCO_FALHOU", {span, found, t.expected});
    }
    case Test::FileKind:
      if (t.outcome == Outcome::Passed) return Msg("DET_ARQUIVO_OK", {found, where});
      if (t.outcome == Outcome::Remittance) return Msg("DET_ARQUIVO_REMESSA", {found, where, t.expected});
      return Msg("DET_ARQUIVO_FALHOU", {where, found, t.expected});
  }
  return {};
}

std::string ReaderText(const ReaderResult& r, const Detection& d) {
  const Shape* shape = ShapeOf(*r.reader);
  const std::string layout(shape ? shape->layoutName : "");
  // Only a bank with two readers needs to tell which of its company settings picks this one.
  const auto shared = std::count_if(d.named.begin(), d.named.end(), [&](const ReaderResult* o) {
    // A reader listed from named counts itself, so only a count above 1 means that another one
    // shares its bank codes and frame. Readers of one bank with different frames are not counted
    // together.
    return o->reader->bankCodes == r.reader->bankCodes && o->reader->frame == r.reader->frame;
  });
  const std::string_view when = shared > 1 ? ChosenWhenKey(r.reader->chosenWhen) : "";
  if (when.empty()) return Msg("DET_LEITOR", {std::string(r.reader->procedure), BankOf(r), layout});
  return Msg("DET_LEITOR_QUANDO", {std::string(r.reader->procedure), BankOf(r), layout, Msg(when)});
}

// Cut and Late are passed over here, as they do not rule a reader out. A remittance does count,
// since the file is then no return.
std::string FailureText(const ReaderResult& r) {
  for (const TestResult& t : r.tests)
    if (t.outcome == Outcome::Failed || t.outcome == Outcome::Remittance)
      return Msg("DET_FALHOU", {TestName(t.test), TestText(t)});
  return {};
}

namespace {

// The nearest readers grouped by what failed, so thirteen CNAB 240 readers refusing one
// bank code make one line.
std::string NearestText(const Detection& d) {
  std::vector<std::pair<std::string, std::string>> groups;  // failure, readers
  for (const ReaderResult* r : d.Nearest()) {
    // A reader's tests end at the one that stopped it, so the last result is the reason for the
    // refusal. Each nearest reader must have at least one result, as back() on an empty vector is
    // undefined.
    const TestResult& t = r->tests.back();
    // The usual bank text names the codes the reader expects, which would keep readers of
    // different banks in separate groups. DET_BANCO_NENHUM leaves them out, so the same positions
    // and the same code found give the same text.
    const std::string failure =
        t.test == Test::BankCode
            ? Msg("DET_FALHOU", {TestName(t.test), Msg("DET_BANCO_NENHUM", {Positions(t.position, 3), Shown(t.found)})})
            : FailureText(*r);
    // The finished text is the group's key. A linear search over a vector keeps the groups in the
    // order in which their first reader came.
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& p) { return p.first == failure; });
    if (g == groups.end()) groups.emplace_back(failure, std::string(r->reader->procedure));
    else g->second += ", " + std::string(r->reader->procedure);
  }
  std::string out;
  // Two readers refused alike come out as "Retorno_Safra, Retorno_Boston — " and their common
  // reason; "; " separates the groups.
  for (const auto& [failure, readers] : groups) out += (out.empty() ? "" : "; ") + readers + " — " + failure;
  return out;
}

}  // namespace

std::string VerdictText(const Detection& d) {
  const auto list = [&](const std::vector<const ReaderResult*>& rs) {
    std::string out;
    for (const ReaderResult* r : rs) out += (out.empty() ? "" : "; ") + ReaderText(*r, d);
    return out;
  };
  switch (d.verdict) {
    case Verdict::Return: return Msg(d.named.size() > 1 ? "DET_RETORNO_VARIOS" : "DET_RETORNO", {list(d.named)});
    case Verdict::Remittance: return Msg("DET_REMESSA", {list(d.named)});
    case Verdict::NoReader: return Msg("DET_NENHUM", {NearestText(d)});
    case Verdict::Empty: return Msg("DET_VAZIO");
    case Verdict::Binary: return Msg("DET_BINARIO");
  }
  return {};
}

// Codes are compared as BankOf returns them, so a reader whose header gives no usable code adds
// the catalogue's whole bankCodes text as one element.
std::vector<std::string> NamedBankCodes(const Detection& d) {
  std::vector<std::string> codes;
  for (const ReaderResult* r : d.named) {
    const std::string code = BankOf(*r);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

}  // namespace layouts::detect
