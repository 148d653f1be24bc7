// The amounts of a settling row are the server's to judge: validation and import check them
// against the payable, whatever the client's packet says.
#include <cstdio>
#include <iterator>

#include <gtest/gtest.h>

#include "http_fixture.h"
#include "return_fixture.h"
#include "seed.h"
#include "server/db/sql.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"

using namespace srvtest;
using srv::Packet;
using Args = std::vector<nlohmann::json>;

namespace {

class Settling : public ReturnFixture {};

// Two fixed decimals let booked amounts be compared as text: 2.5 becomes 2.50.
std::string Amount(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

TEST_P(Settling, AmountsOfEverySettlingRowAreCheckedAgainstThePayable) {
  // An empty sterro means the row is accepted, and ajustes and vrDesconto are looked at in that
  // case alone. The discount is the one the settlement records, 2.00 where 3.00 was declared but
  // 2.00 kept.
  struct Case {
    const char* what;
    const char* situ;
    double pago, acre, desc;
    const char* sterro;   // "" when accepted
    const char* ajustes;  // booked when accepted
    double vrDesconto;
  } cases[] = {
      {"paid in full", "90", 100.00, 0, 0, "", "", 0},
      {"paid with the declared discount and surcharge", "90", 99.50, 2.50, 3.00, "", "AC=2.50;DE=3.00;", 3.00},
      {"paid a cent short", "90", 99.99, 0, 0, "VrBolDifVrBx", "", 0},
      {"paid nothing", "90", 0, 0, 0, "VrBolDifVrBx", "", 0},
      {"a negative surcharge that makes a cent look right", "90", 0.01, -99.99, 0, "VRACRE_INV", "", 0},
      {"a negative discount", "90", 101.00, 0, -1.00, "VRDESC_INV", "", 0},
      {"in advance with the discount the bank declared", "30", 97.00, 0, 3.00, "", "AA=3.00;", 3.00},
      {"in advance keeping less than declared", "30", 98.00, 0, 3.00, "", "AA=2.00;", 2.00},
      {"in advance keeping more than declared", "30", 96.00, 0, 3.00, "VrBolDifVrBx", "", 0},
      {"in advance with no discount declared", "30", 97.00, 0, 0, "VrBolDifVrBx", "", 0},
      {"in advance paying more than due", "30", 100.01, 0, 0, "VrBolDifVrBx", "", 0},
      {"in advance in full with a surcharge", "30", 101.00, 1.00, 0, "", "AC=1.00;", 0},
  };
  // A payable of 100.00 for each case, as document 1 is.
  for (int d = 10; d < 10 + static_cast<int>(std::size(cases)); ++d)
    srv::db::Exec(db().session(),
                  "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL,"
                  " VRFINALBPAG, CDREDUCONT, CDBANCO, CDTPBAIXAPAG, NRREMESSA, IDTPBOLPAG) SELECT CDFILIAL, :d,"
                  " CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL, VRFINALBPAG, CDREDUCONT, CDBANCO, CDTPBAIXAPAG,"
                  " NRREMESSA, IDTPBOLPAG FROM BOLETPAGAR WHERE NRLANBOLPAG = '0000000001'",
                  {srv::db::P("d", "00000000" + std::to_string(d))});
  // Counts in step with the inserts above: raised before use, it gives the first case document 10
  // and the twelfth document 21. The eight zeros in front make ten digits as long as the number
  // has two.
  int doc = 9;
  for (const auto& c : cases) {
    // The packet gets the short number and the queries the full one, because SQL compares the
    // stored text.
    const std::string nr = std::to_string(++doc);
    const std::string key = "00000000" + nr;
    Packet v = Packet::Parse(Validate({{"1", "0001", nr, c.situ, c.pago, c.acre, c.desc}}), 10);
    EXPECT_EQ(v.Str(0, "STERRO"), c.sterro) << c.what;
    // The first character of an empty string is zero, so *c.sterro is false exactly for the
    // accepted cases.
    EXPECT_EQ(v.Str(0, "SITUACAO"), *c.sterro ? "N" : "S") << c.what;
    if (*c.sterro) continue;
    // The import gets the packet as the validation answered it, including the verdict in SITUACAO.
    // ASSERT stops here because the queries below need a settlement to read.
    ASSERT_EQ(Ok(ImportRows(v.ToJson()))["baixados"], 1) << c.what;
    // Sorting by type fixes the order of the joined text, with AC before DE.
    auto a = srv::db::Select(db().session(),
                             "SELECT CDTPAJUSTE, VRAJUSTE FROM AJUSTEBOLPAG WHERE NRLANBOLPAG = :d ORDER BY CDTPAJUSTE",
                             {srv::db::P("d", key)});
    std::string ajustes;
    for (std::size_t r = 0; r < a.size(); ++r) ajustes += a.Str(r, "CDTPAJUSTE") + "=" + Amount(a.Num(r, "VRAJUSTE")) + ";";
    EXPECT_EQ(ajustes, c.ajustes) << c.what;
    auto b = srv::db::Select(db().session(), "SELECT VRPAGO, VRDESCONTO FROM BAIXAPAG WHERE NRLANBOLPAG = :d",
                             {srv::db::P("d", key)});
    EXPECT_DOUBLE_EQ(b.Num(0, "VRPAGO"), c.pago) << c.what;
    EXPECT_DOUBLE_EQ(b.Num(0, "VRDESCONTO"), c.vrDesconto) << c.what;
  }
}

TEST_P(Settling, ARowForgedAfterValidationIsRefusedByTheImportForWhatItIs) {
  // Validated honestly, then the packet's amount cut to a cent with the row still accepted.
  Packet v = Packet::Parse(Validate({{"1", "0001", "1"}, {"2", "0001", "2"}}), 10);
  ASSERT_EQ(v.Str(1, "SITUACAO"), "S");
  // Situation 30 allows paying less, but no discount is declared, so keeping 99.99 of 100.00 is
  // too much. SITUACAO is left at S, which means that the import has to judge the amounts again.
  v.SetStr(1, "IDSITUCNABP", "30");
  v.Set(1, "VRPAGO", 0.01);
  auto res = ImportRows(v.ToJson());
  ASSERT_FALSE(res["ok"].get<bool>());
  EXPECT_EQ(res["error"]["code"], "VrBolDifVrBx");
  EXPECT_EQ(res["error"]["message"],
            "Importação recusada. Linha 2: Valor nominal do boleto mais acréscimos e descontos difere do valor pago");
  EXPECT_EQ(Baixas(), 0);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 0);
}

INSTANTIATE_DB_TEST(Settling);

// The operator's case, over the wire: a payable of 574.38 "paid in advance" with 0.01.
class SettlingHttp : public HttpFixture {};

TEST_P(SettlingHttp, AnAdvancePaymentOfOneCentSettlesNothing) {
  // With 574.38 due and 0.01 paid, the bank would have kept 574.37 without declaring a discount.
  srv::db::Exec(db().session(),
                "UPDATE BOLETPAGAR SET VRNOMINAL = 574.38, VRFINALBPAG = 574.38 WHERE NRLANBOLPAG = '0000000001'");
  auto ana = Connect("ANA", "senha-da-ana");
  // The second packet has no rows but is still a complete record set.
  Args valida{"01", "237", RetornoPacket({{"1", "0001", "1", "30", 0.01}}), RetornoPacket({}), MsgPacket()};
  auto v = ana->Call("ValidaArqCNAB", valida);
  ASSERT_TRUE(v["ok"].get<bool>()) << v.dump();
  Packet rows = Packet::Parse(v["result"][0], 10);
  EXPECT_EQ(rows.Str(0, "SITUACAO"), "N");
  EXPECT_EQ(rows.Str(0, "STERRO"), "VrBolDifVrBx");

  // The client insists: the row marked accepted all the same.
  rows.SetStr(0, "SITUACAO", "S");
  // The occurrences go back just as the validation gave them, so the forced SITUACAO is the one
  // thing changed.
  Args importa{rows.ToJson(), v["result"][1], DadosPacket("01", "ANA"), MsgPacket()};
  auto imp = ana->Call("ImportaCNAB", importa);
  EXPECT_FALSE(imp["ok"].get<bool>());
  EXPECT_EQ(ErrorCode(imp), "VrBolDifVrBx");
  // No adjustment may remain either, as the missing 574.37 could otherwise have been booked as a
  // discount.
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BAIXAPAG"), 0);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM AJUSTEBOLPAG"), 0);
}

INSTANTIATE_DB_TEST(SettlingHttp);

}  // namespace
