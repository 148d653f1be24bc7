// `read --db`: the readers' look-ups and server calls on the command line run against the
// database given; without one they find nothing.
#include <gtest/gtest.h>

#include "browser_world.h"
#include "cli/cli_site.h"

TEST(ReadSite, LookUpsAndServerCallsRunOnTheDatabaseGiven) {
  browsertest::World world;
  const srv::demo::DemoPayable p = world.Bradesco(1).at(0);

  cli::CliSite offline;
  offline.companyCode = "01";
  std::string barCode = p.codBarras, reference = p.refEmpresa.substr(0, 6);  // the 6 positions of a segment J
  EXPECT_FALSE(offline.CompanyHasBranch("11222333000262"));
  EXPECT_FALSE(offline.AgencyOfAccount(p.cdBanco, p.conta));
  EXPECT_TRUE(offline.GetBolBanrisul(barCode).nrLanBolPag.empty());

  cli::CliSite site;
  site.companyCode = "01";
  site.UseDatabase(world.live().connection(), world.live().operador());
  EXPECT_TRUE(site.CompanyHasBranch("11222333000262"));
  EXPECT_FALSE(site.CompanyHasBranch("44555666000102"));  // a branch of another company
  EXPECT_EQ(site.AgencyOfAccount(p.cdBanco, p.conta).value_or("nenhuma"), p.agencia);
  EXPECT_FALSE(site.AgencyOfAccount(p.cdBanco, "99999999999"));
  const layouts::PayableKey byBarCode = site.GetBolBanrisul(barCode);
  EXPECT_EQ(byBarCode.cdFilial, p.filial);
  EXPECT_EQ(byBarCode.nrLanBolPag, p.documento);
  const layouts::PayableKey caixa = site.GetChaveBolCaixa(reference, barCode, p.valor);
  EXPECT_EQ(caixa.nrLanBolPag, p.documento);
  std::string unknown(44, '9');
  EXPECT_TRUE(site.GetBolBanrisul(unknown).nrLanBolPag.empty());
}
