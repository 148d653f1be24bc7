#pragma once
// Saving over a file the user keeps: the new content goes beside the target under a name of
// its own, reaches the disk, and only then takes the target's name, so a full disk, an error
// half-way or a crash leaves the earlier file whole. A target that exists and is not a
// regular file (a device, a pipe) is written as it is: renaming over it would replace it.
#include <functional>
#include <string>
#include <system_error>

namespace plat {

// Writes a whole file at the path given; an error code or an exception on failure.
using FileWriter = std::function<std::error_code(const std::string& path)>;

// Empty on success. The temporary is removed whatever happens; an exception from the writer
// passes on after that.
std::error_code WriteReplacing(const std::string& path, const FileWriter& write);

}  // namespace plat
