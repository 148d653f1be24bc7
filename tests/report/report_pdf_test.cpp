// The PDF as an operator reads it: its text, extracted with pdftotext, page by page.
#include "report/report_pdf.h"

#include <gtest/gtest.h>

#include "report/pdf_canvas.h"
#include "report/report_layout.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_entries.h"

#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace report {
namespace {

// Writes reports as PDF files and checks them through the text that the poppler tools extract. A
// report is built in memory, written to a folder of the test process, turned into text and, where
// pages matter, split at the page breaks. The tests cover page numbering, wrapping and cutting of
// text, totals, special characters and failed writes. One runs the line breaking on its own, and
// another prints through a QPrinter to a file so that the same extraction can judge it.
std::string PdfText(const std::string& pdf) {
  std::string text;
  // The single quotes keep the path one shell word, and the lone '-' sends the text to standard
  // output. Errors are discarded, so a missing file gives empty text and the caller's comparison
  // fails.
  if (FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
    char buf[65536];
    // A read from a pipe may come back short, so the loop goes on until nothing more arrives.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    pclose(p);
  }
  return text;
}

// A form feed ends a page instead of separating two, so "a\fb\f" gives two pages and whatever
// follows the last one is dropped. Text without any form feed gives no pages.
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\f', from)) != std::string::npos; from = at + 1)
    pages.push_back(text.substr(from, at - from));
  return pages;
}

// Gives each test a folder for its files and skips the test when pdftotext cannot be run. Path
// builds a name inside that folder and does not create anything.
class Pdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process share the name, which works because the folder is removed after
    // each test.
    dir_ = std::filesystem::temp_directory_path() / ("report-pdf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Setting the variable, to any value, leaves the files in place to be looked at.
    if (!std::getenv("CNAB_KEEP_PDF")) std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  ReportGui gui_;
  std::filesystem::path dir_;
};

// Builds a report with predictable contents: numbers, names and amounts all follow from i, which
// runs from 1, so a test can work out what a given row or total must show.
ReturnReport LongReport(int payables) {
  ReturnReport r;
  r.titulo = "Relatório de teste";
  r.cabecalho = {{"Empresa", "01 - Comércio Ação Ltda"}, {"Arquivo", "/retornos/bradesco.txt"}};
  for (int i = 1; i <= payables; ++i) {
    ReportPayable p;
    p.linha = std::to_string(i + 1);
    p.documento = "DOC" + std::to_string(i);
    p.fornecedor = "Fornecedor " + std::to_string(i);
    // A different amount for each payable: the first is 12345601 cents, shown as 123.456,01.
    p.cents = 12345600 + i;
    p.situacao = "Rejeitado";
    // Every third payable gets a second occurrence too long for one line. Its ending carries the
    // number, so finding that ending shows that the text was not cut.
    if (i % 3 == 0) p.motivos = {"Conta corrente inválida", std::string(300, 'x') + " fim" + std::to_string(i)};
    r.resumo.Add("01", p.cents);
    r.pendencias.push_back(std::move(p));
  }
  // A second status with a single small amount, so the totals have more than one line to keep
  // apart.
  r.resumo.Add("90", 99);
  r.problemas = {{"", "Arquivo sem trailer"}, {"7", "Linha em branco"}};
  return r;
}

