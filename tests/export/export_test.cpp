// The exporter read back: CSV as a Brazilian spreadsheet opens it, XLSX unzipped and its
// sheet XML checked.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/export/export.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_entries.h"

namespace {

namespace fs = std::filesystem;

// Columns of every kind: a situation text through GetText, an amount with its format, one
// without (as the working set's), a date, a date with time, a hidden field.
void Fill(plat::RecordSet& s) {
  // CDFILIAL has no caption and is declared not visible. A sheet with an empty column list leaves
  // it out, while one that names it writes the field name as its header, because there is no
  // caption to use.
  s.SetFields({plat::StringField("NMFANTFORN", 40, "Fornecedor"), plat::StringField("IDSITUCNABP", 2, "Situação"),
               plat::FloatField("VRFINALBPAG", "Vr. Líquido", true, "#,##0.00"), plat::FloatField("VRPAGO", "Pago"),
               plat::DateField("DTVENBOLPAG", "Vencimento"), plat::DateField("DTCNABPAG", "Data/Hora"),
               plat::StringField("CDFILIAL", 4, "", false)});
  s.CreateDataSet();
  // Only "90" has a text of its own; "01" and "20" fall through as their codes, so the expected
  // output shows both outcomes.
  s.SetGetText("IDSITUCNABP", [](const plat::Field& f) { return f.AsString() == "90" ? std::string("Liquidado") : f.AsString(); });
  // The dates are day counts with the time as the fraction: 46022 is 31/12/2025, 46022.5 is noon
  // that day and 46023.25 is 06:00 the next day. The 0 must come out as an empty cell, while 2 is
  // a real date, 01/01/1900. The first name holds both a semicolon and quotes, and -0.001 must
  // round to zero without keeping its minus sign.
  struct Row {
    const char* nome;
    const char* situ;
    double liquido, pago, venc, data;
  } rows[] = {
      {"Papelaria; \"Central\"", "90", 1234.5, 1234.56, 46022, 46022.5},
      {"=HYPERLINK(\"x\")", "01", -0.001, 0.125, 0, 46023.25},
      {"Acentuação ç", "20", 1e6, 7, 2, 46024},
  };
  for (const auto& r : rows) {
    s.Append();
    s.FieldByName("NMFANTFORN").SetAsString(r.nome);
    s.FieldByName("IDSITUCNABP").SetAsString(r.situ);
    s.FieldByName("VRFINALBPAG").SetAsFloat(r.liquido);
    s.FieldByName("VRPAGO").SetAsFloat(r.pago);
    s.FieldByName("DTVENBOLPAG").SetAsDateTime(r.venc);
    s.FieldByName("DTCNABPAG").SetAsDateTime(r.data);
    s.FieldByName("CDFILIAL").SetAsString("0001");
    s.Post();
  }
  // Becomes ";;;;;" in the CSV: six visible columns, five separators, no text. The number and date
  // columns must come out empty here, not as 0,00 or a date.
  s.Append();  // every value null
  s.Post();
}

// Binary mode keeps the byte order mark and the CR LF pairs as they are on disk. A file that
// cannot be opened gives an empty string, which fails any comparison with expected text.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

// Runs the system's unzip, which must be installed, and collects the one member it prints to its
// output. The quotes around the path let it contain spaces.
std::string Unzip(const fs::path& file, const std::string& member) {
  std::string cmd = "unzip -p '" + file.string() + "' " + member;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose waits for the command and gives its status. A missing member or a broken archive
  // therefore yields a text that contains none of the expected XML. Checks that something is
  // absent would pass on that text too, so keep them beside checks for something present.
  return pclose(p) == 0 ? out : std::string("unzip failed");
}

// Each test gets its own folder and a freshly filled set, so a filter or a file left by one test
// cannot reach the next.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cnab-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave a folder of the same name, and its old files would
    // mix with this test's. Removing a folder that does not exist is not an error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Fill(set_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> Entries() const { return testsupport::FolderEntries(dir_); }
  fs::path dir_;
  plat::RecordSet set_{"cdsBoletos"};
};

// With two decimals -12.345 rounds away from zero to -12,35, and a million gets no thousands
// separator. With -1 decimals 0.125 keeps its third digit.
TEST(ExportCells, NumbersAndDatesAsASpreadsheetReadsThem) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {{1234.5, 2, "1234,50"}, {-0.001, 2, "0,00"}, {-12.345, 2, "-12,35"}, {1e6, 2, "1000000,00"},
               {7, 0, "7"}, {0.125, -1, "0,125"}};
  for (const auto& c : cases) EXPECT_EQ(plat::CsvNumber(c.v, c.decimals), c.text) << c.v;
  EXPECT_EQ(plat::CsvDate(46022), "31/12/2025");
  EXPECT_EQ(plat::CsvDate(46022.5), "31/12/2025 12:00");
  EXPECT_EQ(plat::CsvDate(0), "");  // the zero date is no date
}

