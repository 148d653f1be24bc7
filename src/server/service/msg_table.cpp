/*
 * Builds the message table from the client's packet and fills in its texts. Msg looks in the
 * client's table first and then in the server's own texts, so the client's wording wins when both
 * have the key.
 */
#include "server/service/msg_table.h"

#include "platform/text.h"

namespace srv {

namespace {
// Findings the dialog's table may not hold yet, in the table's own tone.
const std::unordered_map<std::string, std::string>& ServerTexts() {
  // Built on the first call and kept for the whole run, so iterators into it stay valid in Msg.
  static const std::unordered_map<std::string, std::string> texts = {
      {"BOL_ESTORNADO", "Pagamento estornado pelo banco: o boleto não será baixado por este retorno."},
      {"LINHA_RECUSADA", "Importação recusada. Linha %s: %s"},
      {"SITU_INV", "Situação do boleto no retorno não é válida"},
      {"ARQ_JA_IMP", "Arquivo já importado em %s por %s, retorno nº %s"},
      {"REIMP_NCONF", "%s. A nova importação precisa ser confirmada."},
  };
  return texts;
}
}  // namespace

MsgTable MsgTable::FromPacket(const Packet& p) {
  MsgTable t;
  for (std::size_t r = 0; r < p.RowCount(); ++r) {
    std::string key = p.Str(r, "CDMESSAGE");
    if (key.empty()) continue;
    t.texts_.try_emplace(key, plat::Left(p.Str(r, "DSMESSAGE"), 200));  // first line of a key wins
  }
  return t;
}

std::string MsgTable::Msg(std::string_view key, const std::vector<std::string>& args) const {
  auto it = texts_.find(std::string(key));
  if (it == texts_.end()) {
    it = ServerTexts().find(std::string(key));
    if (it == ServerTexts().end()) return "[" + std::string(key) + "]";
  }
  const std::string& text = it->second;
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Arguments are copied without being scanned again, so a "%s" inside one appears as it is.
    // With "Linha %s: %s" and the single argument "7" the result is "Linha 7: ".
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      if (next < args.size()) out += args[next];
      ++next;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace srv
