/*
 * Fills a migrated database with two companies and their payables, and builds the JSON record sets
 * that the service methods take. Seed loads the shared reference data and then adds its own rows,
 * parents before the rows that name them. The packet builders share one format, a list of fields
 * and rows of bare values, so values must stand in the order of the fields. Ok and Validated
 * unwrap the service's answers, so that a validated packet can be handed straight to the import.
 */
#include "seed.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "server/db/reference_data.h"
#include "server/db/sql.h"

using namespace srv::db;

namespace srvtest {

void Seed(Database& db) {
  LoadReferenceData(db, CNAB_SHARED_DATA_DIR);
  auto& s = db.session();
  // Inserts without a column list, here and below, rely on the order of the columns in the
  // migrated table. A column added there has to be followed here.
  Exec(s, "INSERT INTO EMPRESA VALUES ('01', 'Alfa Comércio Ltda', '11222333000181')");
  Exec(s, "INSERT INTO EMPRESA VALUES ('02', 'Beta Indústria S.A.', '44555666000199')");
  Exec(s, "INSERT INTO FILIAL VALUES ('0001', '01', 'Matriz', '11222333000181', 45000)");
  Exec(s, "INSERT INTO FILIAL VALUES ('0002', '02', 'Beta Matriz', '44555666000199', 45000)");
  Exec(s, "INSERT INTO CONTCORR VALUES ('001', '01', '237', '1234', '00000123456', 'Conta movimento')");
  Exec(s, "INSERT INTO CONTCORR VALUES ('002', '02', '341', '0500', '00000099999', 'Conta Beta')");
  Exec(s, "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('ANA', 'Ana Souza')");
  Exec(s, "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('BETO', 'Roberto Lima')");
  Exec(s, "INSERT INTO OPEREMPR VALUES ('ANA', '01')");
  Exec(s, "INSERT INTO OPEREMPR VALUES ('BETO', '02')");
  Exec(s, "INSERT INTO FORNECEDOR VALUES ('F1', 'Papelaria Central Ltda', 'Papelaria Central', 'J', '99888777000155')");
  Exec(s, "INSERT INTO FORNECEDOR VALUES ('F2', 'Transportes Rápidos ME', 'Rápidos', 'J', '12312312000112')");
  // Type 01 is the one the payables below carry, and 02 is the one the parameters name for
  // payments in advance.
  Exec(s, "INSERT INTO TIPOBAIXAPAG VALUES ('01', 'Boleto Bancário (CNAB)', 'S', 0)");
  Exec(s, "INSERT INTO TIPOBAIXAPAG VALUES ('02', 'Antecipação automática', 'S', 0)");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('AC', 'Acréscimo', '+')");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('JU', 'Juros de mora', '+')");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('MU', 'Multa', '+')");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('DE', 'Desconto', '-')");
  Exec(s, "INSERT INTO TIPOAJUSTE VALUES ('AA', 'Desconto de antecipação', '-')");
  Exec(s, "INSERT INTO TIPOCREDBANC VALUES ('EST', 'Estorno de pagamento')");
  // The codes must exist in the rows above: five adjustment types, settlement type 02 and credit
  // type EST. The reversal tests expect EST on an undone settlement, and clear it to see the
  // reversal refused.
  Exec(s, "INSERT INTO PARAMPAG VALUES (1, 'JU', 'MU', 'AC', 'DE', 'AA', '02', 'EST')");
  // Both companies have a remittance 0000000001, so a lookup by number without the company would
  // find two.
  Exec(s, "INSERT INTO REMESSA VALUES ('01', '0000000001', '237', '001', 44990, 'REM0001.TXT')");
  Exec(s, "INSERT INTO REMESSA VALUES ('02', '0000000001', '341', '002', 44990, 'REMB0001.TXT')");
  // Number 3, for example, becomes document 0000000003 of supplier F1, due on 45003 at bank 237,
  // with reference REF003XYZ. Even numbers go to F2, and from 6 on the bank is 341. The bar code
  // is 2379 followed by the number aligned to 40, which makes 44 characters. Tests count on the
  // amount of 100 and on these document numbers.
  for (int i = 1; i <= 9; ++i) {
    std::string doc = plat::Ajusta(std::to_string(i), 10);
    Exec(s,
         "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL, VRFINALBPAG,"
         " CDREDUCONT, CDBANCO, NRCODBARRA, CDTPBAIXAPAG, NRREMESSA, NRREFEMPR, IDTPBOLPAG)"
         " VALUES ('0001', :d, '01', :f, :dt, 100, 100, '001', :bb, :cb, '01', :r, :ref, 'B')",
         {P("d", doc), P("f", i % 2 ? "F1" : "F2"), P("dt", 45000.0 + i), P("bb", i <= 5 ? "237" : "341"),
          P("cb", "2379" + plat::Ajusta(std::to_string(i), 40)), PText("r", i == 9 ? "" : "0000000001"),
          P("ref", "REF" + plat::Ajusta(std::to_string(i), 3) + "XYZ")});
  }
  // Its document number does not occur in company 01, so a test that reaches it has crossed into
  // the other company.
  Exec(s,
       "INSERT INTO BOLETPAGAR (CDFILIAL, NRLANBOLPAG, CDEMPRESA, CDFORNECED, DTVENBOLPAG, VRNOMINAL, VRFINALBPAG,"
       " CDREDUCONT, CDBANCO, NRCODBARRA, CDTPBAIXAPAG, NRREMESSA, IDTPBOLPAG)"
       " VALUES ('0002', '0000000050', '02', 'F1', 45010, 250, 250, '002', '341', 'BETA50', '01', '0000000001', 'B')");
}

