/*
 * Turns a system error code into a Portuguese phrase that fits inside a longer message. The first
 * matching condition decides, and codes without a phrase fall through to their number.
 */
#include "platform/system_reason.h"

namespace plat {

std::string SystemReason(const std::error_code& ec) {
  // Compared as conditions, so that the system's own codes (Windows too) map the same.
  using std::errc;
  if (ec == errc::no_such_file_or_directory) return "o caminho não existe";
  if (ec == errc::not_a_directory) return "uma parte do caminho é um arquivo, não uma pasta";
  if (ec == errc::is_a_directory) return "o caminho é uma pasta";
  // Systems report a refusal under either code, and the operator needs no distinction.
  if (ec == errc::permission_denied || ec == errc::operation_not_permitted) return "sem permissão de acesso";
  if (ec == errc::file_exists) return "já existe um arquivo com esse nome";
  if (ec == errc::no_space_on_device) return "o disco está cheio";
  if (ec == errc::read_only_file_system) return "o disco é somente de leitura";
  if (ec == errc::filename_too_long) return "o nome é longo demais";
  if (ec == errc::too_many_files_open) return "arquivos abertos demais";
  if (ec == errc::io_error) return "erro de leitura ou gravação no disco";
  if (ec == errc::file_too_large) return "o arquivo ficou grande demais";
  // The number is the code's own value, in its own category, not the portable condition.
  return "erro do sistema " + std::to_string(ec.value());
}

}  // namespace plat
