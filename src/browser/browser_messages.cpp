/*
 * Holds the Portuguese texts of the browser and of its filter dialog, in two separate tables of
 * "key|text" entries. Each function builds its table on the first call and returns a reference to
 * that same table afterwards. The filter dialog assigns its table to msgPadrao and asks for texts
 * by key, so a key changed here must also change where it is used.
 */
#include "browser/browser_messages.h"

namespace Cli_pag00200 {

const plat::TMessages& BrowserMessages() {
  // The leading zero is part of the key: "1" is "Cheque Automático", while "01" is "Retorno com
  // Erro". One-digit keys name payment types and two-digit keys name return situations, so both
  // sets fit in one table.
  static const plat::TMessages table{
      "EMPRESA_NAO_CAD|Empresa não cadastrada.",
      "EMPRESA_DEVE_SER|Empresa deve ser informada.",
      "ARQUI_EMPTY|Arquivo deve ser informado.",
      "ARQU_DEVE_SER|Arquivo deve ser informado.",
      "DIR_INVALIDO|Diretório não existe.",
      "ARQU_INVALIDO|Arquivo não existe.",
      "RETORNO_INV|Retorno não está disponível para o banco informado.",
      "BAIXAPAG|Baixa de conta a pagar",
      "BANCO_NINF|Banco deve ser informado.",
      "BANCO_INV|Banco não cadastrado.",
      "IMP|Importando ...",
      "1|Cheque Automático",
      "2|Cheque Manual",
      "3|Doc. (CNAB)",
      "4|Dinheiro",
      "5|Débito Automático",
      "6|Crédito em Conta (CNAB)",
      "7|Boleto Bancário (CNAB)",
      "S|Sim",
      "N|Não",
      "00|Não Agendado",
      "01|Retorno com Erro",
      "10|Sem Retorno",
      "20|Retorno Ok",
      "90|Baixado via CNAB",
      "Gera_Bx|Gerando baixa(s)...",
      "Emp_Nr|Empresa não relacionada ao operador logado.",
  };
  return table;
}

}  // namespace Cli_pag00200

namespace Cli_pag00201 {

const plat::TMessages& FilterMessages() {
  // The short entries such as "Fornece" are picker captions, which the dialog joins by "|" to the
  // matching text for an empty list. Keys are used as spelled, "tIPO_Nao_Ha" included.
  static const plat::TMessages table{
      "DataInicial_Deve|Data de retorno inicial deve ser informada.",
      "DataFinal_Deve|Data de retorno final deve ser informada.",
      "DtIni<DtFin|Data de retorno inicial deve ser menor ou igual à data de retorno final.",
      "Operador_Deve|Operador deve ser informado.",
      "OPERADOR|Operador ",
      "Operador_NCadas|Não há operador cadastrado",
      "Filial|Filial",
      "Fornece|Fornecedor",
      "NFornece|Não há fornecedor cadastrado.",
      "Forn_inf|Fornecedor deve ser informado.",
      "BancBene|Banco Beneficiário",
      "NBancBene|Não há banco cadastrado.",
      "BancBene_inf|Banco Beneficiário deve ser informado.",
      "NumeroIni_inf|Número inicial deve ser informado.",
      "NumeroIni_menor|Número inicial deve ser menor ou igual ao número final.",
      "NumeroFin_inf|Número final deve ser informado.",
      "DtVencIni_inf|Data de vencimento inicial deve ser informada.",
      "DtVencIni_menor|Data de vencimento inicial deve ser menor ou igual a data de vencimento final.",
      "DtVencFin_inf|Data de vencimento final deve ser informada.",
      "Fpag|Tipo de Baixa",
      "FormPag_inf|Tipo de Baixa deve ser informado.",
      "tIPO_Nao_Ha|Não há tipo de baixa cadastrado.",
      "VrLiqu_menor|Valor inicial deve ser menor ou igual ao valor final.",
  };
  return table;
}

}  // namespace Cli_pag00201