// The text starting with "=" gets an apostrophe in front so that a spreadsheet reads it as text;
// its own quotes then force the cell into quotes, with each inner one doubled. The Pago column has
// no format: 7 is written as 7,00 but 0.125 keeps three decimals.
TEST_F(Export, CsvHasBomSemicolonsQuotesAndNoFormulas) {
  std::ostringstream out;
  plat::WriteCsv(out, {"Boletos", &set_, {}});
  EXPECT_EQ(out.str(),
            "\xEF\xBB\xBF"
            "Fornecedor;Situação;Vr. Líquido;Pago;Vencimento;Data/Hora\r\n"
            "\"Papelaria; \"\"Central\"\"\";Liquidado;1234,50;1234,56;31/12/2025;31/12/2025 12:00\r\n"
            "\"'=HYPERLINK(\"\"x\"\")\";01;0,00;0,125;;01/01/2026 06:00\r\n"
            "Acentuação ç;20;1000000,00;7,00;01/01/1900;02/01/2026\r\n"
            ";;;;;\r\n");
}

TEST_F(Export, ColumnsChosenAndEveryRowWhateverTheFilter) {
  // One of the four rows passes this filter. The first export follows it; the second sets the
  // sheet's last member to true and gets all four, the null row as an empty line. The final false
  // of WriteCsv drops the byte order mark but keeps the header.
  set_.SetFilter("IDSITUCNABP = '90'");
  set_.SetFiltered(true);
  set_.Last();
  std::ostringstream shown, all;
  plat::WriteCsv(shown, {"x", &set_, {"CDFILIAL", "VRFINALBPAG"}}, false);
  EXPECT_EQ(shown.str(), "CDFILIAL;Vr. Líquido\r\n0001;1234,50\r\n");
  plat::WriteCsv(all, {"x", &set_, {"IDSITUCNABP"}, true}, false);
  EXPECT_EQ(all.str(), "Situação\r\nLiquidado\r\n01\r\n20\r\n\r\n");
  EXPECT_TRUE(set_.Filtered());  // the screen keeps its filter
  EXPECT_EQ(set_.RecordCount(), 1);

  std::ostringstream bad;
  // A column name the set does not have is an error, not a column silently skipped.
  EXPECT_THROW(plat::WriteCsv(bad, {"x", &set_, {"NAOEXISTE"}}), plat::ExportError);
}

TEST_F(Export, XlsxHoldsTypedCellsOneSheetEach) {
  plat::RecordSet erros("cdsErro");
  erros.SetFields({plat::StringField("DESCRICAO", 200, "Descrição")});
  erros.CreateDataSet();
  erros.Append();
  erros.FieldByName("DESCRICAO").SetAsString("Linha <1> & \"outra\"");
  erros.Post();
  const fs::path file = dir_ / "revisao.xlsx";
  // Sheets are numbered in the order of this list, so Boletos is sheet1.xml and Problemas is
  // sheet2.xml.
  plat::ExportSheets(file.string(), plat::ExportFormat::Xlsx, {{"Boletos", &set_, {}}, {"Problemas", &erros, {}}});

  const std::string book = Unzip(file, "xl/workbook.xml");
  EXPECT_NE(book.find("name=\"Boletos\""), std::string::npos) << book;
  EXPECT_NE(book.find("name=\"Problemas\""), std::string::npos) << book;
  const std::string sheet = Unzip(file, "xl/worksheets/sheet1.xml");
  // Numbers and dates are stored raw, 46022.5 for a date with time, and their look comes from the
  // styles. Unlike in the CSV, the "=" text has no apostrophe, since its cell is already typed as
  // text.
  for (const char* part : {"<t>Fornecedor</t>", "<t>Liquidado</t>", "<t>Acentuação ç</t>", "<t>=HYPERLINK(\"x\")</t>",
                           "<v>1234.5</v>", "<v>1234.56</v>", "<v>46022</v>", "<v>46022.5</v>", "<v>1000000</v>"})
    EXPECT_NE(sheet.find(part), std::string::npos) << part << "\n" << sheet;
  EXPECT_EQ(sheet.find("<f>"), std::string::npos);  // a text never becomes a formula
  // Searches the whole sheet, so no visible value added to Fill may contain these four digits.
  EXPECT_EQ(sheet.find("0001"), std::string::npos);  // hidden field left out
  EXPECT_NE(Unzip(file, "xl/worksheets/sheet2.xml").find("<t>Linha &lt;1&gt; &amp; \"outra\"</t>"), std::string::npos);
  const std::string styles = Unzip(file, "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"dd/mm/yyyy\""), std::string::npos) << styles;
  EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos) << styles;
}

