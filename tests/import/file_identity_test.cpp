// What the dialog tells the server of the file it read: its SHA-256 and, for CNAB 240, the
// bank's sequence number and date from the file header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/file_identity.h"

namespace {

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  auto path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(ReturnFileIdentity, HashOfTheBytesAndTheCnab240HeadersNumberAndDate) {
  using Cli_pag00202::IdentifyReturnFile;
  const std::string abc = WriteTemp("cnab-identity-abc.txt", "abc");
  EXPECT_EQ(IdentifyReturnFile(abc).sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(IdentifyReturnFile(abc).sequencia, "");

  std::string header(240, ' ');
  header.replace(0, 8, "34100000");
  header.replace(142, 1, "2");
  header.replace(143, 8, "15032023");  // 15/03/2023
  header.replace(157, 6, "000042");
  const auto cnab = IdentifyReturnFile(WriteTemp("cnab-identity-240.txt", header + "\r\n" + std::string(240, '3')));
  EXPECT_EQ(cnab.sequencia, "000042");
  EXPECT_DOUBLE_EQ(cnab.dtArquivo, 45000);
  EXPECT_EQ(cnab.sha256.size(), 64u);

  // A header with a date that is no date, or a 500-position layout: hashed, nothing more.
  header.replace(143, 8, "99999999");
  EXPECT_DOUBLE_EQ(IdentifyReturnFile(WriteTemp("cnab-identity-bad.txt", header)).dtArquivo, 0);
  EXPECT_EQ(IdentifyReturnFile(WriteTemp("cnab-identity-500.txt", "0" + std::string(499, '1'))).sequencia, "");
  EXPECT_EQ(IdentifyReturnFile("/nonexistent/cnab.txt").sha256, "");
}

}  // namespace
