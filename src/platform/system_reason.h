#pragma once
// Why the system refused a file operation, in Portuguese: the C library's texts are
// English ("No such file or directory") and reach the operator inside our messages.
#include <string>
#include <system_error>

namespace plat {

std::string SystemReason(const std::error_code& ec);
inline std::string SystemReason(int err) { return SystemReason(std::error_code(err, std::generic_category())); }

}  // namespace plat
