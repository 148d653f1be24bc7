#pragma once
// The command-line programs' help and argument errors in Portuguese: CLI11 writes both in
// English, and every text a user sees must be Portuguese.
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace cli {

// Portuguese help for the program and every command below it. Call it once all options
// and commands are added: it renames the help flag and the groups they were given.
void UsePortuguese(CLI::App& app);

// The Portuguese text of an argument error, without the program's name.
std::string ParseErrorText(const CLI::ParseError& error);

// Parses the arguments. The exit code when the run ends here: 0 after the help was printed,
// 2 after a wrong use was explained on stderr; nullopt when the program goes on.
std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv);

}  // namespace cli
