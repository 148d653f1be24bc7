/*
 * Looks for the reference data folder, known by holding one marker file. A folder given by the
 * caller is taken or refused, never replaced by another; otherwise the candidates are tried in
 * order and a failure lists them all.
 */
#include "server/embedded/data_dir.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace srv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = "bancos.csv";

fs::path ProgramDir() {
  std::error_code ec;
#if defined(_WIN32)
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  // A full buffer means the path was cut off, so it counts as unknown.
  if (n == 0 || n == MAX_PATH) return {};
  return fs::path(std::wstring(buf, n)).parent_path();
#else
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
#endif
}

bool HoldsData(const fs::path& dir) {
  // The error_code form makes an unreadable folder count as no data instead of throwing.
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / kMarker, ec);
}

}  // namespace

std::string FindDataDir(const std::string& given) {
  if (!given.empty()) {
    if (HoldsData(given)) return given;
    throw std::runtime_error("A pasta de dados de referência " + given + " não tem o arquivo " + kMarker +
                             ": indique com --data-dir a pasta data/ do produto.");
  }
  std::vector<fs::path> candidates;
  if (fs::path dir = ProgramDir(); !dir.empty()) {
    candidates.push_back(dir / "data");
    // From /opt/x/bin this gives /opt/x/share/cnab-retorno/data.
    candidates.push_back(dir.parent_path() / "share" / "cnab-retorno" / "data");
  }
#ifdef CNAB_DEFAULT_DATA_DIR
  candidates.emplace_back(CNAB_DEFAULT_DATA_DIR);
#endif
  std::string tried;
  for (const auto& c : candidates) {
    if (HoldsData(c)) return c.string();
    tried += (tried.empty() ? "" : ", ") + c.string();
  }
  throw std::runtime_error("Dados de referência (" + std::string(kMarker) + ") não encontrados em " + tried +
                           ": indique com --data-dir a pasta data/ do produto.");
}

}  // namespace srv
