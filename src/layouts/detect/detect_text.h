#pragma once
// The detection told in Portuguese, from its message table: a line for the verdict, one
// for each test, and the bank codes the file names.
#include <string>
#include <vector>

#include "layouts/detect/detect.h"
#include "platform/messages.h"

namespace layouts::detect {

const plat::TMessages& DetectMessages();

std::string VerdictText(const Detection& d);
// "tamanho do registro", "código do banco", ...
std::string TestName(Test t);
// "passou"/"falhou"-free wording of what the test found ("banco 341 nas posições 1-3").
std::string TestText(const TestResult& t);
// "Retorno_Itau (banco 341, CNAB 240; quando o padrão CNAB da empresa não é 2)".
std::string ReaderText(const ReaderResult& r, const Detection& d);
// Why the reader does not fit: its first test that did not pass; empty when it fits.
std::string FailureText(const ReaderResult& r);

// The CNAB bank codes of the readers named, as the file holds them where it has a bank
// code (Rural's 453 or 749), in catalogue order without repeats.
std::vector<std::string> NamedBankCodes(const Detection& d);

// Replaces each "%s" of the text in turn.
std::string Fill(std::string text, const std::vector<std::string>& parts);

}  // namespace layouts::detect
