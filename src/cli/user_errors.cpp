/*
 * Turns exceptions and unusable paths into Portuguese sentences for the user. The two path checks
 * report a problem as text and success as an empty string, and the check for return files first
 * applies the general one.
 */
#include "cli/user_errors.h"

#include <filesystem>
#include <fstream>

#include "platform/system_reason.h"

namespace cli {

namespace fs = std::filesystem;

std::string UserMessage(const std::exception& e) {
  if (const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e)) {
    const std::string path = fe->path1().empty() ? std::string() : " " + fe->path1().string();
    return "Não foi possível usar" + path + ": " + plat::SystemReason(fe->code()) + ".";
  }
  return e.what();
}

std::string FileProblem(const std::string& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return "O arquivo " + path + " não existe.";
  if (fs::is_directory(status)) return path + " é uma pasta: informe um arquivo que está nela.";
  if (!fs::is_regular_file(status)) return path + " não é um arquivo comum.";
  // Opening the file is the real test of read permission; the temporary stream closes at once.
  if (!std::ifstream(path, std::ios::binary)) return "Sem permissão para ler o arquivo " + path + ".";
  return {};
}

std::string ReturnFileProblem(const std::string& path) {
  if (std::string problem = FileProblem(path); !problem.empty()) return problem;
  std::error_code ec;
  // On failure file_size returns its largest value and sets ec, so only a true zero is told as
  // empty.
  if (fs::file_size(path, ec) == 0 && !ec) return "O arquivo " + path + " está vazio: não é um arquivo de retorno.";
  return {};
}

}  // namespace cli
