/*
 * Turns the rows of an import's record sets into plain report data. FromReview builds the whole
 * report, while SummaryOfWorkingSet gives only the counts and amounts; both pick the payables and
 * value them by the same rules, so their totals agree for the same rows. Cells are read by row and
 * field index through small helpers that turn an absent field into an empty value. Scoped guards
 * lift a set's filter during a read and put filter, cursor and controls back on leaving, so a
 * guard must outlive the loop that reads the rows.
 */
#include "report/return_report.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/amount.h"
#include "platform/datetime.h"
#include "platform/text.h"

namespace report {

namespace {

// Compared as exact text with the set's own filter. A filter spelled otherwise only costs the
// slower path, where every row is read and those without BOLETO are skipped.
constexpr const char* kFiltroBoletos = "NOT BOLETO IS NULL";

// Every row of a set for the time of a read, its filter and cursor given back afterwards.
class AllRows {
 public:
  explicit AllRows(plat::RecordSet& set) : set_(set), filtered_(set.Filtered()), recNo_(set.RecNo()) {
    // The initialisers have already taken the record number, while the filter still applied; read
    // after the filter is lifted, it would count among other rows.
    set_.DisableControls();
    if (filtered_) set_.SetFiltered(false);
  }
  // The order matters: the saved record number counts filtered rows, so the filter returns before
  // the cursor moves, and controls wake only once both are in place.
  ~AllRows() {
    if (filtered_) set_.SetFiltered(true);
    if (recNo_ > 0 && set_.RecordCount() > 0 && set_.RecNo() != recNo_) set_.SetRecNo(recNo_);
    set_.EnableControls();
  }

 private:
  plat::RecordSet& set_;
  bool filtered_;
  int recNo_;
};

// The working set's payables: as the review shows them when its filter is the payables',
// else every row (the caller skips those without BOLETO). Not re-filtering the review
// spares its grid a reset.
class Payables {
 public:
  explicit Payables(plat::RecordSet& set) {
    // When the filter already matches, all_ stays empty and neither this object nor its destructor
    // touches the set.
    if (!set.Filtered() || set.Filter() != kFiltroBoletos) all_.emplace(set);
  }

