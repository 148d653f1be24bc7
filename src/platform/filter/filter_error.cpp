/*
 * Raises filter errors, with the position both in the message and in the exception, so callers
 * needn't parse the text; handlers for DatabaseError catch them too.
 */
#include "platform/filter/filter_error.h"

#include <string>

#include "platform/recordset/recordset.h"

namespace plat {

FilterError::FilterError(const std::string& message, std::size_t position)
    : DatabaseError(message), position_(position) {}

}  // namespace plat

namespace plat::filter::detail {

void Fail(std::size_t pos, std::string_view what) {
  std::string message = "Filtro inválido na posição " + std::to_string(pos) + ": ";
  message.append(what);
  throw FilterError(message, pos);
}

}  // namespace plat::filter::detail
