/*
 * Holds the report's texts by key and fills in their %s placeholders. Msg puts the arguments in
 * from left to right, so a text's placeholders must follow the order in which its callers pass
 * them.
 */
#include "report/return_report.h"

namespace report {

const plat::TMessages& ReportMessages() {
  // Built on the first call and kept until the process ends, so callers may hold the reference.
  // Each entry is a key, a bar and the text.
  static const plat::TMessages table{
      "TITULO_REVISAO|Relatório do retorno CNAB (revisão antes da importação)",
      "TITULO_IMPORTADO|Relatório do retorno CNAB nº %s",
      "EMPRESA|Empresa",
      "BANCO|Banco",
      "ARQUIVO|Arquivo",
      "DATA_ARQUIVO|Data do arquivo",
      "IMPORTADO_EM|Importado em",
      "OPERADOR|Operador",
      "EMITIDO_EM|Emitido em %s",
      "PAGINA|Página %s de %s",
      "RESUMO|Boletos por situação",
      "SITUACAO|Situação",
      "QUANTIDADE|Quantidade",
      "VALOR|Valor",
      "TOTAL|Total",
      "SIT_90|Liquidado",
      "SIT_20|Agendado",
      "SIT_01|Rejeitado",
      "SIT_00|Não agendado",
      "SIT_30|Antecipado",
      "SIT_OUTRAS|Outras",
      "PENDENCIAS|Boletos rejeitados e não conciliados (%s)",
      "SEM_PENDENCIAS|Nenhum boleto rejeitado ou não conciliado.",
      "NAO_CONCILIADO|Não conciliado",
      "LINHA|Linha",
      "DOCUMENTO|Documento",
      "NOSSO_NUMERO|Nosso número",
      "FORNECEDOR|Fornecedor",
      "VENCIMENTO|Vencimento",
      "PROBLEMAS|Problemas do arquivo (%s)",
      "PROBLEMAS_TITULO|Problemas do arquivo",
      "SEM_PROBLEMAS|Nenhum problema no arquivo.",
      "ARQUIVO_TODO|Arquivo",
      "DESCRICAO|Descrição",
      "PROBLEMAS_NAO_GUARDADOS|Os problemas do arquivo e as linhas sem boleto no sistema não são guardados na "
      "importação: o relatório da revisão, antes de importar, os mostra.",
      "RETORNO_NAO_ENCONTRADO|Retorno %s não encontrado para a empresa %s.",
      "PDF_NAO_GRAVADO|O relatório não foi gravado em %s.",
      "PDF_GRAVADO|Relatório gravado em %s.",
      "RELATORIO|Relatório",
      "IMPRIMIR|Imprimir...",
      "SALVAR_PDF|Salvar em PDF...",
      "FILTRO_PDF|Arquivos PDF (*.pdf)",
  };
  return table;
}

std::string Msg(std::string_view key, std::initializer_list<std::string> args) {
  std::string text = ReportMessages().Msg(key);
  std::size_t from = 0;
  for (const std::string& a : args) {
    const auto at = text.find("%s", from);
    // Arguments beyond the placeholders are dropped; placeholders beyond the arguments stay in the
    // text.
    if (at == std::string::npos) break;
    text.replace(at, 2, a);
    // Goes on behind the inserted text, so a "%s" inside an argument is not filled in. "Página %s
    // de %s" with 2 and 5 becomes "Página 2 de 5".
    from = at + a.size();
  }
  return text;
}

}  // namespace report
