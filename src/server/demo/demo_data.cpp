/*
 * Fills a database with a small invented business and reads back the payables still open. InitDemo
 * writes nothing when company 01 exists; otherwise it inserts, in one transaction, companies,
 * branches, lookup types, suppliers and operators, then for each bank an account, its settings, a
 * remittance and payables. Amounts, due dates, suppliers and bar codes are computed from running
 * document numbers, so the same options give the same payables, shifted to today's date.
 * ListDemoPayables joins account, bank and remittance, so the codes InitDemo writes must agree
 * between those tables.
 */
#include "server/demo/demo_data.h"

#include <algorithm>
#include <cmath>

#include "platform/datetime.h"
#include "platform/text.h"
#include "server/db/sql.h"

namespace srv::demo {

namespace {

using db::P;

// The banks of the readers and the layout settings the dispatch reads.
struct DemoBank {
  const char* code;
  const char* layout;    // IDLAYOUTCNAB
  const char* standard;  // IDPADRCNABPAG
};
// The order matters: the position gives the account and remittance number, so 237 is 1 and 756 is
// 16, and the first three also get an unanswered remittance. The payable loop picks from this
// table modulo 16, its present length, so that number has to change with the table.
const DemoBank kBanks[] = {
    {"237", "500", "1"}, {"341", "240", "1"}, {"422", "400", ""}, {"151", "240", ""}, {"033", "240", ""},
    {"479", "400", ""},  {"001", "240", ""},  {"399", "240", ""}, {"104", "240", ""}, {"041", "240", ""},
    {"021", "400", ""},  {"389", "400", ""},  {"453", "400", ""}, {"749", "400", ""}, {"748", "240", ""},
    {"756", "240", ""},
};

// Payables pick a row by document number modulo 10, so the table needs at least ten rows; document
// 9011 takes index 1, supplier 00002.
const char* kSuppliers[][4] = {
    {"00001", "Papelaria Central Ltda", "Papelaria Central", "12345678000195"},
    {"00002", "Transportes Rápidos Ltda", "Rápidos", "23456789000106"},
    {"00003", "Companhia de Energia do Estado", "Energia", "34567890000117"},
    {"00004", "Telefonia Brasil S.A.", "TeleBrasil", "45678901000128"},
    {"00005", "Distribuidora de Alimentos Sul Ltda", "Alimentos Sul", "56789012000139"},
    {"00006", "Informática & Redes ME", "InfoRedes", "67890123000140"},
    {"00007", "Limpeza Total Serviços Ltda", "Limpeza Total", "78901234000151"},
    {"00008", "Gráfica Progresso Ltda", "Gráfica Progresso", "89012345000162"},
    {"00009", "Auto Peças Rodovia Ltda", "Rodovia Peças", "90123456000173"},
    {"00010", "Contabilidade Exata S/S", "Exata", "01234567000184"},
};

// An older remittance of company 01 that its bank never answered: the demo returns answer
// each bank's latest remittance only, so these payables stay "sem retorno".
void AddUnansweredRemittance(soci::session& s, const char* banco, const std::string& reduCont, int account,
                             double today) {
  // Numbers 91 to 93 stay apart from company 01's regular remittances, 1 to 16. The date is older
  // too: account 1 gives today - 8 against today - 3, which is what makes ListDemoPayables leave
  // these payables out.
  const std::string remessa = plat::Ajusta(std::to_string(90 + account), 10);
  db::Exec(s, "INSERT INTO REMESSA VALUES ('01', :n, :b, :r, :d, :a)",
           {P("n", remessa), P("b", banco), P("r", reduCont), P("d", today - 7 - account),
            P("a", std::string("REMANT") + banco + ".TXT")});
  for (int i = 1; i <= 2; ++i) {
    // Accounts 1 to 3 give documents 9011 to 9032. They stay clear of the regular run, which
    // counts from 1 to 16 times payablesPerBank, as long as that product is below 9011.
    const int doc = 9000 + account * 10 + i;
    const double valor = plat::RoundDec(310.0 + std::fmod(doc * 97.13, 2500.0), 2);
    db::Exec(s,
             "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
             " VRFINALBPAG, CDREDUCONT, CDBANCO, NRCODBARRA, CDTPBAIXAPAG, NRREMESSA, NRREFEMPR, IDTPBOLPAG)"
             " VALUES ('0001', :d, '01', :fo, :v, :vn, :vf, :r, :bb, :cb, '07', :re, :ref, 'B')",
             {P("d", plat::Ajusta(std::to_string(doc), 10)), P("fo", kSuppliers[doc % 10][0]), P("v", today - account),
              P("vn", valor), P("vf", valor), P("r", reduCont), P("bb", banco),
              P("cb", std::string(banco) + "9" + plat::Ajusta(std::to_string(doc * 7919), 40)), P("re", remessa),
              P("ref", plat::Ajusta(std::to_string(doc), 6) + "DEMO")});
  }
}

}  // namespace

DemoResult InitDemo(db::Database& db, const DemoOptions& options) {
  DemoResult out;
  auto& s = db.session();
  // Company 01 marks a database that is already filled, so a second call returns before it writes
  // anything or makes a password.
  if (!db::Select(s, "SELECT 1 AS OK FROM EMPRESA WHERE CDEMPRESA = '01'").empty()) return out;

  // The result carries the plain password back to the caller, who could not learn a generated one
  // otherwise: the tables get only hashes.
  out.password = options.password.empty() ? auth::RandomPassword() : options.password;
  const double today = plat::Date();
  db::WriteTransaction tx(db);

  // Inserts without a column list depend on the number and order of the table's columns, so a
  // schema step that adds a column to such a table needs a matching change here.
  db::Exec(s, "INSERT INTO EMPRESA VALUES ('01', 'Comercial Exemplo Ltda', '11222333000181')");
  db::Exec(s, "INSERT INTO EMPRESA VALUES ('02', 'Indústria Modelo S.A.', '44555666000102')");
  db::Exec(s, "INSERT INTO FILIAL VALUES ('0001', '01', 'Matriz São Paulo', '11222333000181', :d)", {P("d", today)});
  db::Exec(s, "INSERT INTO FILIAL VALUES ('0002', '01', 'Filial Campinas', '11222333000262', :d)", {P("d", today)});
  db::Exec(s, "INSERT INTO FILIAL VALUES ('0101', '02', 'Fábrica Joinville', '44555666000102', :d)", {P("d", today)});

  const char* tipos[][2] = {{"01", "Cheque Automático"}, {"02", "Cheque Manual"},          {"03", "Doc. (CNAB)"},
                            {"04", "Dinheiro"},          {"05", "Débito Automático"},      {"06", "Crédito em Conta (CNAB)"},
                            {"07", "Boleto Bancário (CNAB)"}, {"08", "Antecipação Automática"}};
  for (auto& t : tipos)
    db::Exec(s, "INSERT INTO TIPOBAIXAPAG VALUES (:c, :n, 'S', 0)", {P("c", t[0]), P("n", t[1])});
  db::Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('01', 'Juros de mora', '+')");
  db::Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('02', 'Multa', '+')");
  db::Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('03', 'Acréscimo bancário', '+')");
  db::Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('04', 'Desconto', '-')");
  db::Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('0005', 'Desconto por antecipação', '-')");
  db::Exec(s, "INSERT INTO TIPOCREDBANC VALUES ('0001', 'Estorno de pagamento CNAB')");
  // These values repeat codes inserted above, such as 0005 in TIPOAJUSTE, 08 in TIPOBAIXAPAG and
  // 0001 in TIPOCREDBANC, so they change together.
  db::Exec(s, "INSERT INTO PARAMPAG VALUES (1, '01', '02', '03', '04', '0005', '08', '0001')");

  for (auto& f : kSuppliers)
    db::Exec(s, "INSERT INTO FORNECEDOR VALUES (:c, :r, :f, 'J', :i)", {P("c", f[0]), P("r", f[1]), P("f", f[2]), P("i", f[3])});

  out.operators = {"DEMO", "FINANCEIRO"};
  // Both operators get the same password, hashed by separate calls; DEMO is linked to both
  // companies, FINANCEIRO to 02 only.
  db::Exec(s, "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR, DSHASHSENHA) VALUES ('DEMO', 'Operador de Demonstração', :h)",
           {P("h", auth::HashPassword(out.password, options.cost))});
  db::Exec(s, "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR, DSHASHSENHA) VALUES ('FINANCEIRO', 'Financeiro Indústria', :h)",
           {P("h", auth::HashPassword(out.password, options.cost))});
  db::Exec(s, "INSERT INTO OPEREMPR VALUES ('DEMO', '01')");
  db::Exec(s, "INSERT INTO OPEREMPR VALUES ('DEMO', '02')");
  db::Exec(s, "INSERT INTO OPEREMPR VALUES ('FINANCEIRO', '02')");

  // Company 02: its own accounts, remittances and payables at three of the banks, on the
  // banks' other standard (Bradesco MultiPag, Itaú's alternative CNAB 240, HSBC's 266).
  const DemoBank kBanks02[] = {{"237", "240", "2"}, {"341", "240", "2"}, {"399", "266", ""}};
  // Starting at 100 and 5000 keeps these numbers apart from company 01's accounts, 1 to 16. An
  // account number must be unique across companies, because ListDemoPayables joins CONTCORR on
  // CDREDUCONT alone and a repeat would list a payable twice.
  int account02 = 100, doc02 = 5000;
  for (const auto& b : kBanks02) {
    ++account02;
    const std::string reduCont = plat::Ajusta(std::to_string(account02), 3);
    db::Exec(s, "INSERT INTO CONTCORR VALUES (:r, '02', :b, :a, :c, :n)",
             {P("r", reduCont), P("b", b.code), P("a", plat::Ajusta(std::to_string(3000 + account02), 4)),
              P("c", plat::Ajusta(std::to_string(70000 + account02 * 17), 11)),
              P("n", std::string("Conta fornecedores ") + b.code)});
    db::Exec(s, "INSERT INTO EMPRBANC VALUES ('02', :b, :l, :p)", {P("b", b.code), P("l", b.layout), db::PText("p", b.standard)});
    const std::string remessa = plat::Ajusta(std::to_string(account02), 10);
    db::Exec(s, "INSERT INTO REMESSA VALUES ('02', :n, :b, :r, :d, :a)",
             {P("n", remessa), P("b", b.code), P("r", reduCont), P("d", today - 2),
              P("a", std::string("REMIND") + b.code + ".TXT")});
    // Half of payablesPerBank rounded down, but at least one: 5 gives 2, while 1 or 0 gives 1.
    // Company 01's loop has no such floor.
    for (int i = 0; i < std::max(1, options.payablesPerBank / 2); ++i) {
      ++doc02;
      const double valor = plat::RoundDec(420.0 + std::fmod(doc02 * 211.37, 9000.0), 2);
      db::Exec(s,
               "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
               " VRFINALBPAG, CDREDUCONT, CDBANCO, NRCODBARRA, CDTPBAIXAPAG, NRREMESSA, NRREFEMPR, IDTPBOLPAG)"
               " VALUES ('0101', :d, '02', :fo, :v, :vn, :vf, :r, :bb, :cb, '07', :re, :ref, 'B')",
               {P("d", plat::Ajusta(std::to_string(doc02), 10)), P("fo", kSuppliers[doc02 % 10][0]),
                P("v", today + (doc02 % 15) - 3), P("vn", valor), P("vf", valor), P("r", reduCont), P("bb", b.code),
                P("cb", std::string(b.code) + "9" + plat::Ajusta(std::to_string(doc02 * 7919), 40)), P("re", remessa),
                P("ref", plat::Ajusta(std::to_string(doc02), 6) + "IND")});
    }
  }

  int account = 0, doc = 0;
  for (const auto& b : kBanks) {
    ++account;
    const std::string reduCont = plat::Ajusta(std::to_string(account), 3);
    const std::string agencia = plat::Ajusta(std::to_string(1000 + account * 7), 4);
    const std::string conta = plat::Ajusta(std::to_string(10000 + account * 131), 11);
    // A bank the reference data does not know is added with its CNAB code.
    db::Exec(s, "INSERT INTO BANCO (CDBANCO, NMBANCO, CDBANCCNAB) VALUES (:c, :n, :c2) ON CONFLICT (CDBANCO) DO NOTHING",
             {P("c", b.code), P("n", std::string("Banco ") + b.code), P("c2", b.code)});
    db::Exec(s, "INSERT INTO CONTCORR VALUES (:r, '01', :b, :a, :c, :n)",
             {P("r", reduCont), P("b", b.code), P("a", agencia), P("c", conta), P("n", std::string("Conta pagamentos ") + b.code)});
    db::Exec(s, "INSERT INTO EMPRBANC VALUES ('01', :b, :l, :p)", {P("b", b.code), P("l", b.layout), db::PText("p", b.standard)});
    const std::string remessa = plat::Ajusta(std::to_string(account), 10);
    db::Exec(s, "INSERT INTO REMESSA VALUES ('01', :n, :b, :r, :d, :a)",
             {P("n", remessa), P("b", b.code), P("r", reduCont), P("d", today - 3),
              P("a", std::string("REM") + b.code + ".TXT")});
    for (int i = 0; i < options.payablesPerBank; ++i) {
      ++doc;
      const std::string nr = plat::Ajusta(std::to_string(doc), 10);
      // Amounts run from 150 to just under 4950: document 1 gives 523.17, and document 13 wraps
      // round, 4851.21 leaving 51.21, to 201.21.
      const double valor = plat::RoundDec(150.0 + std::fmod(doc * 373.17, 4800.0), 2);
      const char* filial = doc % 3 == 0 ? "0002" : "0001";
      const std::string barra = std::string(b.code) + "9" + plat::Ajusta(std::to_string(doc * 7919), 40);
      // Due dates spread from today - 5 to today + 14, so some are overdue. The payable's own
      // CDBANCO comes from another position in kBanks, document 1 giving index 5, bank 479, and so
      // can differ from the bank of its paying account; ListDemoPayables goes by the account.
      db::Exec(s,
               "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
               " VRFINALBPAG, CDREDUCONT, CDBANCO, NRCODBARRA, CDTPBAIXAPAG, NRREMESSA, NRREFEMPR, IDTPBOLPAG)"
               " VALUES (:f, :d, '01', :fo, :v, :vn, :vf, :r, :bb, :cb, '07', :re, :ref, 'B')",
               {P("f", filial), P("d", nr), P("fo", kSuppliers[doc % 10][0]), P("v", today + (doc % 20) - 5),
                P("vn", valor), P("vf", valor), P("r", reduCont), P("bb", kBanks[(doc * 5) % 16].code),
                P("cb", barra), P("re", remessa), P("ref", plat::Ajusta(std::to_string(doc), 6) + "DEMO")});
    }
    if (account <= 3) AddUnansweredRemittance(s, b.code, reduCont, account, today);
  }
  tx.Commit();
  // Set after the commit, so true means the whole data set is stored.
  out.created = true;
  return out;
}

std::vector<DemoPayable> ListDemoPayables(db::Database& db) {
  // A payable is open when it has no settlement with IDESTORNADA 'N', so one whose settlements
  // were all reversed is listed again. The second NOT EXISTS keeps the latest remittance for each
  // company and bank; on equal dates both stay, since the comparison is strict. The sort also
  // fixes which payables get a surcharge or discount in the demo returns, as that goes by
  // position.
  auto r = db::Select(db.session(),
                      "SELECT B.CDEMPRESA, B.CDFILIAL, B.NRLANBOLPAG, C.CDBANCO, K.CDBANCCNAB, C.CDAGENCIA, C.CDCONTCORR,"
                      " B.NRCODBARRA, B.NRREFEMPR, B.CDFORNECED, B.DTVENBOLPAG, B.VRFINALBPAG"
                      " FROM BOLETPAGAR B JOIN CONTCORR C ON C.CDREDUCONT = B.CDREDUCONT"
                      " JOIN BANCO K ON K.CDBANCO = C.CDBANCO"
                      " JOIN REMESSA R ON R.CDEMPRESA = B.CDEMPRESA AND R.NRREMESSA = B.NRREMESSA"
                      " WHERE NOT EXISTS (SELECT 1 FROM BAIXAPAG X WHERE X.CDFILIAL = B.CDFILIAL"
                      " AND X.NRLANBOLPAG = B.NRLANBOLPAG AND X.IDESTORNADA = 'N')"
                      " AND NOT EXISTS (SELECT 1 FROM REMESSA N WHERE N.CDEMPRESA = R.CDEMPRESA"
                      " AND N.CDBANCO = R.CDBANCO AND N.DTREMESSA > R.DTREMESSA)"
                      " ORDER BY C.CDBANCO, B.CDFILIAL, B.NRLANBOLPAG");
  std::vector<DemoPayable> out;
  // DemoPayable is filled by position, so this order must follow its fields; most values are text,
  // and a swap between them would still compile.
  for (std::size_t i = 0; i < r.size(); ++i)
    out.push_back({r.Str(i, "CDEMPRESA"), r.Str(i, "CDFILIAL"), r.Str(i, "NRLANBOLPAG"), r.Str(i, "CDBANCO"),
                   r.Str(i, "CDBANCCNAB"), r.Str(i, "CDAGENCIA"), r.Str(i, "CDCONTCORR"), r.Str(i, "NRCODBARRA"),
                   r.Str(i, "NRREFEMPR"), r.Str(i, "CDFORNECED"), r.Num(i, "DTVENBOLPAG"), r.Num(i, "VRFINALBPAG")});
  return out;
}

}  // namespace srv::demo
