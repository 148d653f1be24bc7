#pragma once
// What the methods need to know of the payables a return names, read in batches.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/db/database.h"

namespace srv {

struct PayableKey {
  std::string filial;  // 4 characters
  std::string doc;     // 10 characters, zero-filled
  auto operator<=>(const PayableKey&) const = default;
};

// The key as stored: branch right-aligned to 4, document number to 10 (Ajusta).
PayableKey NormalizeKey(const std::string& cdFilial, const std::string& nrLanBolPag);

struct PayableInfo {
  std::string empresa, fornecedor, razaoSocial, tpBaixa, reduCont, tpBol, situacao, remessa;
  double nominal = 0, liquido = 0;
  std::string contaBanco, contaAgencia, contaNumero;  // the debited account
  std::string remessaBancoCnab;                       // CNAB code of the remittance's bank
  // The live settlement, if any.
  bool baixado = false;
  std::string baixaFilial, baixaNumero, baixaCnab;
  double baixaDtPagamento = 0, baixaVrPago = 0;
  std::set<std::string> ajustes;  // adjustment types registered on the payable
};

using PayableMap = std::map<PayableKey, PayableInfo>;

PayableMap LoadPayables(db::Database& db, const std::vector<PayableKey>& keys);

struct ParamPag {
  std::string ajMora, ajMulta, ajAcre, ajDesc, ajAntAuto, tpBxAntAuto, tpCredEstorno;
  // The type a row's surcharge is recorded under. A return gives one surcharge amount,
  // interest and fine together: the surcharge type, else interest, else fine; empty when
  // none is named.
  const std::string& SurchargeType() const;
};
ParamPag LoadParamPag(db::Database& db);

inline long long Cents(double v) { return static_cast<long long>(v * 100.0 + (v < 0 ? -0.5 : 0.5)); }

}  // namespace srv
