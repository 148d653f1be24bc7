/*
 * Judges one row of a bank return against the payable it names, collecting what is wrong as
 * message keys instead of throwing. Check finds the payable among those loaded beforehand; an
 * unknown payable, another company or a reversal ends the check at once, while the later findings
 * add up. An accepted paid row leaves its key in the checker, so one RowChecker must see one
 * file's rows in order.
 */
#include "server/service/row_check.h"

#include "platform/text.h"

namespace srv {

bool IsPayableRow(const Packet& p, std::size_t row) { return !plat::EmptyString(p.Str(row, "BOLETO")); }

bool IsReversalRow(const Packet& p, std::size_t row, const OccurrenceBook& book) {
  for (const auto& code : SplitOccurrences(p.Str(row, "OCORRENCIA"), p.Str(row, "PSOCORR")))
    if (book.IsReversal(code)) return true;
  return false;
}

namespace {
// Drops punctuation and leading zeros, so "00123-4" becomes "1234"; a text without a digit other
// than zero becomes empty.
std::string Digits(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  auto nz = d.find_first_not_of('0');
  return nz == std::string::npos ? std::string() : d.substr(nz);
}

// Another value adds no finding but still keeps the row from being accepted.
bool KnownSituation(const std::string& s) {
  return s == "00" || s == "01" || s == "10" || s == "20" || s == "30" || s == "90";
}
}  // namespace

bool SameAccountNumber(const std::string& fromFile, const std::string& stored) {
  std::string a = Digits(fromFile), b = Digits(stored);
  if (a == b) return true;
  // One extra final digit is taken for a check digit: "1234" matches "123" but not "12".
  if (a.size() == b.size() + 1 && a.compare(0, b.size(), b) == 0) return true;
  if (b.size() == a.size() + 1 && b.compare(0, a.size(), a) == 0) return true;
  return false;
}

RowVerdict RowChecker::Check(const Packet& p, std::size_t row) {
  RowVerdict v;
  v.key = NormalizeKey(p.Str(row, "CDFILIAL"), p.Str(row, "NRLANBOLPAG"));
  v.situacao = plat::AllTrim(p.Str(row, "IDSITUCNABP"));
  v.validSituation = KnownSituation(v.situacao);
  auto add = [&](std::string key, std::vector<std::string> args = {}) { v.findings.push_back({std::move(key), std::move(args)}); };

  auto it = payables_.find(v.key);
  if (it == payables_.end()) {
    add("BOLETO_EMPTY");
    return v;
  }
  const PayableInfo& b = it->second;
  // With no visible_ set, no other company is visible.
  if (b.empresa != empresa_ && !(visible_ && visible_(b.empresa))) {
    add("BOLETO_EMPTY");
    return v;
  }
  v.payable = &b;
  if (b.empresa != empresa_) {
    add("EMP_DIF", {b.empresa});
    return v;
  }
  v.sameCompany = true;
  // A reversed payment settles nothing; undoing an earlier settlement is GeraEstorno's.
  if (IsReversalRow(p, row, book_)) {
    add("BOL_ESTORNADO");
    return v;
  }

  if (b.reduCont.empty()) {
    add("BOLETO_CC");
  } else {
    std::string conta = plat::AllTrim(p.Str(row, "CDCONTA")), agencia = plat::AllTrim(p.Str(row, "CDAGENCIA"));
    // A value empty on the row's side is not compared.
    bool differs = (!banco_.empty() && b.contaBanco != banco_) ||
                   (!conta.empty() && !SameAccountNumber(conta, b.contaNumero)) ||
                   (!agencia.empty() && !SameAccountNumber(agencia, b.contaAgencia));
    if (differs) add("CCORR_DIF", {banco_, agencia, conta});
  }

  const bool paid = v.situacao == "90" || v.situacao == "30";
  if (b.baixado || settledInFile_.count(v.key)) add("BOL_BAIXADO");
  if (b.remessa.empty()) add("Bol_sem_rem");

  const double pago = p.Num(row, "VRPAGO"), acre = p.Num(row, "VRACRESCIMO"), desc = p.Num(row, "VRDESCONTO");
  // A positive amount needs a configured type that the payable does not carry yet.
  auto adjustment = [&](const std::string& type, long long cents, const char* missingKey) {
    if (cents <= 0) return;
    if (type.empty())
      add(missingKey);
    else if (b.ajustes.count(type))
      add("AJUSTE_CAD");
  };
  // The amounts come from the client: a negative one would move money the other way.
  if (Cents(acre) < 0) add("VRACRE_INV");
  if (Cents(desc) < 0) add("VRDESC_INV");
  // Whole cents compare exactly: net 100.00 plus surcharge 2.00 is 10200.
  const long long due = Cents(b.liquido) + Cents(acre);
  if (paid) {
    adjustment(params_.SurchargeType(), Cents(acre), "CDAJUSTE_NINF");
    v.booking.pago = plat::RoundDec(pago, 2);
    v.booking.acrescimo = plat::RoundDec(acre, 2);
    if (v.situacao == "90") {
      adjustment(params_.ajDesc, Cents(desc), "CDAJUSTE_NINF");
      if (b.tpBaixa.empty()) add("Tp_Bx_Cad");
      // With those 10200 and a discount of 5.00, only a payment of 97.00 passes.
      if (Cents(pago) <= 0 || due - Cents(desc) != Cents(pago)) add("VrBolDifVrBx");
      v.booking.desconto = plat::RoundDec(desc, 2);
    } else {
      // Paid in advance: what the bank kept back is the advance discount, never more than
      // the discount the bank declared.
      if (params_.tpBxAntAuto.empty()) add("Tp_Bx_Cad");
      // Net 100.00 paid with 97.00 gives 300, accepted if the declared discount is at least 3.00;
      // a negative result means more was paid than due.
      const long long antecipacao = due - Cents(pago);
      adjustment(params_.ajAntAuto, antecipacao, "AJUSTE_NINF");
      if (Cents(pago) <= 0 || antecipacao < 0 || antecipacao > Cents(desc)) add("VrBolDifVrBx");
      v.booking.antecipacao = static_cast<double>(antecipacao) / 100.0;
    }
  } else if (v.situacao == "20" && Cents(pago) > 0 && due - Cents(desc) != Cents(pago)) {
    add("VrBoleto_Inv");
  }

  // Only an accepted row takes the payable, so a refused one does not block a later row.
  v.settles = paid && v.accepted();
  if (v.settles) settledInFile_.insert(v.key);
  return v;
}

}  // namespace srv