 private:
  std::optional<AllRows> all_;
};

// Gives a copy, so the result does not depend on the set afterwards. An absent field (index below
// zero) and a cell that holds no text both give an empty string.
std::string Text(plat::RecordSet& set, int row, int field) {
  if (field < 0) return {};
  const auto v = set.CellView(row, field);
  if (const auto* s = std::get_if<std::string_view>(&v)) return std::string(*s);
  return {};
}

// Only a cell held as double counts; anything else reads as 0, which callers take as no value.
double Number(plat::RecordSet& set, int row, int field) {
  if (field < 0) return 0;
  const auto v = set.CellView(row, field);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  return 0;
}

// Zero means no date here, because Number gives 0 for a missing one; it prints as empty.
std::string Date(plat::RecordSet& set, int row, int field) {
  const double d = Number(set, row, field);
  return d == 0 ? std::string() : plat::FormatDateTime("dd/mm/yyyy", d);
}

// The separator keeps pairs apart that would join alike: "1" with "2x" and "12" with "x".
std::string BankKey(const std::string& cdLinha, const std::string& descricao) { return cdLinha + '\x1f' + descricao; }

// Orders digit strings as numbers without parsing them: the shorter comes first, and equal lengths
// compare digit by digit, so "9" precedes "10" and "0000000009" precedes "0000000010".
bool LineBefore(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

// A text of zeros alone keeps one, "0000" giving "0", while an empty text stays empty.
std::string NumberText(const std::string& zeroFilled) {
  const auto first = zeroFilled.find_first_not_of('0');
  return first == std::string::npos ? (zeroFilled.empty() ? std::string() : "0") : zeroFilled.substr(first);
}

// With 0 paid and 150.25 final, the 150.25 is converted; any paid amount other than zero wins,
// even a smaller one.
std::int64_t PayableCents(double vrPago, double vrFinal) {
  return plat::DoubleToCents(vrPago != 0 ? vrPago : vrFinal);
}

SituationSummary SummaryOfWorkingSet(plat::RecordSet& cdsRetorno) {
  SituationSummary out;
  if (!cdsRetorno.Active()) return out;
  // Never used by name, but its lifetime keeps the unfiltered view in place until the loop is
  // over.
  Payables rows(cdsRetorno);
  const int boleto = cdsRetorno.FindFieldIndex("BOLETO"), situ = cdsRetorno.FindFieldIndex("IDSITUCNABP"),
            pago = cdsRetorno.FindFieldIndex("VRPAGO"), final_ = cdsRetorno.FindFieldIndex("VRFINALBPAG");
  const int n = cdsRetorno.RecordCount();
  for (int r = 0; r < n; ++r) {
    if (boleto >= 0 && cdsRetorno.CellIsNull(r, boleto)) continue;
    // Kept in a named variable because text points into it.
    const auto code = cdsRetorno.CellView(r, situ);
    const auto* text = std::get_if<std::string_view>(&code);
    out.Add(text ? *text : std::string_view(), PayableCents(Number(cdsRetorno, r, pago), Number(cdsRetorno, r, final_)));
  }
  return out;
}

namespace {

// The dialog keeps the file's date as the header's digits (ddmmaaaa or ddmmaa).
std::string FileDateText(const std::string& digits) {
  const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!allDigits || (digits.size() != 8 && digits.size() != 6)) return digits;
  return digits.substr(0, 2) + "/" + digits.substr(2, 2) + "/" + digits.substr(4);
}

}  // namespace

// Works in passes that depend on each other: the bank's words first, then the problems by line,
// then the payables that take their reasons from them, and last the problems no payable has shown.
// An inactive set simply contributes nothing.
ReturnReport FromReview(const ReviewHeader& h, plat::RecordSet& cdsRetorno, plat::RecordSet& cdsErro,
                        plat::RecordSet* cdsOcorrencia) {
  const plat::TMessages& msg = ReportMessages();
  ReturnReport out;
  out.titulo = msg.Msg("TITULO_REVISAO");
  out.cabecalho = {{msg.Msg("EMPRESA"), plat::AllTrim(h.empresa + " - " + h.nmEmpresa)},
                   {msg.Msg("BANCO"), plat::AllTrim(h.banco + " - " + h.nmBanco)},
                   {msg.Msg("ARQUIVO"), h.arquivo}};
  if (!plat::AllTrim(h.dataArquivo).empty())
    out.cabecalho.emplace_back(msg.Msg("DATA_ARQUIVO"), FileDateText(plat::AllTrim(h.dataArquivo)));

  // What the bank said of each line, as the validation copied it into the problems: said
  // of a listed payable it is why; said of another line (a payment scheduled, paid) it is
  // no problem of the file.
  std::unordered_set<std::string> bankSaid;
  if (cdsOcorrencia && cdsOcorrencia->Active()) {
    AllRows all(*cdsOcorrencia);
    const int linha = cdsOcorrencia->FindFieldIndex("CDLINHA"), descricao = cdsOcorrencia->FindFieldIndex("DSERRCNABP"),
              origem = cdsOcorrencia->FindFieldIndex("ORIGEM");
    const int n = cdsOcorrencia->RecordCount();
    // Only occurrences of origin "B" count. The line number is adjusted to 10 here but used as
    // stored on the problems' side, so both must have the same form for the keys to meet.
    for (int r = 0; r < n; ++r)
      if (Text(*cdsOcorrencia, r, origem) == "B")
        bankSaid.insert(BankKey(plat::Ajusta(Text(*cdsOcorrencia, r, linha), 10), Text(*cdsOcorrencia, r, descricao)));
  }

  // The problems by line, for the payables listed; what is left is the file's.
  std::unordered_map<std::string, std::vector<std::string>> byLine;
  // cdLinha stays as stored, since lookups and sorting need that form; it is shortened only on
  // output.
  struct Problem {
    std::string cdLinha, descricao;
    bool geral;
  };
  std::vector<Problem> problems;
  if (cdsErro.Active()) {
    AllRows all(cdsErro);
    const int linha = cdsErro.FindFieldIndex("CDLINHA"), descricao = cdsErro.FindFieldIndex("DESCRICAO"),
              geral = cdsErro.FindFieldIndex("CDGERAL");
    const int n = cdsErro.RecordCount();
    problems.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) problems.push_back({Text(cdsErro, r, linha), Text(cdsErro, r, descricao),
                                                    Text(cdsErro, r, geral) == "S"});
    byLine.reserve(problems.size());
    // Descriptions are copied, not moved, because the final loop still needs them; record order
    // becomes the order of a payable's reasons.
    for (const auto& p : problems)
      if (!p.geral) byLine[p.cdLinha].push_back(p.descricao);
  }

