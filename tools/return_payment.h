#pragma once
// One payment as a bank's return tells it, for the writers of the banks whose records
// carry the same facts at their own positions.
#include <string>

#include "platform/datetime.h"

namespace tools {

struct ReturnPayment {
  std::string branch = "0001";
  std::string document;     // 10 characters, the payable's number
  std::string nossoNumero;  // digits, the bank's number of the payment
  plat::TDateTime dueDate = 0, payDate = 0;
  long long paidCents = 0, discountCents = 0, surchargeCents = 0;
  // Banks that find the payable by its bar code (with the company's reference and the
  // document's amount) instead of the company's own keys.
  std::string barCode, companyReference;
  long long documentCents = 0;
};

// A date in the pattern the reader reads the field with ("ddmmyyyy", "yyyymmdd", "ddmmyy").
inline std::string DateText(plat::TDateTime date, std::string_view format) {
  return plat::FormatDateTime(format.empty() ? "ddmmyyyy" : format, date);
}

}  // namespace tools