// Texts XML cannot hold as they are: edge spaces kept, control characters escaped, a sheet
// name with markup; two sheets of one name refused.
TEST_F(Export, XlsxKeepsAwkwardTextsReadable) {
  plat::RecordSet s("cdsTexto");
  s.SetFields({plat::StringField("T", 40, "Texto")});
  s.CreateDataSet();
  // The literal is split because a hex escape takes every hex digit that follows: "\x01b" would be
  // one character, not two.
  for (const char* t : {"  recuo", "a\x01" "b", "fim "}) {
    s.Append();
    s.FieldByName("T").SetAsString(t);
    s.Post();
  }
  const fs::path file = dir_ / "textos.xlsx";
  plat::ExportSheets(file.string(), plat::ExportFormat::Xlsx, {{"A&B <x>", &s, {}}});
  EXPECT_NE(Unzip(file, "xl/workbook.xml").find("name=\"A&amp;B &lt;x&gt;\""), std::string::npos);
  const std::string sheet = Unzip(file, "xl/worksheets/sheet1.xml");
  // The header is row 1, so the three texts fill rows 2 to 4.
  for (const char* part : {"<t xml:space=\"preserve\">  recuo</t>", "<t>a_x0001_b</t>", "<t xml:space=\"preserve\">fim </t>",
                           "<row r=\"4\">"})
    EXPECT_NE(sheet.find(part), std::string::npos) << part << "\n" << sheet;

  // Writes to the path of the good file on purpose: the refusal must leave that file in place, as
  // the next check shows.
  EXPECT_THROW(plat::ExportSheets(file.string(), plat::ExportFormat::Xlsx, {{"X", &s, {}}, {"X", &s, {}}}), plat::ExportError);
  EXPECT_NE(Unzip(file, "xl/workbook.xml").find("A&amp;B"), std::string::npos);  // the earlier file stays
}

TEST_F(Export, CsvOfSeveralSheetsAndAFailedWriteKeepsTheOldFile) {
  plat::RecordSet erros("cdsErro");
  erros.SetFields({plat::StringField("DESCRICAO", 200, "Descrição")});
  erros.CreateDataSet();
  const fs::path file = dir_ / "revisao.csv";
  // A CSV holds one sheet, so the first takes the path given and the next goes beside it, with its
  // name in lower case added to the file name.
  plat::ExportSheets(file.string(), plat::ExportFormat::Csv, {{"Boletos", &set_, {"NMFANTFORN"}}, {"Problemas", &erros, {}}});
  // Sixteen bytes: three of the mark, ten of "Fornecedor", two of the line end and the quote that
  // opens the first name.
  EXPECT_EQ(Slurp(file).substr(0, 16), "\xEF\xBB\xBF" "Fornecedor\r\n\"");
  EXPECT_EQ(Slurp(dir_ / "revisao-problemas.csv"), "\xEF\xBB\xBF" "Descrição\r\n");

  // The disk fills half-way through the new file: the old one stays, nothing beside it.
  const fs::path old = dir_ / "velho.xlsx";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // export starts.
  std::ofstream(old) << "antigo";
  std::ofstream(dir_ / "velho.csv") << "antigo";
  for (const auto& [path, format] : {std::pair{old, plat::ExportFormat::Xlsx}, std::pair{dir_ / "velho.csv", plat::ExportFormat::Csv}}) {
    SCOPED_TRACE(path.string());
    const auto before = Entries();
    {
      // The inner block ends this object before the folder is read again. Comparing the entries
      // then shows that no partial file was left behind.
      testsupport::FileSizeLimit full(64);
      ASSERT_TRUE(full.Set());
      EXPECT_THROW(plat::ExportSheets(path.string(), format, {{"Boletos", &set_, {}}}), plat::ExportError);
    }
    EXPECT_EQ(Slurp(path), "antigo");
    EXPECT_EQ(Entries(), before);
  }
  // A missing folder is reported, not created.
  EXPECT_THROW(plat::ExportSheets((dir_ / "nao" / "existe.csv").string(), plat::ExportFormat::Csv, {{"B", &set_, {}}}),
               plat::ExportError);

  // The extension is matched without regard to case, and an unknown one gives an empty optional.
  EXPECT_EQ(plat::ExportFormatOf("A.XLSX"), plat::ExportFormat::Xlsx);
  EXPECT_EQ(plat::ExportFormatOf("a.csv"), plat::ExportFormat::Csv);
  EXPECT_FALSE(plat::ExportFormatOf("a.txt"));
}

}  // namespace
