/*
 * Walks a return file line by line, keeping the working set on a fresh row while each line is
 * checked and handed to the frame's handler. The check rejects only blank lines: a wrong record
 * type is reported, and may disable confirmation, yet the line is still handled. A row still
 * pending is settled at the end of its line or just before the next row is appended.
 */
#include "layouts/core/frame.h"

#include <exception>

#include "layouts/core/file_bytes.h"
#include "layouts/core/line_fields.h"
#include "layouts/core/reading_core.h"
#include "platform/file_decoding.h"
#include "platform/line_reader.h"
#include "platform/text.h"

namespace layouts {

namespace {

// Repaint often enough to look alive, rarely enough not to cost the read.
constexpr unsigned kLinesPerRepaint = 2048;

bool IsPending(plat::RecordSet& set) {
  auto s = set.State();
  return s == plat::DataSetState::Insert || s == plat::DataSetState::Edit;
}

bool AnyFieldSet(plat::RecordSet& set) {
  for (int i = 0; i < set.FieldCount(); ++i)
    if (!set.FieldAt(i).IsNull()) return true;
  return false;
}

// False when the line is rejected (blank).
bool CheckLine(ReaderSite& site, const FrameRules& rules, const Line& line) {
  ReadingCore& core = site.Core();
  if (AllBlank(line.text)) {
    if (rules.blankLine == BlankLine::Report) core.Problem(line.number, "LINHA_VAZIA", "S");
    return false;
  }
  const auto invalid = [&](const char* key) {
    core.Problem(line.number, key, "S");
    if (rules.lineCheckDisablesConfirma) site.DisableConfirma();
  };
  // Searched as bytes: a NUL type must not match the end of a C string.
  bool known = false;
  if (line.type.size() == 1)
    for (char valid : rules.validTypes)
      if (valid == line.type[0]) {
        known = true;
        break;
      }
  if (line.number == 1 && line.type != "0") invalid("HEADER_INV");
  if (line.number >= 2 && !known) invalid("LINHA_INV");
  if (rules.blankTypeIsInvalid && AllBlank(line.type)) core.Problem(line.number, "LINHA_INV", "S");
  return true;
}

// The 0x1A that old DOS programs write after the last line is not part of the file.
bool EndsWithEndOfFileMark(std::string_view text, const plat::LineReader& reader) {
  return !text.empty() && text.back() == '\x1A' && reader.FileSize() > 0 && reader.BytesRead() == reader.FileSize();
}

}  // namespace

void PostPending(plat::RecordSet& set) {
  if (IsPending(set)) set.Post();
}

void WalkLines(ReaderSite& site, const FrameRules& rules, const LineHandler& handle) {
  ReadingCore& core = site.Core();
  plat::RecordSet& rows = core.cdsRetorno;
  core.BindColumns();
  plat::LineReader reader(site.FileName());
  plat::FileDecoding decoding;
  bool noticed = false;
  long long number = 0;
  std::string_view text;
  bool ended = false;
  while (!ended && reader.Next(text)) {
    if (EndsWithEndOfFileMark(text, reader)) {
      text.remove_suffix(1);
      // A mark alone on the last line leaves nothing, so the walk stops before it is counted,
      // given a row or reported as blank.
      if (text.empty()) break;
    }
    text = decoding.Line(text, number == 0);
    ++number;
    if (!noticed && decoding.DecodedUtf8()) {
      noticed = true;
      core.Problem(number, "ARQ_UTF8", "S");
    }
    try {
      PostPending(rows);
      rows.Append();
      const Line line{text, number, Raw(text, {rules.recordTypePosition, 1})};
      const bool accepted = CheckLine(site, rules, line);
      if (accepted) handle(line);
      if (!accepted && number == 1 && rules.blankFirstLineEndsReading) {
        ended = true;
        continue;
      }
      // Skips the end-of-line rule, so the row appended for this line stays pending until the next
      // pass posts it.
      if (!accepted && !rules.blankLineEndsLikeOthers) continue;

      site.AdvanceGauge(static_cast<std::int64_t>(text.size()) + 2);
      if (number % kLinesPerRepaint == 0) {
        site.ReportProgress(reader.BytesRead(), reader.FileSize());
        site.ProcessMessages();
      }
      // The handler may already have posted the row, and Cancel is meant for a pending one, so the
      // state is tested before the fields.
      if (rules.endOfLine == EndOfLine::PostOrCancel && IsPending(rows) && !AnyFieldSet(rows)) rows.Cancel();
      else PostPending(rows);
    } catch (const plat::FileError&) {
      throw;
    } catch (const ReaderError&) {
      // ReaderError is itself a std::exception: without this clause the one below would wrap it
      // again and replace its line number with the current one.
      throw;
    } catch (const std::exception& e) {
      throw ReaderError(number, e.what());
    }
  }
  site.SetStatus("");
  site.ReportProgress(reader.BytesRead(), reader.FileSize());
  site.ProcessMessages();
}

}  // namespace layouts