TEST_F(Pdf, LongReportBreaksIntoNumberedPagesWithItsColumnsOnEach) {
  const ReturnReport r = LongReport(400);
  // An empty string means success; otherwise the return value is the message for the operator.
  ASSERT_EQ(WriteReportPdf(Path("longo.pdf"), r), "");
  const std::vector<std::string> pages = Pages(PdfText(Path("longo.pdf")));
  ASSERT_GT(pages.size(), 3u);
  const std::string n = std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The total stands on the first page too, so the number of pages has to be known before that
    // page is finished.
    EXPECT_NE(pages[i].find("Página " + std::to_string(i + 1) + " de " + n), std::string::npos) << "page " << i + 1;
    if (i > 0 && i + 1 < pages.size()) EXPECT_NE(pages[i].find("Fornecedor"), std::string::npos) << "page " << i + 1;
  }
  const std::string all = PdfText(Path("longo.pdf"));
  // Every payable once, the last too; a long occurrence wraps instead of being cut.
  for (int i : {1, 200, 400}) {
    // The space required after each number keeps DOC1 from matching DOC10 or DOC100. The distance
    // between the iterators is the number of matches, so a row repeated at a page break would fail
    // as well.
    const std::regex row("DOC" + std::to_string(i) + " +Fornecedor " + std::to_string(i) + " ");
    EXPECT_EQ(std::distance(std::sregex_iterator(all.begin(), all.end(), row), std::sregex_iterator()), 1) << i;
  }
  // 399 is the last multiple of three up to 400, so this is the end of the last long occurrence.
  EXPECT_NE(all.find("fim399"), std::string::npos);
  EXPECT_NE(all.find("123.456,01"), std::string::npos);
  EXPECT_NE(all.find("Comércio Ação Ltda"), std::string::npos);
  EXPECT_NE(pages.back().find("Linha em branco"), std::string::npos);
  // The picture's legend and the totals table.
  EXPECT_TRUE(std::regex_search(all, std::regex("Rejeitado +400 +· +49\\.383\\.202,00")));
  // 400 times 12345600 cents plus the sum of 1 to 400, which is 80200, makes 4938320200 cents, or
  // 49.383.202,00. This pattern allows just spaces between count and amount, so the legend, with
  // its dot, cannot satisfy it.
  EXPECT_TRUE(std::regex_search(all, std::regex("Rejeitado +400 +49\\.383\\.202,00")));
}

TEST_F(Pdf, EmptyReturnSaysSoAndUnwritablePathIsReported) {
  // No payables and no problems: both sections must say so in words, and the page count is still
  // right.
  ReturnReport r;
  r.titulo = "Vazio";
  ASSERT_EQ(WriteReportPdf(Path("vazio.pdf"), r), "");
  const std::string text = PdfText(Path("vazio.pdf"));
  EXPECT_NE(text.find("Nenhum boleto rejeitado ou não conciliado."), std::string::npos) << text;
  EXPECT_NE(text.find("Nenhum problema no arquivo."), std::string::npos);
  EXPECT_NE(text.find("Página 1 de 1"), std::string::npos);

  // The folder does not exist, and writing must report that with the full path instead of creating
  // it.
  const std::string bad = Path("nao-existe/r.pdf");
  EXPECT_EQ(WriteReportPdf(bad, r), "O relatório não foi gravado em " + bad + ".");
  if (std::filesystem::exists("/dev/full"))  // opens, then every write fails: a full disk
    EXPECT_EQ(WriteReportPdf("/dev/full", r), "O relatório não foi gravado em /dev/full.");
}

// The earlier report stays whole when the new one cannot be written, and a written one
// leaves nothing beside it.
TEST_F(Pdf, AFailedWriteKeepsTheEarlierReport) {
  ReturnReport r;
  r.titulo = "Primeiro";
  const std::string pdf = Path("r.pdf");
  ASSERT_EQ(WriteReportPdf(pdf, r), "");
  const std::string before = PdfText(pdf);
  // Lists the folder of the report, so a partial or temporary file left behind would show up in
  // the comparison at the end.
  const auto entries = [&] { return testsupport::FolderEntries(std::filesystem::path(pdf).parent_path()); };
  const auto onlyReport = entries();

  r.titulo = "Segundo";
  {
    // 200 bytes are too few for a whole PDF, so the write starts and then fails. The guard lives
    // in this block alone, and the earlier file is read back after it.
    testsupport::FileSizeLimit full(200);  // the disk fills half-way through the new file
    ASSERT_TRUE(full.Set());
    EXPECT_EQ(WriteReportPdf(pdf, r), "O relatório não foi gravado em " + pdf + ".");
  }
  EXPECT_EQ(PdfText(pdf), before);
  EXPECT_EQ(entries(), onlyReport);
}

