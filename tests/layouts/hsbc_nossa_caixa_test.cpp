// What the fixtures cannot show of HSBC 266 and Nossa Caixa: the rows that are not
// payables (a B of HSBC 266 keeps none; a B of Nossa Caixa keeps its own, classified).
#include <gtest/gtest.h>

#include <string>

#include "layouts/procedures.h"
#include "test_site.h"
#include "tools/fixed_line.h"

using testing_site::TestSite;

namespace {

// Position 8 holds the record type in the lines built here: 0 for the file header, 1 for a batch,
// 3 for a detail and 5 for the batch trailer. Position 14 of a detail holds its segment letter.
std::string FileHeader(const std::string& bank) {
  return tools::FixedLine(240).Put(1, bank).Put(8, "0").Put(18, "2").Put(19, "12345678000199").Put(143, "2");
}
std::string Batch(const std::string& bank) { return tools::FixedLine(240).Put(1, bank).Put(8, "1"); }

// An ASSERT returns only from the function it is in, so an unknown procedure name fails here and
// the calling test still goes on, with nothing read.
void Read(const char* procedure, TestSite& site) {
  layouts::ReaderProcedure read = layouts::ProcedureOf(procedure);
  ASSERT_NE(read, nullptr) << procedure;
  read(site);
}

// The B repeats the A's 0001 and document number, but in lower case, and still reaches the A's
// row.
TEST(Hsbc266, ASegmentBCompletesItsPaymentAndKeepsNoRow) {
  TestSite site;
  site.WriteFile({FileHeader("399"), Batch("399"),
                  tools::FixedLine(240).Put(8, "3").Put(14, "A").Put(15, "000").Put(74, "0001").Put(78, "DOC0000001").Put(231, "00"),
                  tools::FixedLine(240).Put(8, "3").Put(14, "B").Put(128, "20122024").Put(166, "000000000000150")
                      .Put(211, "0001").Put(215, "doc0000001"),
                  tools::FixedLine(240).Put(8, "5")});
  Read("Retorno_HSBC_266", site);
  auto& rows = site.core.cdsRetorno;
  ASSERT_EQ(rows.RecordCount(), 4);  // header, batch, A, trailer
  EXPECT_EQ(site.Cell(2, "NRLANBOLPAG"), "DOC0000001");
  // The 000000000000150 at position 166 of the B carries two implied decimals, so it becomes 1.5
  // on the A's row.
  EXPECT_EQ(site.Cell(2, "VRDESCONTO"), "1.5");
  EXPECT_EQ(site.Cell(2, "IDSITUCNABP"), "90");
  // Row 3 is the trailer. Had the B kept a row of its own, it would stand here and push the
  // trailer to row 4.
  EXPECT_EQ(site.Cell(3, "BOLETO"), "");
  EXPECT_EQ(rows.State(), plat::DataSetState::Browse);
}

TEST(Hsbc266, ASegmentBOnTheFirstLineHasNothingToCompleteAndIsDropped) {
  TestSite site;
  site.WriteFile({tools::FixedLine(240).Put(8, "3").Put(14, "B").Put(166, "000000000000150"), FileHeader("399")});
  EXPECT_NO_THROW(Read("Retorno_HSBC_266", site));
  EXPECT_EQ(site.core.cdsRetorno.RecordCount(), 1);  // the header's
  // The misplaced header is the only problem recorded: the orphan B adds none, and the import
  // button stays enabled.
  EXPECT_EQ(site.Problems().size(), 1u);             // HEADER_INV on line 1
  EXPECT_TRUE(site.confirmaEnabled);
}

TEST(NossaCaixa, AnyOtherSegmentKeepsItsAmountsOnItsOwnRowClassifiedWithTheBatch) {
  TestSite site;
  site.WriteFile({FileHeader("151"), Batch("151"),
                  tools::FixedLine(240).Put(8, "3").Put(14, "A").Put(15, "000").Put(78, "0000000001").Put(135, "NN")
                      .Put(231, "02"),
                  tools::FixedLine(240).Put(8, "3").Put(14, "B").Put(151, "000000000000100").Put(166, "000000000000050")
                      .Put(181, "000000000000200").Put(196, "000000000000025"),
                  tools::FixedLine(240).Put(8, "5").Put(231, "03")});
  Read("Retorno_NossaCaixa", site);
  // Rows are in file order: 0 header, 1 batch, 2 the A, 3 the B, 4 the trailer. The count is
  // asserted first because the cells below are read by these indexes.
  ASSERT_EQ(site.core.cdsRetorno.RecordCount(), 5);
  EXPECT_EQ(site.Cell(2, "IDSITUCNABP"), "90");  // "02" with the trailer's "03"
  EXPECT_EQ(site.Cell(3, "BOLETO"), "");
  EXPECT_EQ(site.Cell(3, "IDHEADERLOTE"), "1");
  // Two fields add up: 1.00 from position 151 and 0.50 from position 166. The increase below is
  // likewise 2.00 from position 181 plus 0.25 from position 196.
  EXPECT_EQ(site.Cell(3, "VRDESCONTO"), "1.5");
  EXPECT_EQ(site.Cell(3, "VRACRESCIMO"), "2.25");
  EXPECT_EQ(site.Cell(3, "IDSITUCNABP"), "90");
  // The B line has no occurrence code of its own; the 03 comes from the trailer, read after it, so
  // the row is completed when the batch closes.
  EXPECT_EQ(site.Cell(3, "OCORRENCIA"), "03");
  EXPECT_FALSE(site.core.cdsRetorno.Filtered());
}

}  // namespace
