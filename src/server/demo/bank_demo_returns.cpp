/*
 * Builds sample return files that pay the demo's open payables, one text for each entry of Banks()
 * that has any. ListDemoPayables supplies the payables, BankDemoReturns picks those whose company
 * and CNAB code match the entry, Plan decides what was paid on each, and the entry's write
 * function turns the plan into lines in that bank's format. WriteBankDemoReturns saves the texts
 * to disk. The database is only read, so a second call covers the same payables while its rows
 * stay unchanged.
 */
#include "server/demo/bank_demo_returns.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <stdexcept>

#include "layouts/cnab240/bradesco_multipag_layout.h"
#include "layouts/cnab240/banrisul_layout.h"
#include "layouts/cnab240/brasil_layout.h"
#include "layouts/cnab240/caixa_layout.h"
#include "layouts/cnab240/hsbc_266_layout.h"
#include "layouts/cnab240/hsbc_layout.h"
#include "layouts/cnab240/nossa_caixa_layout.h"
#include "layouts/cnab240/itau_layout.h"
#include "layouts/cnab240/itau_risco_layout.h"
#include "layouts/cnab240/santander_layout.h"
#include "layouts/cnab240/sicoob_layout.h"
#include "platform/text.h"
#include "server/db/sql.h"
#include "server/demo/demo_data.h"
#include "tools/banestes_writer.h"
#include "tools/cnab240_writer.h"
#include "tools/mercantil_rural_writer.h"
#include "tools/safra_writer.h"

