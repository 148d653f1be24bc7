#pragma once
// The real server program started for a test, stopped when the object goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace srvtest {

// A server process; its port is read from the line it prints when it listens.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& conn, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> words{PAG00200_SERVER_BIN, "--db", conn, "--port", "0", "--data-dir", CNAB_SHARED_DATA_DIR};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      execv(PAG00200_SERVER_BIN, argv.data());
      _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[512];
    while (f && std::fgets(line, sizeof line, f)) {
      std::string s(line);
      auto colon = s.rfind(':');
      if (s.find("escutando") != std::string::npos && colon != std::string::npos) {
        port_ = std::stoi(s.substr(colon + 1));
        break;
      }
    }
    out_ = f;
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  FILE* out_ = nullptr;
};

}  // namespace srvtest
