// Caixa and Banrisul reading a segment J against a live database: the payable of its bar
// code is found (Caixa also by its company reference and amount) and stands on the row.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "browser_world.h"
#include "cli/cli_site.h"
#include "layouts/procedures.h"
#include "platform/text.h"
#include "tools/fixed_line.h"

// Runs each reader over a two-line file, a header and one segment J with the bar code of a payable
// taken from the World, then checks the second row of the result. The same payable serves all
// cases, so a different outcome comes from the reader, bank or reference.
TEST(BarCodeReadersLive, ASegmentJFindsItsPayableOnTheServer) {
  browsertest::World world;
  const srv::demo::DemoPayable p = world.Bradesco(1).at(0);
  // Amounts go into the line as whole cents, 1234.56 as 123456. Rounding matters because the
  // product of a double can fall just below the whole number and would lose a cent if cut.
  const auto cents = static_cast<long long>(std::llround(p.valor * 100));
  const struct {
    const char* procedure;
    const char* bank;
    std::string reference;
  } cases[] = {
      {"Retorno_CaixaEconomica", "104", p.refEmpresa.substr(0, 6)},
      {"Retorno_CaixaEconomica", "104", "ZZZZZZ"},  // another company's reference: not found
      {"Retorno_Banrisul", "041", "ZZZZZZ"},        // Banrisul asks by the bar code alone
  };
  for (const auto& c : cases) {
    // The process id keeps test processes that run at the same time off each other's file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("cnab_live_j_" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    {
      // The inner block closes the stream, so the file is complete on disk before the reader opens
      // it. Binary mode keeps the line ends exactly as written.
      std::ofstream out(file, std::ios::binary);
      out << tools::FixedLine(240).Put(1, c.bank).Put(8, "1").str() << "\r\n"
          << tools::FixedLine(240)
                 .Put(8, "3")
                 .Put(14, "J")
                 .Put(15, "0")
                 .Put(18, p.codBarras)
                 .Num(100, 15, cents)
                 .Put(145, "25122024")
                 .Num(153, 15, cents)
                 .Put(183, c.reference)
                 .Put(231, "00")
                 .str()
          << "\r\n";
    }
    cli::CliSite site;
    site.fileName = file;
    site.companyCode = "01";
    site.UseDatabase(world.live().connection(), world.live().operador());
    layouts::ProcedureOf(c.procedure)(site);
    std::filesystem::remove(file);

    // Only Caixa with the foreign reference must miss; the same ZZZZZZ with Banrisul still counts
    // as found.
    const bool found = c.reference != "ZZZZZZ" || std::string(c.procedure) == "Retorno_Banrisul";
    plat::RecordSet& rows = site.core.cdsRetorno;
    rows.SetRecNo(2);
    EXPECT_EQ(rows.FieldByName("BOLETO").AsString(), "BOLETO") << c.procedure;
    // A miss must leave the filial and the document number empty, while the row itself is still
    // there as a BOLETO.
    EXPECT_EQ(rows.FieldByName("CDFILIAL").AsString(), found ? p.filial.substr(0, 4) : "") << c.procedure;
    EXPECT_EQ(rows.FieldByName("NRLANBOLPAG").AsString(), found ? plat::Ajusta(p.documento, 10) : "")
        << c.procedure << " " << c.reference;
  }
}
