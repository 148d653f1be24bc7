#include "layouts/fixed/fixed_frame.h"

#include <cstring>

#include "import/frm_importa_cnab.h"
#include "platform/line_reader.h"
#include "platform/text.h"

namespace layouts::fixed {

namespace {

// Repaint often enough to look alive, rarely enough not to cost the read.
constexpr unsigned kLinesPerRepaint = 2048;

bool AnyFieldSet(plat::RecordSet& set) {
  for (int i = 0; i < set.FieldCount(); ++i)
    if (!set.FieldAt(i).IsNull()) return true;
  return false;
}

bool IsPending(plat::RecordSet& set) {
  auto s = set.State();
  return s == plat::DataSetState::Insert || s == plat::DataSetState::Edit;
}

void PostPending(plat::RecordSet& set) {
  if (IsPending(set)) set.Post();
}

// False when the line is rejected (blank).
bool CheckLine(LineContext& ctx, const FrameTraits& traits) {
  auto& dlg = ctx.site.Dialog();
  const auto record = [&](const char* key) { dlg.Grava_Erro(ctx.number, dlg.msgPadrao.Msg(key), "S"); };
  if (plat::EmptyString(ctx.line)) {
    record("LINHA_VAZIA");
    return false;
  }
  char type = ctx.line.front();
  if (ctx.number == 1 && type != '0') {
    record("HEADER_INV");
    if (traits.lineCheckDisablesConfirma) ctx.site.DisableConfirma();
  }
  if (ctx.number >= 2 && std::strchr(traits.recordTypes, type) == nullptr) {
    record("LINHA_INV");
    if (traits.lineCheckDisablesConfirma) ctx.site.DisableConfirma();
  }
  if (traits.blankFirstCharIsInvalid && plat::IsBlank(static_cast<unsigned char>(type))) record("LINHA_INV");
  return true;
}

}  // namespace

void RunFrame(ReaderSite& site, const FrameTraits& traits, const Handlers& handlers) {
  plat::RecordSet& rows = site.Dialog().cdsRetorno;
  plat::LineReader reader(site.FileName());
  long long number = 0;
  std::string_view line;
  while (reader.Next(line)) {
    PostPending(rows);
    rows.Append();
    ++number;
    LineContext ctx{site, line, number, std::string(line.substr(0, 1))};
    bool accepted = CheckLine(ctx, traits);
    if (accepted) {
      if (ctx.recordType == "0" && handlers.header) handlers.header(ctx);
      else if (ctx.recordType == "1" && handlers.detail) handlers.detail(ctx);
    }
    if (!accepted && !traits.blankLineEndsLikeOthers) continue;

    site.AdvanceGauge(static_cast<std::int64_t>(line.size()) + 2);
    if (number % kLinesPerRepaint == 0) {
      site.ReportProgress(reader.BytesRead(), reader.FileSize());
      site.ProcessMessages();
    }
    if (traits.endOfLine == EndOfLine::PostOrCancel && IsPending(rows) && !AnyFieldSet(rows))
      rows.Cancel();
    else
      PostPending(rows);
  }
  site.SetStatus("");
  site.ReportProgress(reader.BytesRead(), reader.FileSize());
  site.ProcessMessages();
}

}  // namespace layouts::fixed
