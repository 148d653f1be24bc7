#pragma once
// Library and system errors told in Portuguese, with what the user can do about them.
#include <exception>
#include <string>

namespace cli {

// The text of an error that ends a command: file-system errors are reworded, the rest
// (the product's own, already Portuguese) pass as they are.
std::string UserMessage(const std::exception& e);

// Why PATH cannot be read (missing, a folder, unreadable); empty when it can.
std::string FileProblem(const std::string& path);
// Why PATH cannot be read as a return file (missing, a folder, empty, unreadable); empty
// when it can.
std::string ReturnFileProblem(const std::string& path);

}  // namespace cli
