#pragma once
// The application server inside this process, on 127.0.0.1 over an SQLite file with the
// demo data: the product's embedded default and the world of the end-to-end tests.
#include <memory>
#include <string>

namespace srv {

struct EmbeddedOptions {
  std::string db;             // "sqlite:PATH"; empty: pag00200-demo.db in the user's data folder
  std::string dataDir;        // reference data; empty: found beside the program (FindDataDir)
  int port = -1;              // 0: any free port; -1: the program's choice (SetEmbeddedPort)
  std::string demoPassword;   // for the demo operators when the data set is created
  bool initDemo = true;
  bool fastHashes = false;    // tests: cheaper password hashes
};

class EmbeddedServer {
 public:
  explicit EmbeddedServer(EmbeddedOptions options);
  ~EmbeddedServer();  // stops serving and waits for the server thread
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  int Port() const;
  const std::string& Host() const;
  const std::string& Database() const;
  // The password of the demo operators when this start created the data set; empty when
  // the data set was there already.
  const std::string& CreatedPassword() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The port of the embedded servers that leave it to the program (pag-host --port); 0 until set.
void SetEmbeddedPort(int port);

// The default database of the embedded server for this user.
std::string DefaultEmbeddedDatabase();

}  // namespace srv
