/*
 * Runs the server binary in a child process for as long as the object lives. The constructor
 * blocks until the child has printed its port or closed its output; the destructor sends SIGTERM,
 * waits for the child and removes the stderr file. Tests check that port() is not 0 before they
 * connect.
 */
#pragma once
// The server program started as a process on a free port; its port is read from the line it
// prints when it listens, what it writes on stderr is kept in a file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace srvtest {

class ServerProcess {
 public:
  explicit ServerProcess(const std::string& conn, std::vector<std::string> extra = {}) {
    char tmpl[] = "/tmp/cnab-server-stderr-XXXXXX";
    int err = mkstemp(tmpl);
    errPath_ = tmpl;
    int out[2];
    if (err < 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> args{PAG00200_SERVER_BIN, "--db", conn, "--port", "0", "--data-dir", CNAB_SHARED_DATA_DIR};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      close(out[0]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(PAG00200_SERVER_BIN, argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and stdio buffers copied from
      // the test process.
      _exit(127);
    }
    // While the parent holds a write end, fgets below would never see the end of output of a child
    // that died.
    close(out[1]);
    close(err);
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
    // Kept open until the destructor: with no reader left, later output of the server would raise
    // SIGPIPE.
    out_ = f;
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
    std::remove(errPath_.c_str());
  }
  int port() const { return port_; }
  std::string Stderr() const {
    std::ifstream in(errPath_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  FILE* out_ = nullptr;
  std::string errPath_;
};

}  // namespace srvtest