namespace {
// Dates and numbers are declared with size 0; a length is given for strings.
nlohmann::json Field(const char* name, const char* kind, int size) {
  return {{"name", name}, {"kind", kind}, {"size", size}};
}
}  // namespace

nlohmann::json RetornoPacket(const std::vector<RetRow>& rows) {
  // Rows are matched to this list by position, so a new field needs its value at the same place in
  // the push_back below.
  nlohmann::json fields = nlohmann::json::array(
      {Field("CDLINHA", "string", 10), Field("DTPAGAMENTO", "datetime", 0), Field("VRPAGO", "float", 0),
       Field("VRACRESCIMO", "float", 0), Field("VRDESCONTO", "float", 0), Field("CDFILIAL", "string", 4),
       Field("NRLANBOLPAG", "string", 10), Field("IDSITUCNABP", "string", 2), Field("OCORRENCIA", "string", 100),
       Field("PSOCORR", "string", 2), Field("BOLETO", "string", 10), Field("SITUACAO", "string", 2),
       Field("CDCONTA", "string", 20), Field("CDAGENCIA", "string", 10), Field("NOSSONUMERO", "string", 20)});
  // Made an array explicitly because a default JSON value is null: without rows the packet must
  // still carry an empty list.
  nlohmann::json data = nlohmann::json::array();
  for (const auto& r : rows) {
    // A text left empty travels as null, not as an empty string.
    auto str = [](const std::string& v) { return v.empty() ? nlohmann::json() : nlohmann::json(v); };
    // Without a document the date, the paid amount and BOLETO are null too, while surcharge and
    // discount stay numbers. SITUACAO is null in every row, as it is for the validation to fill.
    // The line number is aligned to 10 here, but the document goes as the test wrote it, so "1"
    // leaves the aligning to the server.
    bool boleto = !r.doc.empty();
    data.push_back({plat::Ajusta(r.linha, 10), boleto ? nlohmann::json(r.dtPag) : nlohmann::json(),
                    boleto ? nlohmann::json(r.pago) : nlohmann::json(), r.acre, r.desc, str(r.filial), str(r.doc),
                    str(r.situ), str(r.ocorr), "2", boleto ? nlohmann::json("BOLETO") : nlohmann::json(), nullptr,
                    str(r.conta), str(r.agencia), str(r.nossoNumero)});
  }
  return {{"format", "cnab-recordset"}, {"version", 1}, {"fields", fields}, {"rows", data}};
}

