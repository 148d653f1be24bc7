#pragma once
// The line walk that both reading frames share: one working-set row per line, the line
// number, the line check, progress, the pending row and the end-of-line rule. A frame
// gives its row of differences as data and handles the accepted lines.
#include <functional>
#include <string_view>

#include "layouts/core/reader_site.h"
#include "platform/recordset/recordset.h"

namespace layouts {

enum class EndOfLine {
  Post,          // a pending row is posted, whatever it holds
  PostOrCancel,  // posted when some field is not null, cancelled when all are
};

enum class BlankLine {
  Report,    // "LINHA_VAZIA" (flag "S"); the line is not handled
  PassOver,  // no message; the line is not handled
};

// How a reader's walk and line check differ from the others'.
struct FrameRules {
  int recordTypePosition = 1;           // 1 in the fixed-width layouts, 8 in CNAB 240
  std::string_view validTypes = "019";  // record types accepted from line 2 on
  bool lineCheckDisablesConfirma = true;  // at "HEADER_INV" and the first "LINHA_INV"
  bool blankTypeIsInvalid = false;      // a second "LINHA_INV" for a blank or missing type
  BlankLine blankLine = BlankLine::Report;
  bool blankLineEndsLikeOthers = true;  // progress, messages and end-of-line rule on it too
  bool blankFirstLineEndsReading = false;
  EndOfLine endOfLine = EndOfLine::Post;
};

struct Line {
  std::string_view text;
  long long number;      // 1-based, blank lines included
  std::string_view type; // the record-type byte, empty when the line is too short
};

using LineHandler = std::function<void(const Line&)>;

// Reads the file the site names to its end, handling every accepted line. A failure of
// the file itself raises plat::FileError; anything else that escapes the handling of a
// line raises ReaderError with its number, after the rows before it were kept.
void WalkLines(ReaderSite& site, const FrameRules& rules, const LineHandler& handle);

// Posts the row being inserted or edited, if any.
void PostPending(plat::RecordSet& set);

}  // namespace layouts
