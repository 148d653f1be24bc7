#pragma once
// The remote data module PAG00200.rdmRetornoCNAB: the eleven methods, with the argument
// order of the client. Wrapped methods answer plat::WrapOk / plat::WrapError; plain ones
// answer the packet and throw (ServiceError, AccessDenied) when they cannot.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/db/database.h"
#include "server/service/packet_answer.h"
#include "server/service/packet_arg.h"

namespace srv {

struct Limits {
  std::size_t maxRowsIn = 500000;    // rows of a packet received
  // Rows of a query answered; more are refused, never cut. As many as a packet received,
  // so every return an import recorded is answered whole.
  std::size_t maxRowsOut = 500000;
  std::size_t maxListItems = 1000;   // values of one list argument
};

class RetornoCNAB {
 public:
  // operador: the operator of the session that calls; every access rule is his.
  RetornoCNAB(db::Database& db, std::string operador, Limits limits = {})
      : db_(db), operador_(std::move(operador)), limits_(limits) {}

  // Empty lists, dates 0 and values 0 set no bound. The by-reference lists come back as
  // they were sent.
  nlohmann::json GetCNABPag(const std::string& empresa, std::string& operadores, double dtIni, double dtFin,
                            std::string& fornecedores, std::string& bancosBenef, const std::string& docIni,
                            const std::string& docFin, double dtVencIni, double dtVencFin, std::string& tiposBaixa,
                            double vrIni, double vrFin, const std::string& nrRetorno);
  // The same answer with its list kept as a packet, for a caller that writes it out.
  PacketAnswer GetCNABPagAnswer(const std::string& empresa, std::string& operadores, double dtIni, double dtFin,
                                std::string& fornecedores, std::string& bancosBenef, const std::string& docIni,
                                const std::string& docFin, double dtVencIni, double dtVencFin,
                                std::string& tiposBaixa, double vrIni, double vrFin, const std::string& nrRetorno);
  nlohmann::json GetBoletoPag(const std::string& empresa, const std::string& nrRetorno);
  nlohmann::json GetErroCNABPag(const std::string& filial, const std::string& documento);
  nlohmann::json GetEmprBanc(const std::string& cdBancCnab, const std::string& empresa);  // plain
  nlohmann::json GetParametros();

  // arquivo (optional): a one-row packet naming the file read (DSHASHARQ, NRSEQARQ,
  // DTARQUIVO); a file imported before is then a finding. cdsDados of ImportaCNAB may carry
  // the same columns, and IDREIMPORTA "S" when the operator confirmed importing it again.
  // The working set is taken by value: a caller that moves it in lets its rows be moved, not
  // copied; the server hands it over with its rows already out of the tree (PacketArg).
  nlohmann::json ValidaArqCNAB(const std::string& empresa, const std::string& cdBanco, nlohmann::json retorno,
                               const nlohmann::json& ocorrencia, const nlohmann::json& msg,
                               const nlohmann::json& arquivo = nullptr);
  // The same answer with its two packets kept as packets, for a caller that writes them out.
  PacketAnswer ValidaArqCNABAnswer(const std::string& empresa, const std::string& cdBanco, PacketArg retorno,
                                   const nlohmann::json& ocorrencia, const nlohmann::json& msg,
                                   const nlohmann::json& arquivo);
  nlohmann::json ImportaCNAB(PacketArg retorno, const nlohmann::json& ocorrencia,
                             const nlohmann::json& dados, const nlohmann::json& msg);

  nlohmann::json VerificaEstorno(const nlohmann::json& retorno);
  nlohmann::json GeraEstorno(const nlohmann::json& retorno, std::string& geraEstorno, const std::string& dataArquivo,
                             double dataProc, const std::string& filial, const std::string& operador);

  nlohmann::json GetChaveBolCaixa(std::string& refEmpresa, std::string& codBarras, double vrDocumento);  // plain
  nlohmann::json GetBolBanrisul(std::string& codBarras);                                                 // plain

  // Payables of the company sent in a remittance more than `dias` days before `dataRef`
  // (0: today) that no return answered; `banco` empty for every bank.
  nlohmann::json GetBoletoSemRetorno(const std::string& empresa, double dias, const std::string& banco, double dataRef);
  // Beyond the eleven: the report of an imported return, {"boletos": packet, "ocorrencias": packet}.
  nlohmann::json GetRelatorioCNAB(const std::string& empresa, const std::string& nrRetorno);

  const std::string& operador() const { return operador_; }

 private:
  db::Database& db_;
  std::string operador_;
  Limits limits_;
};

// Runs a wrapped method's body: ServiceError becomes its WrapError, anything else is logged
// and answered with a general text.
nlohmann::json Wrapped(const char* method, const std::function<nlohmann::json()>& body);

}  // namespace srv