// Keys are written with the upper and lower case the server answers in, such as VrBolDifVrBx. The
// texts matter as well: the import's refusal quotes them, and a test compares the whole message.
nlohmann::json MsgPacket() {
  const std::vector<std::pair<const char*, const char*>> lines = {
      {"BOL_BAIXADO", "Boleto está ligado a uma baixa"},
      {"CDAJUSTE_NINF", "Tipo de ajuste não está parametrizado"},
      {"EMP_DIF", "Empresa do boleto (%s) é diferente da empresa informada."},
      {"BOLETO_EMPTY", "Boleto não encontrado no sistema"},
      {"AJUSTE_NINF", "Tipo de ajuste não está parametrizado"},
      {"AJUSTE_CAD", "Boleto já possui ajuste cadastrado para o tipo de ajuste parametrizado"},
      {"BOLETO_CC", "Boleto não possui conta corrente cadastrada."},
      {"VrBoleto_Inv", "Valor do boleto no sistema difere do valor nominal do boleto no arquivo"},
      {"VrBolDifVrBx", "Valor nominal do boleto mais acréscimos e descontos difere do valor pago"},
      {"Msg_Baixa", "Baixa realizada via importação CNAB. Retorno nº %s"},
      {"Msg_Baixa_AntAut", "Baixa realizada via importação CNAB (Antecipação). Retorno nº %s"},
      {"Tp_Bx_Cad", "Boleto não possui tipo de baixa a pagar cadastrado"},
      {"ALT_BLOQ", "Operação bloqueada. Documento em alteração por outro usuário."},
      {"CCORR_DIF", "Conta corrente de débito (%s) / (%s) / (%s) é diferente da conta corrente do boleto."},
      {"Bol_sem_rem", "Boleto não está ligado a uma remessa."}};
  nlohmann::json data = nlohmann::json::array();
  for (const auto& [k, t] : lines) data.push_back({k, t});
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields", {Field("CDMESSAGE", "string", 50), Field("DSMESSAGE", "string", 200)}},
          {"rows", data}};
}

nlohmann::json DadosPacket(const std::string& empresa, const std::string& operador, const std::string& banco) {
  // The entry date 45020.5 is noon of day 45020, so it carries a time of day and lies twenty days
  // after the default payment date of 45000.
  return {{"format", "cnab-recordset"},
          {"version", 1},
          {"fields",
           {Field("CDEMPRESA", "string", 2), Field("CDOPERADOR", "string", 12), Field("DSARQCNABPAG", "string", 250),
            Field("CDBANCO", "string", 3), Field("DTLANCAMENTO", "datetime", 0), Field("CDFILIAL", "string", 4)}},
          {"rows", {{empresa, operador, "C:\\retornos\\RET0001.TXT", banco, 45020.5, "0001"}}}};
}

// EXPECT_TRUE marks the test as failed but does not stop it. An answer without a result then comes
// back as null, and a caller that goes on with at() gets an exception.
nlohmann::json Ok(const nlohmann::json& wrapped) {
  EXPECT_TRUE(wrapped.value("ok", false)) << wrapped.dump();
  return wrapped.value("result", nlohmann::json());
}

// The validation answers a list: element 0 is the packet of rows with SITUACAO and STERRO filled,
// and element 1 the occurrences. The first is what the import takes.
nlohmann::json Validated(const nlohmann::json& validaResult) { return Ok(validaResult).at(0); }

// Reads the first cell of the first row, and at() throws if the query gives no row, so it is meant
// for SELECT COUNT(*).
long long Count(Database& db, const std::string& sqlCount) { return AsInt(Select(db.session(), sqlCount).rows.at(0).at(0)); }

}  // namespace srvtest
