// A file is known again by what the client read of it: validating it again is a finding
// with the first import, importing it again needs the operator's word, and the same import
// request sent twice creates one return.
#include <thread>

#include <gtest/gtest.h>

#include "return_fixture.h"
#include "seed.h"
#include "server/db/sql.h"
#include "server/service/packet.h"
#include "server/service/retorno_cnab.h"

using namespace srvtest;
using srv::Packet;
using srv::RetornoCNAB;

namespace {

const std::string kHash = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
const std::string kOtherHash = "60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752";

// Left at its defaults, it stands for a client that sends neither hash, number nor date.
struct FileRead {
  std::string hash, sequencia;
  double data = 0;
};

nlohmann::json Field(const char* name, const char* kind, int size) {
  return {{"name", name}, {"kind", kind}, {"size", size}};
}

nlohmann::json ArquivoPacket(const FileRead& f) {
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields", {Field("DSHASHARQ", "string", 64), Field("NRSEQARQ", "string", 10), Field("DTARQUIVO", "datetime", 0)}},
          {"rows", {{f.hash, f.sequencia, f.data}}}};
}

// cdsDados with the file's columns, as the dialog sends it.
nlohmann::json DadosDoArquivo(const FileRead& f, const std::string& reimporta = "N") {
  // Starts from the ordinary data row and appends the file's columns. Values belong to fields by
  // position, so the four pushed to the row must keep the order of the four fields.
  nlohmann::json d = DadosPacket("01", "ANA");
  for (const auto& [name, kind, size] : {std::tuple{"DSHASHARQ", "string", 64}, {"NRSEQARQ", "string", 10},
                                         {"DTARQUIVO", "datetime", 0}, {"IDREIMPORTA", "string", 1}})
    d["fields"].push_back(Field(name, kind, size));
  d["rows"][0].push_back(f.hash);
  d["rows"][0].push_back(f.sequencia);
  d["rows"][0].push_back(f.data);
  d["rows"][0].push_back(reimporta);
  return d;
}

class Reimport : public ReturnFixture {
 protected:
  // [0] the validated working set, [1] the occurrences.
  nlohmann::json ValidateFile(const std::vector<RetRow>& rows, const FileRead& f) {
    // Ok unwraps the answer, so a refused validation does not pass for a result.
    return Ok(RetornoCNAB(db(), "ANA").ValidaArqCNAB("01", "237", RetornoPacket(rows), nullptr, MsgPacket(),
                                                     ArquivoPacket(f)));
  }
  // Returns the answer as it came, since some tests expect a refusal. The default "N" means the
  // operator has not confirmed a second import.
  nlohmann::json ImportFile(const nlohmann::json& validated, const FileRead& f, const std::string& reimporta = "N") {
    return RetornoCNAB(db(), "ANA").ImportaCNAB(validated, nullptr, DadosDoArquivo(f, reimporta), MsgPacket());
  }
  // The finding about the whole file, or "" when there is none.
  static std::string FileFinding(const nlohmann::json& validation) {
    Packet oc = Packet::Parse(validation.at(1), 100);
    for (std::size_t r = 0; r < oc.RowCount(); ++r)
      if (oc.Str(r, "CDERRCNABP") == "ARQ_JA_IMP") {
        // It concerns no single line of the file, so the line number must be empty.
        EXPECT_EQ(oc.Str(r, "CDLINHA"), "");
        return oc.Str(r, "DSERRCNABP");
      }
    return "";
  }
};

