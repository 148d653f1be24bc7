// Banestes: a detail must be of the import's company, its agency comes from the registered
// account, the bank's message is kept as a line message, and the situation follows the
// status, the rejection field and the return code.
#include "layouts/fixed/banestes.h"

#include "layouts/core/reading_core.h"
#include "layouts/core/working_set.h"
#include "layouts/fixed/banestes_layout.h"
#include "layouts/fixed/fixed_frame.h"
#include "layouts/fixed/inscription.h"
#include "platform/latin1.h"
#include "platform/text.h"

namespace Cli_pag00214 {

using layouts::PosOf;
using layouts::Raw;

namespace {

constexpr auto kTpArquivo = PosOf(layout::kHeader, "TPARQUIVO");
constexpr auto kCdBanco = PosOf(layout::kHeader, "CDBANCO");

// Where a kind holds the fields that move.
struct KindPositions {
  layouts::Pos payDate, status, returnCode, message;
};
constexpr KindPositions kTed{PosOf(layout::kDetail, "DTPAGAMENTO_TED"), PosOf(layout::kDetail, "STATUS_TED"),
                             PosOf(layout::kDetail, "RETORNO_TED"), PosOf(layout::kDetail, "MENSAGEM_TED")};
constexpr KindPositions kOther{PosOf(layout::kDetail, "DTPAGAMENTO"), PosOf(layout::kDetail, "STATUS"),
                               PosOf(layout::kDetail, "RETORNO"), PosOf(layout::kDetail, "MENSAGEM")};

constexpr layouts::FrameRules kRules = [] {
  layouts::FrameRules r = layouts::fixed::kFixedWidth;
  r.lineCheckDisablesConfirma = true;
  r.blankTypeIsInvalid = true;
  r.blankLineEndsLikeOthers = true;
  r.endOfLine = layouts::EndOfLine::PostOrCancel;  // headers, trailers and blank lines leave no row
  return r;
}();

const char* Situation(std::string_view status, std::string_view rejection, std::string_view returnCode) {
  if (plat::EmptyString(status)) return Cli_pag00202::kSituSemRetorno;
  if (status == "11" && rejection != "00000" && returnCode == "01") return Cli_pag00202::kSituRejeitado;
  return Cli_pag00202::kSituLiquidado;
}

}  // namespace

void Retorno_Banestes(layouts::ReaderSite& site) {
  layouts::ReadingCore& core = site.Core();
  layouts::RetornoColumns& cols = core.BindColumns();
  const layouts::BoundLayout detail(core, layout::kDetail);

  layouts::fixed::Handlers handlers;
  handlers.header = [&](const layouts::Line& line) {
    if (Raw(line.text, kCdBanco) != "021") {
      core.Problem(line.number, "BANCO_INV", "S");
      site.DisableConfirma();
    }
    if (Raw(line.text, kTpArquivo) != "2") {
      core.Problem(line.number, "RET_INV", "S");
      site.DisableConfirma();
    }
  };
  handlers.detail = [&](const layouts::Line& line) {
    if (layouts::fixed::CheckInscription(site, line, PosOf(layout::kDetail, "TPINSCRICAO"),
                                         PosOf(layout::kDetail, "NRINSCRICAO"), "S"))
      site.DisableConfirma();
    // A failure of the look-up itself leaves the line: the read stops there, by line.
    const std::string account = layouts::Text(line.text, PosOf(layout::kDetail, "CONTA"));
    const auto agency = site.AgencyOfAccount(plat::Ajusta(site.BankCode(), 3), plat::Ajusta(account, 11));
    if (!agency) core.Problem(line.number, "AGENC_INV", "S");

    core.MarkPayable(line.number);
    cols.cdAgencia.SetAsString(agency.value_or(""));
    detail.Apply(line.text, line.number, line.type);

    const std::string_view kind = Raw(line.text, PosOf(layout::kDetail, "TPPAGAMENTO"));
    const KindPositions& at = kind == "TED" ? kTed : kOther;
    core.CNAB_DtPagamento(line.type, line.number, Raw(line.text, at.payDate), "ddmmyyyy");
    core.Grava_Erro(line.number, layouts::Text(line.text, at.message), "N");
    if (kind != "TED" && kind != "OP ")
      core.CNAB_VrDesconto(line.type, line.number, Raw(line.text, PosOf(layout::kDetail, "VRDESCONTO")));
    cols.idSituacao.SetAsString(Situation(Raw(line.text, at.status), Raw(line.text, PosOf(layout::kDetail, "REJEICAO")),
                                          Raw(line.text, at.returnCode)));
  };
  layouts::fixed::RunFrame(site, kRules, handlers);
}

}  // namespace Cli_pag00214
