#pragma once
// The report of an imported return, from what the server keeps of it (GetRelatorioCNAB).
#include <nlohmann/json_fwd.hpp>

#include "report/return_report.h"

namespace report {

struct ImportedHeader {
  std::string empresa, nmEmpresa, banco, nmBanco, arquivo, retorno, operador;
  double importadoEm = 0;  // day number with the time
};

// result: the unwrapped answer of GetRelatorioCNAB.
ReturnReport FromImported(const ImportedHeader& header, const nlohmann::json& result);

// The header from the browser's list of returns, at its current row, and the company.
ImportedHeader HeaderOfReturn(plat::RecordSet& cdsCnabPag, const std::string& empresa, const std::string& nmEmpresa);

}  // namespace report