TEST_P(Reimport, AFileImportedBeforeIsAFindingNamingTheFirstImport) {
  const FileRead file{kHash, "000042", 45019};
  std::vector<RetRow> rows{{"1", "0001", "1"}, {"2", "0001", "2"}};
  auto first = ValidateFile(rows, file);
  EXPECT_EQ(FileFinding(first), "");
  ASSERT_EQ(Ok(ImportFile(first.at(0), file))["NRCNABPAG"], "0000000001");
  // The import stores what identifies the file with the return; later validations can only
  // recognise it by this.
  auto stored = srv::db::Select(db().session(), "SELECT DSHASHARQ, NRSEQARQ, DTARQUIVO, CDBANCO FROM CNABPAG");
  EXPECT_EQ(stored.Str(0, "DSHASHARQ"), kHash);
  EXPECT_EQ(stored.Str(0, "NRSEQARQ"), "000042");
  EXPECT_DOUBLE_EQ(stored.Num(0, "DTARQUIVO"), 45019);

  // The date is the day of the import, 45020, and not the file's own date 45019, which is
  // 03/04/2023.
  const std::string finding = "Arquivo já importado em 04/04/2023 por Ana Souza, retorno nº 1";
  // The hash alone is enough, in capitals or not. With another hash, the bank's number and the
  // date must both agree: 000042 with 45019 is found, 000042 with date 0 is not.
  struct Case {
    const char* what;
    FileRead file;
    const char* expected;
  } cases[] = {
      {"the same bytes", file, finding.c_str()},
      {"the hash in capitals", {"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"}, finding.c_str()},
      {"other bytes with the bank's number, no date", {kOtherHash, "000042", 0}, ""},
      {"other bytes with the bank's same number and date", {kOtherHash, "000042", 45019}, finding.c_str()},
      {"other bytes, a number of zeros", {kOtherHash, "000000", 45019}, ""},
      {"another file", {kOtherHash, "000043", 45019}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileFinding(ValidateFile(rows, c.file)), c.expected) << c.what;

  // The same file for another bank of the company is another file.
  auto otherBank = Ok(RetornoCNAB(db(), "ANA").ValidaArqCNAB("01", "341", RetornoPacket(rows), nullptr, MsgPacket(),
                                                             ArquivoPacket(file)));
  // The same hash, number and date under bank 341 give no finding.
  EXPECT_EQ(FileFinding(otherBank), "");
}

TEST_P(Reimport, ImportingItAgainNeedsTheConfirmationAndSettlesNothingTwice) {
  const FileRead file{kHash};
  // Document 3 paid short the first time: refused then, right after its payable is mended.
  std::vector<RetRow> rows{{"1", "0001", "1"}, {"2", "0001", "2"}, {"3", "0001", "3", "90", 90.0}};
  // Three rows but two settlements: document 3 comes with 90, less than its payable asks.
  ASSERT_EQ(Ok(ImportFile(ValidateFile(rows, file).at(0), file))["baixados"], 2);
  // The payable now asks for the 90 that the file brings, so the second import can settle it.
  srv::db::Exec(db().session(), "UPDATE BOLETPAGAR SET VRFINALBPAG = 90 WHERE NRLANBOLPAG = '0000000003'");

  auto again = ValidateFile(rows, file).at(0);
  // Sent with "N", the import is refused and changes nothing; the count below is still 2.
  auto refused = ImportFile(again, file);
  ASSERT_FALSE(refused["ok"].get<bool>());
  EXPECT_EQ(refused["error"]["code"], "ARQ_JA_IMP");
  EXPECT_EQ(refused["error"]["message"],
            "Arquivo já importado em 04/04/2023 por Ana Souza, retorno nº 1. A nova importação precisa ser confirmada.");
  EXPECT_EQ(Baixas(), 2);

  // "S" lets the same validated set through as return 2. Documents 1 and 2 are settled already, so
  // only document 3 is added: 1 new, 3 in all.
  auto confirmed = Ok(ImportFile(again, file, "S"));
  EXPECT_EQ(confirmed["NRCNABPAG"], "0000000002");
  EXPECT_EQ(confirmed["baixados"], 1);
  EXPECT_EQ(Baixas(), 3);
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM BAIXAPAG WHERE NRLANBOLPAG = '0000000001'"), 1);
  // The finding names the first import, not the latest.
  EXPECT_EQ(FileFinding(ValidateFile(rows, file)), "Arquivo já importado em 04/04/2023 por Ana Souza, retorno nº 1");
}

TEST_P(Reimport, TheSameImportRequestAgainIsAnsweredWithTheFirstReturn) {
  // With the file's hash (this client) and without it (a client of an earlier version).
  const FileRead files[] = {FileRead{kHash}, FileRead{}};
  for (int i = 0; i < 2; ++i) {
    const FileRead& file = files[i];
    // Each pass pays other documents, 1 and 2, then 3 and 4. The second pass thus has open
    // payables and is a different request from the first.
    const std::string a = std::to_string(2 * i + 1), b = std::to_string(2 * i + 2);
    auto validated = ValidateFile({{"1", "0001", a}, {"2", "0001", b}}, file).at(0);
    auto first = Ok(ImportFile(validated, file));
    // The same validated set and data as the call before it. That is a repeated request, answered
    // with the first return and "repetida", and not refused with ARQ_JA_IMP as a file validated
    // anew would be.
    auto again = Ok(ImportFile(validated, file));
    EXPECT_EQ(again["NRCNABPAG"], first["NRCNABPAG"]) << i;
    EXPECT_EQ(again["repetida"], true) << i;
    // The counts are running totals: after the second pass 2 returns, 4 return lines and 4
    // settlements.
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), i + 1);
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABBOLPAG"), 2 * (i + 1));
    EXPECT_EQ(Baixas(), 2 * (i + 1));
  }
}

TEST_P(Reimport, TheSameRequestTwiceAtOnceCreatesOneReturn) {
  const FileRead file{kHash};
  // Validated once, before the threads start, so both send the same request.
  auto validated = ValidateFile({{"1", "0001", "1"}, {"2", "0001", "2"}}, file).at(0);
  nlohmann::json results[2];
  std::thread t[2];
  // i is captured by copy because the loop changes it while the threads run; the rest outlives
  // them and is captured by reference.
  for (int i = 0; i < 2; ++i)
    t[i] = std::thread([&, i] {
      // Each thread opens its own Database, so neither shares the fixture's connection.
      srv::db::Database own(connection());
      results[i] = RetornoCNAB(own, "ANA").ImportaCNAB(validated, nullptr, DadosDoArquivo(file), MsgPacket());
    });
  for (auto& th : t) th.join();
  for (const auto& r : results) {
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    EXPECT_EQ(r["result"]["NRCNABPAG"], "0000000001");
  }
  // Both were answered with success, yet only one return and two settlements exist, not two and
  // four.
  EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM CNABPAG"), 1);
  EXPECT_EQ(Baixas(), 2);
}

// The TEST_P bodies above run only through this instantiation.
INSTANTIATE_DB_TEST(Reimport);

}  // namespace
