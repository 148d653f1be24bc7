#pragma once
// The paying company's inscription of a detail against the company the import is for.
#include "layouts/core/frame.h"
#include "layouts/core/line_fields.h"

namespace layouts::fixed {

// Records "TPINSC_NINF" when the type is blank and "CDINSC_NCAD" when the number differs
// (with type "02" only its last 11 characters count), both with `flag`. True when either
// was recorded; the detail is read on in any case.
bool CheckInscription(ReaderSite& site, const Line& line, Pos type, Pos number, const char* flag);

}  // namespace layouts::fixed
