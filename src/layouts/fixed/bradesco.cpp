// Bradesco Pag-For return: header with the file date and processing type, details with
// the payable's keys, values, occurrences and movement type.
#include "layouts/fixed/bradesco.h"

#include <array>
#include <string_view>

#include "import/frm_importa_cnab.h"
#include "import/working_set.h"
#include "layouts/fixed/fixed_frame.h"
#include "layouts/line_fields.h"
#include "platform/text.h"

namespace Cli_pag00204 {

using layouts::Pos;
using layouts::Raw;
using layouts::Text;

namespace {

namespace header {
constexpr Pos kDataArq{79, 8};
constexpr Pos kTpProcessa{106, 1};
}  // namespace header

namespace detail {
constexpr Pos kFilialAlt{120, 4};
constexpr Pos kDocumentoAlt{124, 10};
constexpr Pos kNossoNumero{142, 9};
constexpr Pos kVencimento{166, 8};
constexpr Pos kVrPago{205, 15};
constexpr Pos kVrDesconto{220, 15};
constexpr Pos kVrAcrescimo{235, 15};
constexpr Pos kDtPagamento{266, 8};
constexpr Pos kOcorrencias{279, 10};
constexpr Pos kMovimento{289, 1};
constexpr Pos kFilial{416, 4};
constexpr Pos kDocumento{420, 10};
}  // namespace detail

// Codes that inform or confirm but do not reject the payment.
constexpr std::array<std::string_view, 13> kNonRejecting = {"BD", "BT", "BU", "BV", "BW", "FS", "GS",
                                                            "GT", "GU", "GV", "GX", "JB", "HA"};

const layouts::fixed::FrameTraits kTraits{
    .recordTypes = "019",
    .lineCheckDisablesConfirma = true,
    .blankFirstCharIsInvalid = false,
    .blankLineEndsLikeOthers = false,
    .endOfLine = layouts::fixed::EndOfLine::Post,
};

std::string Situation(const std::string& movement, char classified, const std::string& processing) {
  if (movement == "9") return Cli_pag00202::kSituNaoAgendado;
  if (classified == '2') return Cli_pag00202::kSituRejeitado;
  if (processing == "3") return Cli_pag00202::kSituLiquidado;
  if (processing == "2") return Cli_pag00202::kSituAgendado;
  return Cli_pag00202::kSituNaoAgendado;
}

}  // namespace

char ClassifyOccurrences(std::string_view text) {
  for (std::size_t offset = 0; offset < 10; offset += 2) {
    std::string_view code = offset < text.size() ? text.substr(offset, 2) : std::string_view();
    if (plat::EmptyString(code)) continue;
    bool informative = false;
    for (auto known : kNonRejecting) informative = informative || code == known;
    if (!informative) return '2';
  }
  return '3';
}

void Retorno_Bradesco(layouts::ReaderSite& site) {
  std::string processing;  // from the last header; applies to the details after it
  auto& dlg = site.Dialog();
  auto& rows = dlg.cdsRetorno;
  // Looked up once: a million details would otherwise look every name up again.
  plat::Field cdConta = rows.FieldByName("CDCONTA"), cdAgencia = rows.FieldByName("CDAGENCIA"),
              boleto = rows.FieldByName("BOLETO"), cdFilial = rows.FieldByName("CDFILIAL"),
              nrLanBolPag = rows.FieldByName("NRLANBOLPAG"), cdLinha = rows.FieldByName("CDLINHA"),
              nossoNumero = rows.FieldByName("NOSSONUMERO"), dtVencimento = rows.FieldByName("DTVENCIMENTO"),
              idMovimento = rows.FieldByName("IDMOVIMENTO"), idSituacao = rows.FieldByName("IDSITUCNABP");

  layouts::fixed::Handlers handlers;
  handlers.header = [&](layouts::fixed::LineContext& ctx) {
    site.SetDataArq(Text(ctx.line, header::kDataArq));
    processing = Text(ctx.line, header::kTpProcessa);
    if (plat::EmptyString(processing)) {
      dlg.Grava_Erro(ctx.number, dlg.msgPadrao.Msg("TPPROCESSA_NINF"), "S");
      site.DisableConfirma();
    } else if (processing != "1" && processing != "2" && processing != "3") {
      dlg.Grava_Erro(ctx.number, dlg.msgPadrao.Msg("TPPROCESSA_INV"), "S");
      site.DisableConfirma();
    }
  };
  handlers.detail = [&](layouts::fixed::LineContext& ctx) {
    using namespace detail;
    const std::string_view line = ctx.line;
    const std::string& type = ctx.recordType;
    std::string_view filial = Raw(line, kFilial);
    if (plat::EmptyString(filial)) filial = Raw(line, kFilialAlt);
    std::string_view documento = Raw(line, kDocumento);
    if (plat::EmptyString(documento)) documento = Raw(line, kDocumentoAlt);

    cdConta.SetAsString("");
    cdAgencia.SetAsString("");
    boleto.SetAsString("BOLETO");
    cdFilial.SetAsString(plat::Latin1ToUtf8(filial));
    nrLanBolPag.SetAsString(plat::Latin1ToUtf8(documento));
    cdLinha.SetAsString(Cli_pag00202::LineKey(ctx.number));
    nossoNumero.SetAsString(Text(line, kNossoNumero));
    dtVencimento.SetAsDateTime(dlg.StringToDate(Raw(line, kVencimento), "yyyymmdd"));

    dlg.CNAB_VrPagamento(type, ctx.number, Raw(line, kVrPago));
    dlg.CNAB_VrDesconto(type, ctx.number, Raw(line, kVrDesconto));
    dlg.CNAB_VrAcrescimo(type, ctx.number, Raw(line, kVrAcrescimo));
    dlg.CNAB_DtPagamento(type, ctx.number, Raw(line, kDtPagamento), "yyyymmdd");

    std::string_view occurrences = Raw(line, kOcorrencias);
    if (plat::EmptyString(occurrences)) dlg.Grava_Erro(ctx.number, dlg.msgPadrao.Msg("INFRET_NINF"), "N");
    dlg.CNAB_TpMovimento(type, ctx.number, Raw(line, kMovimento));

    char classified = ClassifyOccurrences(occurrences);
    std::string movement = idMovimento.AsString();
    idSituacao.SetAsString(Situation(movement, classified, processing));
    if (movement != "9") dlg.Grava_Ocorrencia(plat::Latin1ToUtf8(occurrences), 2);
  };
  layouts::fixed::RunFrame(site, kTraits, handlers);
}

}  // namespace Cli_pag00204