  std::unordered_set<std::string> listedLines;
  if (cdsRetorno.Active()) {
    Payables rows(cdsRetorno);
    const int boleto = cdsRetorno.FindFieldIndex("BOLETO"), situ = cdsRetorno.FindFieldIndex("IDSITUCNABP"),
              aceito = cdsRetorno.FindFieldIndex("SITUACAO"), linha = cdsRetorno.FindFieldIndex("CDLINHA"),
              pago = cdsRetorno.FindFieldIndex("VRPAGO"), final_ = cdsRetorno.FindFieldIndex("VRFINALBPAG"),
              doc = cdsRetorno.FindFieldIndex("NRLANBOLPAG"), nosso = cdsRetorno.FindFieldIndex("NOSSONUMERO"),
              forn = cdsRetorno.FindFieldIndex("NMRAZSOCFORN"), venc = cdsRetorno.FindFieldIndex("DTVENCIMENTO");
    const int n = cdsRetorno.RecordCount();
    listedLines.reserve(byLine.size());
    for (int r = 0; r < n; ++r) {
      // Needed because the guard may expose every row; without a BOLETO field no row is skipped.
      if (boleto >= 0 && cdsRetorno.CellIsNull(r, boleto)) continue;
      const std::string code = Text(cdsRetorno, r, situ);
      const std::int64_t cents = PayableCents(Number(cdsRetorno, r, pago), Number(cdsRetorno, r, final_));
      // Added before the accepted payables are skipped, so the totals cover all payables and not
      // just the pending ones.
      out.resumo.Add(code, cents);
      const bool rejected = SituationOf(code) == Situation::Rejeitado;
      // Only "N" means not accepted; an empty or absent SITUACAO does not make a payable pending.
      const bool unmatched = Text(cdsRetorno, r, aceito) == "N";
      if (!rejected && !unmatched) continue;
      ReportPayable p;
      const std::string cdLinha = Text(cdsRetorno, r, linha);
      p.linha = NumberText(cdLinha);
      p.documento = Text(cdsRetorno, r, doc);
      p.nossoNumero = Text(cdsRetorno, r, nosso);
      p.fornecedor = Text(cdsRetorno, r, forn);
      p.vencimento = Date(cdsRetorno, r, venc);
      p.cents = cents;
      // A rejection is what the bank said; only a payment it did not reject is "not matched".
      p.naoConciliado = unmatched && !rejected;
      p.situacao = p.naoConciliado ? msg.Msg("NAO_CONCILIADO") : msg.Msg(SituationKey(Situation::Rejeitado));
      // Copied, since several payables may share one line and each needs the reasons.
      if (auto it = byLine.find(cdLinha); it != byLine.end()) p.motivos = it->second;
      listedLines.insert(cdLinha);
      out.pendencias.push_back(std::move(p));
    }
  }

  // Problems of the whole file come first in their record order, then the others by line;
  // stability keeps several problems of one line in sequence.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    if (a.geral != b.geral) return a.geral;
    return !a.geral && LineBefore(a.cdLinha, b.cdLinha);
  });
  for (auto& p : problems) {
    // A line's problem is dropped when a listed payable already carries it as a reason, or when
    // the bank said the same words of that line. Problems of the whole file are never dropped.
    if (!p.geral && (listedLines.count(p.cdLinha) || bankSaid.count(BankKey(p.cdLinha, p.descricao)))) continue;
    out.problemas.push_back({p.geral ? std::string() : NumberText(p.cdLinha), std::move(p.descricao)});
  }
  return out;
}

}  // namespace report
