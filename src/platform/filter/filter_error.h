#pragma once
// Raising filter errors with the message users see.
#include <cstddef>
#include <string_view>

namespace plat::filter::detail {

// Throws FilterError "Filtro inválido na posição <pos>: <what>".
[[noreturn]] void Fail(std::size_t pos, std::string_view what);

}  // namespace plat::filter::detail
