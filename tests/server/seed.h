#pragma once
// A small accounts-payable world for the method tests, and builders of the packets the
// import dialog sends.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/db/database.h"

namespace srvtest {

// Company "01" (branch "0001", account "001" at Bradesco 237, agency 1234, account 12345-6)
// and company "02" (branch "0002"); operators "ANA" (company 01) and "BETO" (company 02);
// supplier "F1"; settlement type "01"; adjustment types "AC" (+), "JU" (+), "MU" (+), "DE" (-),
// "AA" (-); parameters with all of them (interest JU, fine MU, surcharge AC); remittance "0000000001" of company 01.
// Payables of branch 0001, net 100.00 each, documents "0000000001".."0000000009";
// document 9 has no remittance; payable "0002"/"0000000050" belongs to company 02.
void Seed(srv::db::Database& db);

struct RetRow {
  RetRow(std::string linha_, std::string filial_, std::string doc_, std::string situ_ = "90", double pago_ = 100.0,
         double acre_ = 0, double desc_ = 0, std::string ocorr_ = "00", std::string conta_ = "",
         std::string agencia_ = "")
      : linha(std::move(linha_)), filial(std::move(filial_)), doc(std::move(doc_)), situ(std::move(situ_)),
        pago(pago_), acre(acre_), desc(desc_), ocorr(std::move(ocorr_)), conta(std::move(conta_)),
        agencia(std::move(agencia_)) {}
  std::string linha;        // line number; aligned to 10
  std::string filial, doc;  // empty doc: a row that is no payable (BOLETO null)
  std::string situ;
  double pago, acre, desc;
  std::string ocorr;
  std::string conta, agencia;
  double dtPag = 45000;
  std::string nossoNumero;  // the bank's number of the payment; empty: none
};

nlohmann::json RetornoPacket(const std::vector<RetRow>& rows);
nlohmann::json MsgPacket();  // the server keys of the import dialog's table
nlohmann::json DadosPacket(const std::string& empresa, const std::string& operador, const std::string& banco = "237");
// The payload of a wrapped result; fails the test on an error.
nlohmann::json Ok(const nlohmann::json& wrapped);
// Sets the SITUACAO column the way the validation answered.
nlohmann::json Validated(const nlohmann::json& validaResult);

long long Count(srv::db::Database& db, const std::string& sqlCount);

}  // namespace srvtest
