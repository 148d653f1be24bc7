#pragma once
// The records of each reader's layout by name, for writing fixture files.
#include <span>
#include <string_view>

#include "layouts/core/layout.h"

namespace tools {

struct NamedRecord {
  std::string_view name;  // "header", "detail", ...
  layouts::RecordLayout layout;
};

struct ReaderLayouts {
  std::string_view procedure;
  std::size_t width;
  std::span<const NamedRecord> records;
};

// Null for a reader whose layout has no records here yet.
const ReaderLayouts* LayoutsOf(std::string_view procedure);

}  // namespace tools
