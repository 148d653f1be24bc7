/*
 * Builds and opens the envelope around application server answers. CheckResultServ checks the
 * shape before it reads anything, then returns the payload or sends a message to MensErro.
 */
#include "platform/server_result.h"

#include "platform/errors.h"

namespace plat {

nlohmann::json WrapOk(nlohmann::json payload) {
  return nlohmann::json{{"ok", true}, {"result", std::move(payload)}};
}

nlohmann::json WrapError(const std::string& code, const std::string& message) {
  return nlohmann::json{{"ok", false}, {"error", {{"code", code}, {"message", message}}}};
}

nlohmann::json CheckResultServ(const nlohmann::json& result, bool abort, int /*flags*/) {
  // The null is reached only when MensErro returns instead of throwing.
  const auto fail = [&](const std::string& text) {
    MensErro(text, abort);
    return nlohmann::json();
  };
  if (!result.is_object()) return fail("Resposta inválida do servidor de aplicação.");
  auto ok = result.find("ok");
  if (ok == result.end() || !ok->is_boolean()) return fail("Resposta inválida do servidor de aplicação.");
  if (ok->get<bool>()) {
    auto payload = result.find("result");
    // A success without "result" is valid and gives null, the same value a reported failure
    // returns.
    return payload == result.end() ? nlohmann::json() : *payload;
  }
  std::string text = "Erro no servidor de aplicação.";
  auto err = result.find("error");
  if (err != result.end() && err->is_object()) {
    auto msg = err->find("message");
    // A missing, empty or non-text message keeps the general text above.
    if (msg != err->end() && msg->is_string() && !msg->get<std::string>().empty()) text = msg->get<std::string>();
  }
  return fail(text);
}

}  // namespace plat
