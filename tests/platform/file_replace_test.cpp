/*
 * Checks that plat::WriteReplacing gives the target either all the new bytes or leaves the old
 * ones. Each test works in its own folder: Writing makes the callback that does the write, Slurp
 * reads the outcome back, and Entries lists the folder, so a leftover temporary file shows up as
 * an extra name. One test makes saves fail over an existing file, the other writes to a named
 * pipe.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_replace.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_entries.h"

namespace fs = std::filesystem;

namespace {

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart. Clearing the folder first matters because Entries
    // would count files left by a run that died under the same id.
    dir_ = fs::temp_directory_path() / ("cnab-replace-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = (dir_ / "saida.dat").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Entries() const { return testsupport::FolderEntries(dir_); }

  fs::path dir_;
  std::string target_;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The closure holds its own copy of the text and opens whatever path it is handed, which need not
// be the target.
plat::FileWriter Writing(const std::string& text) {
  return [text](const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out an error that would otherwise appear only when the stream closes,
    // where it is lost. EIO stands in for a zero errno, since an error code of zero means success.
    return out.flush() ? std::error_code() : std::error_code(errno ? errno : EIO, std::generic_category());
  };
}

// Every way a save can go wrong leaves the earlier file as it was and nothing beside it.
TEST_F(FileReplace, AFailedSaveKeepsTheEarlierFileAndLeavesNothingBeside) {
  ASSERT_FALSE(plat::WriteReplacing(target_, Writing("antigo")));
  ASSERT_EQ(Slurp(target_), "antigo");

  struct Case {
    const char* what;
    std::function<void()> save;
  };
  const Case cases[] = {
      {"the writer reports an error half-way",
       [&] {
         EXPECT_TRUE(plat::WriteReplacing(target_, [](const std::string& path) {
           std::ofstream(path) << "metade";
           return std::error_code(ENOSPC, std::generic_category());
         }));
       }},
      {"the writer throws half-way",
       [&] {
         EXPECT_THROW(plat::WriteReplacing(target_,
                                           [](const std::string& path) -> std::error_code {
                                             std::ofstream(path) << "metade";
                                             throw std::runtime_error("falhou");
                                           }),
                      std::runtime_error);
       }},
      {"the disk fills half-way",
       [&] {
         testsupport::FileSizeLimit limit(4);
         ASSERT_TRUE(limit.Set());
         // The text has 12 bytes and the limit is 4, so the flush in Writing fails and its errno
         // must come back unchanged.
         EXPECT_EQ(plat::WriteReplacing(target_, Writing("novo e maior")), std::errc::file_too_large);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.save();
    EXPECT_EQ(Slurp(target_), "antigo");
    EXPECT_EQ(Entries(), std::vector<std::string>{"saida.dat"});
  }

  ASSERT_FALSE(plat::WriteReplacing(target_, Writing("novo")));
  EXPECT_EQ(Slurp(target_), "novo");
  EXPECT_EQ(Entries(), std::vector<std::string>{"saida.dat"});
  EXPECT_EQ(plat::WriteReplacing((dir_ / "nao" / "existe.dat").string(), Writing("x")), std::errc::no_such_file_or_directory);
}

// Renaming a file over a pipe or a device would put a plain file in its place: such a
// target is written as it is and stays what it was.
TEST_F(FileReplace, APipeNamedAsTargetIsWrittenAndStaysAPipe) {
  const std::string fifo = (dir_ / "tubo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing waits until someone opens it for reading, so the reader needs its
  // own thread. The join must come before received is looked at.
  std::thread reader([&] { received = Slurp(fifo); });
  const std::error_code ec = plat::WriteReplacing(fifo, Writing("pelo tubo"));
  reader.join();
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(received, "pelo tubo");
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Entries(), std::vector<std::string>{"tubo"});
}

}  // namespace
