/*
 * Holds the Portuguese texts of the import in one table, each under a short key. Code elsewhere
 * names only the key, as the line walk does when it reports "LINHA_VAZIA" or "ARQ_UTF8", and the
 * wording stays here. The table is built once, on the first call of its accessor, and is then
 * shared read-only by all callers. Besides error texts it holds situation labels, questions to
 * confirm, progress lines and the yes and no words.
 */
#include "layouts/core/import_messages.h"

namespace Cli_pag00202 {

// Gives every caller the same object by const reference, so nobody can reorder or reword it
// through this call. The reference stays valid until the program's static objects are destroyed at
// exit. Since the order of the entries is part of what the server receives, moving an entry, or
// adding one in the middle, changes the position of those after it even when no text changes.
const plat::TMessages& ImportaCNABMessages() {
  // Each entry is one string, the key before the bar and the text after it, so a text should not
  // contain a bar of its own. The %s marks are filled by whoever uses the message, and their
  // number and order must match the values given: with 12 and 10, TRAILER_QTDREG reads "informada
  // no trailer (12) difere da quantidade lida no arquivo (10)". CCORR_DIF and ARQ_JA_IMP take
  // three values, LEITURA_FALHOU two.
  static const plat::TMessages table{
      // Texts only the application server uses.
      "AGENCIA_DIF|Agência do fornecedor não cadastrada no boleto",
      "BOL_BAIXADO|Boleto está ligado a uma baixa",
      "CDAJUSTE_NINF|Tipo de ajuste não está parametrizado",
      "CONTA_DIF|Conta debitada não cadastrada para o boleto",
      "EMP_DIF|Empresa do boleto (%s) é diferente da empresa informada.",
      "VRACRE_NINF|Valor do acréscimo não foi informado",
      "VRDESC_NINF|Valor do desconto não foi informado",
      "BOLETO_EMPTY|Boleto não encontrado no sistema",
      "AJUSTE_NINF|Tipo de ajuste não está parametrizado",
      "AJUSTE_CAD|Boleto já possui ajuste cadastrado para o tipo de ajuste parametrizado",
      "EMPRESA_DIF|Empresa do boleto é diferente da empresa informada",
      "BOLETO_CC|Boleto não possui conta corrente cadastrada.",
      "VrBoleto_Inv|Valor do boleto no sistema difere do valor nominal do boleto no arquivo",
      "VrBolDifVrBx|Valor nominal do boleto mais acréscimos e descontos difere do valor pago",
      "Msg_Baixa|Baixa realizada via importação CNAB. Retorno nº %s",
      "Msg_Baixa_AntAut|Baixa realizada via importação CNAB (Antecipação). Retorno nº %s",
      "Tp_Bx_Cad|Boleto não possui tipo de baixa a pagar cadastrado",
      "ALT_BLOQ|Operação bloqueada. Documento em alteração por outro usuário.",
      "CCORR_DIF|Conta corrente de débito (%s) / (%s) / (%s) é diferente da conta corrente do boleto.",
      "Bol_sem_rem|Boleto não está ligado a uma remessa.",
      "BOL_ESTORNADO|Pagamento estornado pelo banco: o boleto não será baixado por este retorno.",
      "ARQ_JA_IMP|Arquivo já importado em %s por %s, retorno nº %s",
      "LINHA_RECUSADA|Importação recusada. Linha %s: %s",
      // Texts of the dialog and of the readers.
      "ARQU_DEVE_SER|Arquivo deve ser informado.",
      "ARQU_INVALIDO|Arquivo não existe.",
      "BANCO_INV|Código do banco na compensação é diferente do banco informado para importação do retorno.",
      "BANCO_NINF|Banco deve ser informado.",
      "CDINSC_NCAD|Inscrição da empresa não cadastrada",
      "DIR_INVALIDO|Diretório não existe.",
      "DTPG_INV|Data da efetivação do pagamento não é uma data válida",
      "DTPG_NINF|Data da efetivação do pagamento não foi informada",
      "HEADER_INV|Erro de identificação do registro header",
      "INFRET_NINF|Código de ocorrência do retorno não foi informado",
      "INSTRUMOV_NINF|Instrução de movimento não foi informada",
      "LINHA_INV|Identificação do registro não é válida",
      "LINHA_VAZIA|Linha em branco",
      "NRRET_NINF|Número do boleto no banco (Nosso Número) não informado",
      "OCOR_NINF|Ocorrência não informada",
      "RET_INV|Arquivo informado não é um arquivo de retorno",
      "TPINSC_NINF|Tipo de inscrição de empresa não informado",
      "TPMOV_NINF|Tipo de movimento não foi informado",
      "TPPROCESSA_INV|Tipo de processamento foi informado incorretamente",
      "TPPROCESSA_NINF|Tipo de processamento não foi informado",
      "VRACRE_INV|Valor do acréscimo não é um valor válido",
      "VRDESC_INV|Valor do desconto não é um valor válido",
      "VRPG_INV|Valor de pagamento não é um valor válido",
      "VRPG_NINF|Valor do pagamento não foi informado",
      "Valida_Arquivo|Validando arquivo CNAB...",
      "Import_CNAB|Importando arquivo CNAB...",
      "REIMPORTA|%s. Importar o arquivo novamente? Nenhum boleto já baixado será baixado outra vez.",
      "LEITURA_FALHOU|A leitura do arquivo parou na linha %s: %s. As linhas lidas até ela estão na lista; o "
      "arquivo não pode ser importado.",
      "20A|Agendado",
      "90B|Liquidado",
      "00C|Não Agendado",
      "01D|Rejeitado",
      "10E|Sem Retorno",
      "30T|Antecipado",
      "RETORNO_INV|Operação bloqueada! Importação CNAB não está disponível para o banco informado.",
      "Gera_Log|Atenção! Serão gerados os arquivos de log (%s) e (%s) dentro do diretório onde se encontra o "
      "arquivo de retorno. Confirma geração?",
      "TpAj_Inf|Tipo de ajuste no CNAB não está parametrizado.",
      "Sucesso|O arquivo CNAB foi importado com sucesso.",
      "Nao_ha_dados|Não há dados a serem importados.",
      "AGENC_INV|Agência não cadastrada.",
      "TpAjAntAut_NInf|Tipo de Ajuste de Desconto deve ser informado na tela \"Parâmetros de Contas a Pagar\" para "
      "realizar a Antecipação Automática.",
      "TpBxAntAut_NInf|Tipo de Baixa deve ser cadastrado na tela \"Parâmetros de Contas a Pagar\"  para realizar a "
      "Antecipação Automática.",
      "Estorno|Existe(m) ocorrência(s) referente a estorno. Será feita a exclusão da baixa e os títulos serão "
      "estornados. Caso ocorra alguma inconsistência no momento da exclusão da baixa a mesma não será realizada. "
      "Caso necessário, a exclusão poderá ser realizada manualmente através da tela Baixa (Pagamento). Confirma "
      "Operação?",
      "S|Sim",
      "N|Não",
      "Gera_Estorno|Realizando exclusão da baixa ...",
      "EstornoSucesso|Estorno realizado com sucesso.",
      "EstornoIncomp|A exclusão da baixa e o estorno não foi realizado para todos os títulos devido a "
      "inconsistência. A exclusão pode ser feita manualmente na tela Baixa (Pagamento).",
      "Verifica_Estorno|Verificando se os títulos estornados, encontram-se baixados no sistema ...",
      "ExcluNReal|Para que a exclusão da baixa dos títulos estornados seja realizada, é necessário que o Tipo de "
      "Crédito Bancário para Estorno, disponível na tela, Parâmetros de Contas a Pagar, esteja informado.",
      "DETECTA_OUTRO_BANCO|Aviso: o leitor do banco escolhido não lê este arquivo. %s",
      "DETECTA_ARQUIVO|Aviso: %s",
      "EstornoNReal|Exclusão da baixa não realizada para o(s) título(s) devido a inconsistências. A baixa deve ser "
      "excluída manualmente na tela (Baixa) Pagamento.",
      // Totals of the trailers and the file's encoding.
      "TRAILER_QTDREG|Quantidade de registros informada no trailer (%s) difere da quantidade lida no arquivo (%s)",
      "TRAILER_VALOR|Valor total informado no trailer (%s) difere da soma dos valores lidos no arquivo (%s)",
      "TRAILER_QTDLOTES|Quantidade de lotes informada no trailer (%s) difere da quantidade lida no arquivo (%s)",
      "ARQ_UTF8|Arquivo gravado em UTF-8: os caracteres acentuados foram convertidos antes da leitura",
  };
  // Long texts above are written as neighbouring literals that the language joins into one, so the
  // space at the end of a piece is what separates the words, and the comma is what ends an entry.
  // A comma left out between two entries would still compile, but would merge the second key and
  // text into the first message and move every later entry up by one.
  return table;
}

}  // namespace Cli_pag00202
