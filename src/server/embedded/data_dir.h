#pragma once
// Where the server finds its reference data (banks, occurrence codes): a moved or
// installed program must not depend on the folder it was built in.
#include <string>

namespace srv {

// The folder given, when it holds the reference data; without one, the first of: "data"
// beside the program, "../share/cnab-retorno/data" from it, the source tree it was built
// from. Throws std::runtime_error with a Portuguese message that says what to do.
std::string FindDataDir(const std::string& given = {});

}  // namespace srv
