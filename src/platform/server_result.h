#pragma once
// Wrapped results of the application server. In JSON:
//   success: {"ok": true,  "result": <payload>}
//   failure: {"ok": false, "error": {"code": "<machine code>", "message": "<text for the operator>"}}
// Plain results are the payload alone. The server builds them with WrapOk / WrapError.
#include <string>

#include <nlohmann/json.hpp>

namespace plat {

nlohmann::json WrapOk(nlohmann::json payload);
nlohmann::json WrapError(const std::string& code, const std::string& message);

// The payload of a successful wrapped result. A failure (or an answer that is not a
// wrapped result at all) is shown with MensErro; with abort the operation ends (EAbort),
// without it a null payload is returned.
nlohmann::json CheckResultServ(const nlohmann::json& result, bool abort = true, int flags = 0);

}  // namespace plat
