/*
 * Builds as strings the XML parts that tie a workbook together, and escapes text for them and for
 * the cells. A reader goes from the package relations to the workbook, from there through relation
 * ids to the worksheets and styles, and from a cell's style number into cellXfs. The functions
 * share no state, so their agreement rests on the same sheet count and the same numbering from 1
 * in each of them. Changing a path or an id in one means changing it in the others and in
 * WriteXlsx, which names the members.
 */
#include "platform/export/xlsx_parts.h"

#include <cstdio>

namespace plat::xport {

namespace {

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

}  // namespace

// Appends to out without clearing it, so callers can build a tag around the text.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        // A bare quote would end an attribute value, but is plain text between tags.
        out += attribute ? "&quot;" : "\"";
        break;
      default:
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0
        // allows. The cast matters: where char is signed, the bytes of an accented letter are
        // negative and would be taken for control characters.
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
          char buf[8];
          std::snprintf(buf, sizeof buf, "_x%04X_", static_cast<unsigned>(ch));
          out += buf;
        } else {
          out += ch;
        }
    }
  }
}

// The extension defaults cover the relation parts; the workbook, the styles and each sheet need an
// override, because plain "application/xml" would not tell a reader what they are. The sheets
// argument must equal the number of worksheet members written.
std::string ContentTypesXml(std::size_t sheets) {
  std::string x = kXmlHead;
  x += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/styles.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  for (std::size_t i = 1; i <= sheets; ++i)
    x += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
         ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  return x + "</Types>";
}

// The entry point of the package: its one relation leads to the workbook.
std::string PackageRelsXml() {
  return std::string(kXmlHead) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + kRelType + "officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>";
}

std::string WorkbookXml(const std::vector<std::string>& sheetNames) {
  std::string x = kXmlHead;
  x += "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<bookViews><workbookView/></bookViews><sheets>";
  for (std::size_t i = 0; i < sheetNames.size(); ++i) {
    // Position ties the three numbers together: the second sheet gets sheetId 2 and rId2, which
    // WorkbookRelsXml points at sheet2.xml. The name must already be cleaned and unique; here it
    // is only escaped.
    x += "<sheet name=\"";
    AppendEscaped(x, sheetNames[i], true);
    const std::string n = std::to_string(i + 1);
    x += "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
  }
  return x + "</sheets></workbook>";
}

std::string WorkbookRelsXml(std::size_t sheets) {
  std::string x = kXmlHead;
  x += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t i = 1; i <= sheets; ++i)
    x += "<Relationship Id=\"rId" + std::to_string(i) + "\" Type=\"" + kRelType + "worksheet\" Target=\"worksheets/sheet" +
         std::to_string(i) + ".xml\"/>";
  // The styles take the first id after the sheets, so with three sheets they are rId4 and the
  // sheet ids stay equal to their positions.
  x += "<Relationship Id=\"rId" + std::to_string(sheets + 1) + "\" Type=\"" + kRelType +
       "styles\" Target=\"styles.xml\"/>";
  return x + "</Relationships>";
}

// The order of cellXfs follows CellStyle.
std::string StylesXml() {
  // Cells refer to cellXfs by position: 0 plain, 1 bold title, 2 date, 3 date with time, 4 amount,
  // 5 whole number. A new style goes at the end here and in CellStyle, with the count raised.
  // Custom formats start at 164 because lower ids are kept for built-in ones, such as the 1 used
  // for whole numbers. The first two fills are reserved by spreadsheets, so gray125 stays although
  // no cell style uses it.
  return std::string(kXmlHead) +
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<numFmts count=\"3\">"
         "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"dd/mm/yyyy hh:mm\"/>"
         "<numFmt numFmtId=\"166\" formatCode=\"#,##0.00\"/>"
         "</numFmts>"
         "<fonts count=\"2\">"
         "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
         "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
         "</fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"6\">"
         "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
         "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
         "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"166\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "</cellXfs>"
         "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "</styleSheet>";
}

}  // namespace plat::xport
