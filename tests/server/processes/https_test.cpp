// The server over HTTPS with a certificate made for the test: the clients connect with
// https://host:port and check the certificate against the authority they are given.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../seed.h"
#include "../test_db.h"
#include "platform/net/net_connection.h"
#include "server/auth/auth.h"
#include "server_process.h"

using namespace srvtest;
namespace fs = std::filesystem;

namespace {

// std::system gives a wait status, not an exit code, and the code can be taken from it only after
// a normal exit. Any other end gives -1, which matches neither of the codes 0 and 5 expected
// below.
int Shell(const std::string& command) {
  int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An authority, and a certificate for 127.0.0.1 signed by it; a second authority that
// signed nothing of ours.
class Certificates {
 public:
  // The process id in the directory name keeps test runs going on at the same time apart.
  Certificates() : dir_(fs::temp_directory_path() / ("cnab-tls-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    const std::string d = dir_.string();
    const std::string q = " >/dev/null 2>&1";
    ok_ = Shell("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=CNAB-Teste-CA -keyout " + d +
              "/ca.key -out " + d + "/ca.pem" + q) == 0 &&
          Shell("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Outra-CA -keyout " + d +
              "/other.key -out " + d + "/other.pem" + q) == 0 &&
          Shell("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + d + "/server.key -out " + d +
              "/server.csr" + q) == 0 &&
          Shell("printf 'subjectAltName=IP:127.0.0.1,DNS:localhost' > " + d + "/san.ext") == 0 &&
          Shell("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
              "/ca.key -CAcreateserial -days 2 -extfile " + d + "/san.ext -out " + d + "/server.pem" + q) == 0;
  }
  ~Certificates() {
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  // Only builds the path; the file need not exist, as with err.txt below.
  std::string operator()(const char* name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
  bool ok_ = false;
};

// The transport does not depend on the database: SQLite only.
TEST(Https, BothClientsConnectWhenTheCertificateIsTheOneTheyTrust) {
  Certificates certs;
  ASSERT_TRUE(certs.ok()) << "openssl não gerou os certificados";
  const std::string conn = NewDatabase(Backend::SQLite);
  {
    srv::db::Database db(conn);
    Seed(db);
    srv::auth::SetPassword(db, "ANA", "senha-da-ana", srv::auth::HashCost::Minimal);
  }
  ServerProcess server(conn, {"--tls-cert", certs("server.pem"), "--tls-key", certs("server.key")});
  ASSERT_GT(server.port(), 0);

  auto connect = [&](const std::string& ca) {
    plat::TNetConnection c;
    c.Host = "127.0.0.1";
    c.Port = server.port();
    c.Secure = true;
    c.CaFile = ca;
    c.ConnectTimeoutSeconds = 5;
    c.ReadTimeoutSeconds = 10;
    c.Login("ANA", "senha-da-ana");
    std::vector<nlohmann::json> none;
    return c.Call("GetParametros", none);
  };
  EXPECT_TRUE(connect(certs("ca.pem"))["ok"].get<bool>());
  for (const std::string& untrusted : {certs("other.pem"), std::string()}) {  // another authority; the system's
    try {
      connect(untrusted);
      ADD_FAILURE() << "conectou sem conferir o certificado: " << untrusted;
    } catch (const plat::ENetError& e) {
      EXPECT_EQ(e.code(), "TLS_INVALIDO") << e.what();
    }
  }

  // The command line as the operator runs it.
  const std::string base = std::string(CNAB_RETORNO_BIN) + " list --empresa 01 --format json --server https://127.0.0.1:" +
                           std::to_string(server.port()) + " --operador ANA --db '" + conn + "'";
  const std::string err = certs("err.txt");
  EXPECT_EQ(Shell("CNAB_SENHA=senha-da-ana " + base + " --ca-file " + certs("ca.pem") + " >/dev/null 2>" + err), 0)
      << Read(err);
  EXPECT_EQ(Shell("CNAB_SENHA=senha-da-ana " + base + " --ca-file " + certs("other.pem") + " >/dev/null 2>" + err), 5);
  EXPECT_NE(Read(err).find("conexão segura"), std::string::npos) << Read(err);

  // A handshake trickled in a byte at a time, each within the read time-out, is cut off at
  // the header deadline while others are served.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(server.port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const std::string hello = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03" + std::string(60, '\x11');
  bool closed = false;
  for (std::size_t i = 0; i < hello.size() && !closed; ++i) {  // up to 35 s of trickling
    if (::send(fd, hello.data() + i, 1, MSG_NOSIGNAL) != 1) closed = true;
    pollfd p{fd, POLLIN, 0};
    if (!closed && ::poll(&p, 1, 500) > 0) closed = true;  // a half greeting has no answer but the end
    if (i == 2) {
      EXPECT_TRUE(connect(certs("ca.pem"))["ok"].get<bool>());
    }
  }
  ::close(fd);
  EXPECT_TRUE(closed);
}

}  // namespace
