#pragma once
// The procedures of the built readers, by their catalogue names.
#include <string_view>

#include "layouts/core/reader_site.h"

namespace layouts {

using ReaderProcedure = void (*)(ReaderSite&);

// Null for a reader the catalogue lists as planned, or a name it does not list.
ReaderProcedure ProcedureOf(std::string_view procedure);

}  // namespace layouts
