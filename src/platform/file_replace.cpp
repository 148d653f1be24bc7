/*
 * Saves a file by chaining write, fsync and rename on a temporary in the target's own directory,
 * each step running only while the error code is still empty.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace plat {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code SyncToDisk(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code ec;
  // The code is taken before close, which may overwrite errno.
  if (::fsync(fd) != 0) ec = LastError();
  ::close(fd);
  return ec;
}

// Unique per process and call: two saves of the same target never share a temporary.
std::string TemporaryBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

std::error_code WriteReplacing(const std::string& path, const FileWriter& write) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return write(path);
  const std::string temp = TemporaryBeside(path);
  std::error_code ec;
  try {
    ec = write(temp);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (!ec) ec = SyncToDisk(temp);
  if (!ec && ::rename(temp.c_str(), path.c_str()) != 0) ec = LastError();
  // A failed step leaves the temporary under its own name; after a successful rename that name is
  // gone, so nothing is unlinked.
  if (ec) ::unlink(temp.c_str());
  return ec;
}

}  // namespace plat
