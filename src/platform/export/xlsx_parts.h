#pragma once
// The fixed parts of a workbook around its sheets: the package's content types and
// relations, the workbook's list of sheets, the styles the cells refer to.
#include <string>
#include <string_view>
#include <vector>

namespace plat::xport {

// The cell styles, by their index in styles.xml.
enum class CellStyle { Plain = 0, Title, Date, DateTime, Amount, Whole };

std::string ContentTypesXml(std::size_t sheets);
std::string PackageRelsXml();
std::string WorkbookXml(const std::vector<std::string>& sheetNames);
std::string WorkbookRelsXml(std::size_t sheets);
std::string StylesXml();

// Text fit for XML content (an attribute's also has " escaped), control characters written
// the way spreadsheets read them back (_x0001_).
void AppendEscaped(std::string& out, std::string_view text, bool attribute = false);

}  // namespace plat::xport
