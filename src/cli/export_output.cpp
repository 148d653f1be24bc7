/*
 * Writes the sheets to one file through the exporter, or one after another to standard output when
 * CSV has no file name, and answers with the exit code for the command.
 */
#include "cli/export_output.h"

#include <iostream>

#include "cli/read_command.h"

namespace cli {

void AddOutputOption(CLI::App& cmd, std::string& output) {
  cmd.add_option("--output", output, "Com --format csv ou xlsx, o arquivo a gravar (xlsx exige)")->type_name("ARQUIVO");
}

int ExportTo(Format format, const std::string& output, const std::vector<plat::ExportSheet>& sheets) {
  // Every format but Xlsx becomes CSV here, so callers have to deal with Json and Table before
  // they call.
  const auto kind = format == Format::Xlsx ? plat::ExportFormat::Xlsx : plat::ExportFormat::Csv;
  if (output.empty()) {
    if (kind == plat::ExportFormat::Xlsx) {
      std::cerr << "cnab-retorno: --format xlsx exige --output ARQUIVO.xlsx\n";
      return kUsage;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      if (i) std::cout << "\r\n";
      plat::WriteCsv(std::cout, sheets[i], i == 0);
    }
    std::cout << std::flush;
    return kOk;
  }
  try {
    plat::ExportSheets(output, kind, sheets);
  } catch (const plat::ExportError& e) {
    std::cerr << "cnab-retorno: " << e.what() << "\n";
    return kFailure;
  }
  std::cerr << "Gravado " << output << "\n";
  return kOk;
}

}  // namespace cli
