#include "cli/user_errors.h"

#include <filesystem>
#include <fstream>

namespace cli {

namespace fs = std::filesystem;

std::string SystemReason(const std::error_code& ec) {
  // Compared as conditions, so that the system's own codes (Windows too) map the same.
  using std::errc;
  if (ec == errc::no_such_file_or_directory) return "o caminho não existe";
  if (ec == errc::not_a_directory) return "uma parte do caminho é um arquivo, não uma pasta";
  if (ec == errc::is_a_directory) return "o caminho é uma pasta";
  if (ec == errc::permission_denied || ec == errc::operation_not_permitted) return "sem permissão de acesso";
  if (ec == errc::file_exists) return "já existe um arquivo com esse nome";
  if (ec == errc::no_space_on_device) return "o disco está cheio";
  if (ec == errc::read_only_file_system) return "o disco é somente de leitura";
  if (ec == errc::filename_too_long) return "o nome é longo demais";
  return "erro do sistema " + std::to_string(ec.value());
}

std::string UserMessage(const std::exception& e) {
  if (const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e)) {
    const std::string path = fe->path1().empty() ? std::string() : " " + fe->path1().string();
    return "Não foi possível usar" + path + ": " + SystemReason(fe->code()) + ".";
  }
  return e.what();
}

std::string FileProblem(const std::string& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return "O arquivo " + path + " não existe.";
  if (fs::is_directory(status)) return path + " é uma pasta: informe um arquivo que está nela.";
  if (!fs::is_regular_file(status)) return path + " não é um arquivo comum.";
  if (!std::ifstream(path, std::ios::binary)) return "Sem permissão para ler o arquivo " + path + ".";
  return {};
}

std::string ReturnFileProblem(const std::string& path) {
  if (std::string problem = FileProblem(path); !problem.empty()) return problem;
  std::error_code ec;
  if (fs::file_size(path, ec) == 0 && !ec) return "O arquivo " + path + " está vazio: não é um arquivo de retorno.";
  return {};
}

}  // namespace cli
