// The server program as an operator starts it.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "server/db/database.h"
#include "server_process.h"

using srvtest::ServerProcess;

namespace {

std::filesystem::path FreshDir() {
  // mkdtemp writes the final name into this array, so it must be writable; the returned path holds
  // its own copy.
  char tmpl[] = "/tmp/cnab-server-program-XXXXXX";
  return mkdtemp(tmpl);
}

TEST(ServerProgram, ListeningBeyondThisMachineWithoutTlsIsWarnedAbout) {
  auto dir = FreshDir();
  const std::string db = "sqlite:" + (dir / "a.db").string();
  struct Case {
    std::string listen;
    bool warned;
  } cases[] = {{"0.0.0.0", true}, {"127.0.0.1", false}};
  for (const auto& c : cases) {
    // Destroyed at the end of each pass, so the first server has stopped before the next opens the
    // same database.
    ServerProcess server(db, {"--listen", c.listen});
    ASSERT_GT(server.port(), 0) << server.Stderr();
    // Read as soon as the port is known, so the warning must be written before the server
    // announces that it listens.
    const std::string err = server.Stderr();
    EXPECT_EQ(err.find("AVISO: o servidor escuta em " + c.listen + " sem TLS") != std::string::npos, c.warned) << err;
  }
  std::filesystem::remove_all(dir);
}

TEST(ServerProgram, ANewDatabaseFileIsReadableByItsOwnerOnly) {
  auto dir = FreshDir();
  const auto file = dir / "novo.db";
  {
    ::umask(022);
    // Under umask 022 an ordinary new file gets 0644, so the 0600 below must come from the code
    // that creates the files.
    ServerProcess server("sqlite:" + file.string());
    ASSERT_GT(server.port(), 0) << server.Stderr();
    // The journal files exist while a connection is open. The sessions' file too.
    srv::db::Database open("sqlite:" + file.string());
    open.session() << "CREATE TABLE T (X INTEGER)";
    srv::db::Database sessions("sqlite:" + file.string() + "-sessoes");
    // Succeeds only if the server has already created the table SESSAO.
    sessions.session() << "SELECT COUNT(*) FROM SESSAO";
    for (const char* base : {"", "-sessoes"})
      for (const char* ext : {"", "-wal", "-shm"}) {
        const std::string name = file.string() + base + ext;
        struct stat st {};
        ASSERT_EQ(::stat(name.c_str(), &st), 0) << name;
        // The mask drops the file type bits.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
      }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