namespace srv::demo {

namespace {

using Payments = std::span<const tools::ReturnPayment>;

struct Account {
  std::string bank, inscription, agency, account;
};

// One return to produce: the output name, the company and bank that select its payables, and the
// writer that formats them. The company is part of the choice because banks such as 341 occur once
// for company 01 and once for 02, each with another layout.
struct BankFile {
  const char* file;
  const char* empresa;
  const char* bank;
  bool discount, surcharge;  // the records carry them
  std::function<std::vector<std::string>(const Account&, Payments)> write;
};

// A CNAB 240 bank: its segment table and the occurrence its reader takes as paid.
BankFile Cnab240(const char* file, const char* empresa, const char* bank, std::string_view segment,
                 layouts::RecordLayout layout, const char* paid, bool sixDigitAgency = false) {
  // The probe only answers which fields the segment has. A bank whose layout lacks VRDESCONTO or
  // VRACRESCIMO gets no discount or surcharge in Plan, since its records could not show why the
  // paid amount differs.
  const tools::RecordWriter probe(layout, std::size_t{0});
  return {file, empresa, bank, probe.Has("VRDESCONTO"), probe.Has("VRACRESCIMO"),
          [=](const Account& a, Payments payments) {
            // The lambda copies its captures, but segment is a string_view and stays tied to the
            // caller's text; Banks() passes literals, which last for the whole run.
            tools::Cnab240Batch b{a.bank, a.agency, a.account, sixDigitAgency, segment, layout, paid};
            return tools::Cnab240Return(b, a.inscription, plat::Date(), payments);
          }};
}

// Bradesco MultiPag, Itaú Risco and HSBC 266 are the readers of company 02, whose settings for those
// banks choose them; Itaú Risco reads a payment's situation on segment A only.
std::vector<BankFile> Banks() {
  return {
      Cnab240("itau-demo-pagamento.txt", "01", "341", "J", Cli_pag00205::layout::kSegmentJ, "00"),
      Cnab240("sicredi-demo-pagamento.txt", "01", "748", "J", Cli_pag00205::layout::kSegmentJ, "00"),
      Cnab240("santander-demo-pagamento.txt", "01", "033", "J", Cli_pag00211::layout::kSegmentJ, "00"),
      Cnab240("brasil-demo-pagamento.txt", "01", "001", "J", Cli_pag00212::layout::kSegmentJ, "00", true),
      Cnab240("bradesco-multipag-demo-pagamento.txt", "02", "237", "J", Cli_pag00221::layout::kSegmentJ, "00"),
      Cnab240("itau-risco-demo-pagamento.txt", "02", "341", "A", Cli_pag00222::layout::kSegmentA, "04"),
      Cnab240("sicoob-demo-pagamento.txt", "01", "756", "J", Cli_pag00219::layout::kSegmentJ, "00"),
      // Caixa and Banrisul find each payable by its bar code on the server.
      Cnab240("caixa-demo-pagamento.txt", "01", "104", "J", Cli_pag00217::layout::kSegmentJ, "00"),
      Cnab240("banrisul-demo-pagamento.txt", "01", "041", "J", Cli_pag00218::layout::kSegmentJ, "00"),
      Cnab240("hsbc-demo-pagamento.txt", "01", "399", "J", Cli_pag00208::layout::kSegmentJ, "00"),
      Cnab240("hsbc-266-demo-pagamento.txt", "02", "399", "J", Cli_pag00220::layout::kSegmentJ, "00"),
      Cnab240("nossa-caixa-demo-pagamento.txt", "01", "151", "A", Cli_pag00207::layout::kSegmentA, "03"),
      {"safra-demo-pagamento.txt", "01", "422", true, true,
       [](const Account& a, Payments p) { return tools::SafraReturn({a.inscription, a.agency, a.account}, p); }},
      {"mercantil-demo-pagamento.txt", "01", "389", false, false,
       [](const Account& a, Payments p) { return tools::MercantilRuralReturn("389", a.agency, a.account, p); }},
      {"rural-demo-pagamento.txt", "01", "453", false, false,
       [](const Account& a, Payments p) { return tools::MercantilRuralReturn("453", a.agency, a.account, p); }},
      {"rural-749-demo-pagamento.txt", "01", "749", false, false,
       [](const Account& a, Payments p) { return tools::MercantilRuralReturn("749", a.agency, a.account, p); }},
      {"banestes-demo-pagamento.txt", "01", "021", true, false,
       [](const Account& a, Payments p) { return tools::BanestesReturn(a.inscription, a.account, p); }},
      // BankBoston is missing: its reader reads a settled detail's amounts but never as
      // paid, and a paid one without amounts, which the server cannot settle.
  };
}

// Some paid late with a surcharge, some with a discount, where the bank's records carry them.
std::vector<tools::ReturnPayment> Plan(const std::vector<DemoPayable>& payables, const BankFile& bank) {
  std::vector<tools::ReturnPayment> out;
  for (const DemoPayable& p : payables) {
    tools::ReturnPayment pay;
    pay.branch = p.filial;
    pay.document = p.documento;
    pay.nossoNumero = plat::Right(p.documento, 9);
    pay.dueDate = p.vencimento;
    pay.payDate = plat::Date();
    // Amounts are whole cents from here on, rounded first so that a double just under a cent does
    // not lose it.
    const long long valor = std::llround(p.valor * 100);
    // The position in the plan picks the case: 0, 4, 8 get the surcharge, 1, 5, 9 the discount.
    // For 123.45, 12345 / 50 adds 246 and 12591 is paid; 12345 / 20 takes off 617 and 11728 is
    // paid. Integer division drops fractions of a cent.
    if (bank.surcharge && out.size() % 4 == 0) pay.surchargeCents = valor / 50;  // 2 %
    if (bank.discount && out.size() % 4 == 1) pay.discountCents = valor / 20;    // 5 %
    pay.paidCents = valor + pay.surchargeCents - pay.discountCents;
    pay.barCode = p.codBarras;
    pay.companyReference = p.refEmpresa;
    pay.documentCents = valor;
    out.push_back(pay);
  }
  return out;
}

// An unknown company gives an empty text instead of an error.
std::string Inscription(db::Database& db, const std::string& empresa) {
  auto r = db::Select(db.session(), "SELECT NRINSJUREMPR FROM EMPRESA WHERE CDEMPRESA = :e", {db::P("e", empresa)});
  return r.empty() ? std::string() : r.Str(0, "NRINSJUREMPR");
}

}  // namespace

std::vector<BankDemoReturn> BankDemoReturns(db::Database& db) {
  const std::vector<DemoPayable> all = ListDemoPayables(db);
  std::vector<BankDemoReturn> out;
  for (const BankFile& bank : Banks()) {
    // cdBancCnab belongs to the bank of the paying account, which need not be the bank stored on
    // the payable itself.
    std::vector<DemoPayable> mine;
    for (const DemoPayable& p : all)
      if (p.empresa == bank.empresa && p.cdBancCnab == bank.bank) mine.push_back(p);
    // Also guarantees that mine[0] below exists.
    if (mine.empty()) continue;
    // The demo gives a company one account a bank: its payables share it.
    const Account account{bank.bank, Inscription(db, bank.empresa), mine[0].agencia, mine[0].conta};
    std::string text;
    for (const std::string& line : bank.write(account, Plan(mine, bank))) text += line + "\r\n";
    out.push_back({bank.file, bank.empresa, bank.bank, static_cast<int>(mine.size()), std::move(text)});
  }
  return out;
}

std::vector<std::string> WriteBankDemoReturns(db::Database& db, const std::string& directory) {
  std::vector<std::string> paths;
  for (const BankDemoReturn& r : BankDemoReturns(db)) {
    auto path = (std::filesystem::path(directory) / r.file).string();
    // Binary mode because the text already holds CR LF, which text mode on Windows would turn into
    // CR CR LF. An earlier file of the same name is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << r.text;
    // An open that failed, say because the folder does not exist, is caught here too; files of
    // earlier banks stay on disk.
    if (!out) throw std::runtime_error("não foi possível gravar " + path);
    paths.push_back(path);
  }
  return paths;
}

}  // namespace srv::demo