// Error output is merged into the result, because the caller searches it for complaints as well as
// for values.
std::string Output(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The file's text goes through the standard fonts' encoding and the PDF's string syntax.
TEST_F(Pdf, TextOfEveryKindComesOutAsWrittenAndTheFileIsSound) {
  ReturnReport r = LongReport(3);
  // Parentheses delimit a string in PDF and the backslash escapes within it, so unescaped they
  // would end or change the text.
  r.pendencias[0].fornecedor = "Serviços (filial) \\ barra";
  // The dashes, curly quotes and euro sign exist in the fonts' encoding; the two Japanese
  // characters do not and come out as one '?' each.
  r.pendencias[1].fornecedor = "Preço – “aspas” € 5 日本";
  // Too long for the supplier column: it is cut and ends in "…", unlike an occurrence, which
  // wraps.
  r.pendencias[2].fornecedor = "Fornecedora de Materiais de Construção e Acabamento do Nordeste";
  ASSERT_EQ(WriteReportPdf(Path("textos.pdf"), r), "");
  const std::string text = PdfText(Path("textos.pdf"));
  for (const char* part : {"Serviços (filial) \\ barra", "Preço – “aspas” € 5 ??", "Fornecedora de Materiais de", "…",
                           "Comércio Ação Ltda"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("Acabamento do Nordeste"), std::string::npos);  // cut to its column

  const std::string info = Output("pdfinfo '" + Path("textos.pdf") + "'");
  // The title in the document's properties comes from titulo and must keep its accent there too.
  EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Relatório de teste\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;  // poppler says so of a broken table or stream
}

TEST(WrapText, BreaksAtSpacesAndInsideTooLongWords) {
  // The canvas serves to measure text here, so its output can go nowhere.
  PdfCanvas canvas("/dev/null");
  const TextStyle style{Face::Regular, 10};  // "x" is 5 points wide, a space 2.78
  // "xx xx" takes 22.78 points and fits in 25, but a third word does not. Three x are exactly 15
  // and still fit in 15. In the third case the long word starts a line of its own, is cut after
  // four letters, and its rest, "xxx", shares a line with the final x at 22.78 of 23. Empty text
  // gives one empty line, not none.
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"xx xx xx", 25, {"xx xx", "xx"}},
      {"xxxxxxxx", 15, {"xxx", "xxx", "xx"}},
      {"xx  xxxxxxx x", 23, {"xx", "xxxx", "xxx x"}},
      {"ação ação", 30, {"ação", "ação"}},
      {"", 20, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(canvas, style, c.text, c.width), c.lines) << c.text;
}

// The print dialog's printer, here printing to a file: its own resolution, the same pages.
TEST_F(Pdf, PrinterGetsTheSamePages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Path("impresso.pdf")));
  // The same page layout as the written file; with other margins or paper the pages would break
  // elsewhere.
  printer.setPageLayout(ReportPageLayout());
  ASSERT_TRUE(PaintReport(printer, LongReport(400)));
  const std::vector<std::string> printed = Pages(PdfText(Path("impresso.pdf")));
  EXPECT_GT(printed.size(), 3u);
  // The last page must carry its own number as the total, which shows that the count was made for
  // this printer's pages.
  EXPECT_NE(printed.back().find("Página " + std::to_string(printed.size()) + " de " + std::to_string(printed.size())),
            std::string::npos);
  const std::string all = PdfText(Path("impresso.pdf"));
  // One row from the start, one from inside and the last, each found once, so no row is lost or
  // repeated between pages.
  for (int i : {1, 133, 400}) {
    const std::regex row("DOC" + std::to_string(i) + " +Fornecedor " + std::to_string(i) + " ");
    EXPECT_EQ(std::distance(std::sregex_iterator(all.begin(), all.end(), row), std::sregex_iterator()), 1) << i;
  }
}

}  // namespace
}  // namespace report
