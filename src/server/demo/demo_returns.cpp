/*
 * Turns the demo's open payables into two Bradesco return texts, one paying them and one reversing
 * them, and can save both to a folder. The payables are listed once and composed twice, differing
 * only in the occurrence code, so the reversal repeats the same documents and amounts in the same
 * order.
 */
#include "server/demo/demo_returns.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/datetime.h"
#include "platform/text.h"
#include "server/demo/demo_data.h"
#include "tools/bradesco_writer.h"

namespace srv::demo {

namespace {

std::string Compose(const std::vector<DemoPayable>& payables, const std::string& fileDate, const char* occurrence) {
  std::string out = tools::BradescoHeader(fileDate, '3') + "\r\n";
  // The header is record 1, so details start at 2 and the trailer takes the number after the last.
  long long sequence = 1, paidCents = 0;
  for (const auto& p : payables) {
    tools::BradescoPayment pay;
    pay.branch = p.filial;
    pay.document = p.documento;
    pay.nossoNumero = plat::Ajusta(plat::Right(p.documento, 9), 9);
    pay.dueDate = plat::FormatDateTime("yyyymmdd", p.vencimento);
    pay.payDate = plat::FormatDateTime("yyyymmdd", plat::Date());
    // Some paid late with interest and fine, some with a discount, so adjustments settle too.
    const long long valor = std::llround(p.valor * 100);
    // Tested before the detail takes its number, so the first payable sees 1 and the second 2: at
    // 100.00 (10000 cents) they pay 10200 and 9500; the next two pay the plain amount.
    if (sequence % 4 == 1) pay.surchargeCents = valor / 50;  // 2 %
    if (sequence % 4 == 2) pay.discountCents = valor / 20;   // 5 %
    pay.paidCents = valor + pay.surchargeCents - pay.discountCents;
    pay.occurrences = occurrence;
    paidCents += pay.paidCents;
    out += tools::BradescoDetail(pay, ++sequence) + "\r\n";
  }
  out += tools::BradescoTrailer(++sequence, paidCents) + "\r\n";
  return out;
}

}  // namespace

DemoReturnFiles BradescoDemoReturns(db::Database& db, const std::string& fileDate) {
  std::vector<DemoPayable> bradesco;
  for (auto& p : ListDemoPayables(db))
    if (p.empresa == "01" && p.cdBancCnab == "237") bradesco.push_back(std::move(p));
  // The file's date as the bank writes it: ddmmyyyy.
  std::string date = fileDate.empty() ? plat::FormatDateTime("ddmmyyyy", plat::Date()) : fileDate;
  return {Compose(bradesco, date, "BD"), Compose(bradesco, date, "JB"), static_cast<int>(bradesco.size())};
}

std::vector<std::string> WriteBradescoDemoReturns(db::Database& db, const std::string& directory) {
  DemoReturnFiles files = BradescoDemoReturns(db);
  std::vector<std::string> paths;
  for (const auto& [name, text] : {std::pair{"bradesco-demo-pagamento.txt", &files.pays},
                                   std::pair{"bradesco-demo-estorno.txt", &files.reverses}}) {
    auto path = (std::filesystem::path(directory) / name).string();
    // Binary mode keeps the CR LF pairs as composed; Windows text mode would add a second CR.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *text;
    if (!out) throw std::runtime_error("não foi possível gravar " + path);
    paths.push_back(path);
  }
  return paths;
}

}  // namespace srv::demo
