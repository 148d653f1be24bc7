#pragma once
// The server's judgement of one working-set row: which payable it names and whether it may
// be imported. ValidaArqCNAB reports it; ImportaCNAB runs it again inside its transaction.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "server/service/occurrences.h"
#include "server/service/packet.h"
#include "server/service/payables.h"

namespace srv {

struct Finding {
  std::string key;  // message key of cdsMsg
  std::vector<std::string> args;
};

// What an accepted settling row books, in the amounts the checks accepted.
struct Booking {
  double pago = 0, acrescimo = 0;
  double desconto = 0;     // the bank's discount of a payment, under the discount type
  double antecipacao = 0;  // the discount of a payment in advance, under its own type
};

struct RowVerdict {
  PayableKey key;
  std::string situacao;          // IDSITUCNABP of the row
  const PayableInfo* payable = nullptr;  // null: not found
  bool sameCompany = false;
  bool settles = false;          // accepted "90" or "30": a settlement follows
  Booking booking;               // with settles
  std::vector<Finding> findings;
  bool accepted() const { return payable && findings.empty() && validSituation; }
  bool validSituation = true;
};

bool IsPayableRow(const Packet& p, std::size_t row);  // BOLETO not blank
// The bank says it gave the money of the row's payment back (a reversal occurrence).
bool IsReversalRow(const Packet& p, std::size_t row, const OccurrenceBook& book);

class RowChecker {
 public:
  RowChecker(std::string empresa, std::string cdBanco, const ParamPag& params, const PayableMap& payables,
             const OccurrenceBook& book)
      : empresa_(std::move(empresa)), banco_(std::move(cdBanco)), params_(params), payables_(payables), book_(book) {}

  // Companies other than the return's whose payables the operator may know about; by
  // default none. A payable of a company it may not see is answered as not found, so that
  // the answer does not tell where it belongs.
  void SetVisibleCompanies(std::function<bool(const std::string&)> visible) { visible_ = std::move(visible); }

  // Rows are checked in file order: a payable that an earlier row of the same file
  // settles is not taken again.
  RowVerdict Check(const Packet& p, std::size_t row);

 private:
  std::string empresa_, banco_;
  const ParamPag& params_;
  const PayableMap& payables_;
  const OccurrenceBook& book_;
  std::set<PayableKey> settledInFile_;
  std::function<bool(const std::string&)> visible_;
};

// Digits of an agency or account without leading zeros; a trailing check digit on one
// side only still matches.
bool SameAccountNumber(const std::string& fromFile, const std::string& stored);

}  // namespace srv
