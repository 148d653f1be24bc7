#pragma once
// The line walk shared by the fixed-width (400/500-position) readers. A reader gives its
// row of differences and its record handlers; the frame owns the walk, the line check,
// the progress and the end-of-line rule.
#include <functional>
#include <string>
#include <string_view>

#include "layouts/reader_site.h"

namespace layouts::fixed {

enum class EndOfLine {
  Post,          // a pending row is posted, whatever it holds
  PostOrCancel,  // posted when some field is not null, cancelled when all are
};

struct FrameTraits {
  const char* recordTypes = "019";      // valid first characters from line 2 on
  bool lineCheckDisablesConfirma = true;
  bool blankFirstCharIsInvalid = false; // an extra "LINHA_INV" for a blank first character
  bool blankLineEndsLikeOthers = true;  // progress, messages and end-of-line rule on blank lines
  EndOfLine endOfLine = EndOfLine::Post;
};

struct LineContext {
  ReaderSite& site;
  std::string_view line;
  long long number;       // 1-based line count, blank lines included
  std::string recordType; // first character, as text for the converters
};

using RecordHandler = std::function<void(LineContext&)>;

struct Handlers {
  RecordHandler header;  // record type "0"
  RecordHandler detail;  // record type "1"
};

// Reads the file named by the site to its end. Only a failure of the file itself raises
// (plat::FileError); every problem of the content is recorded and the walk goes on.
void RunFrame(ReaderSite& site, const FrameTraits& traits, const Handlers& handlers);

}  // namespace layouts::fixed
