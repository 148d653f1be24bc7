/*
 * Supplies the fixed texts of the controls and dialogs from one shared table, keyed by the code
 * before the bar.
 */
#include "platform/controls/house_messages.h"

namespace plat {

const TMessages& HouseMessages() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const TMessages table{
      "DATA_INV|Data inválida: %s.",
      "NUMERO_INV|Número inválido: %s.",
      "CONF_EXCLUI|Confirma a exclusão do registro?",
      "REG_NAO_ENC|Registro não encontrado.",
      "LISTA_VAZIA|Não há registros para pesquisar.",
      "OPCOES_GRAVADAS|Opções gravadas.",
      "OPCOES_NAO_HA|Não há opções gravadas para esta tela.",
      "OPCOES_ERRO|Não foi possível gravar as opções em %s: %s",
      "SIM|Sim",
      "NAO|Não",
      "OK|OK",
      "CANCELAR|Cancelar",
      "ABRIR|Abrir",
  };
  return table;
}

}  // namespace plat
