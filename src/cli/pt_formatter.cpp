/*
 * Puts CLI11's help and argument errors into Portuguese. For the help, the command tree is walked
 * once: every command gets one shared formatter with translated labels, and default groups and
 * type names are renamed. For errors, ParseArguments catches CLI11's exception, and ParseErrorText
 * picks a message by the exception's class and by pieces cut from its English text. Those patterns
 * depend on CLI11's wording; where none matches, a vaguer Portuguese message is given.
 */
#include "cli/pt_formatter.h"

#include <iostream>
#include <map>
#include <regex>
#include <sstream>

namespace cli {

namespace {

constexpr int kWrongUse = 2;

// Built on the first call and shared by the formatter's labels and TranslateTypeName, so both use
// the same words.
const std::map<std::string, std::string>& TypeNames() {
  static const std::map<std::string, std::string> names{
      {"TEXT", "TEXTO"}, {"INT", "INTEIRO"}, {"UINT", "INTEIRO"}, {"FLOAT", "DECIMAL"}, {"BOOLEAN", "SIM/NÃO"}};
  return names;
}

class PortugueseFormatter final : public CLI::Formatter {
 public:
  PortugueseFormatter() {
    label("Usage", "Uso");
    label("OPTIONS", "OPÇÕES");
    label("SUBCOMMAND", "COMANDO");
    label("SUBCOMMANDS", "COMANDOS");
    label("Positionals", "Argumentos");
    label("REQUIRED", "(obrigatório)");
    label("Env", "Variável");
    label("Needs", "Requer");
    label("Excludes", "Exclui");
    for (const auto& [english, portuguese] : TypeNames()) label(english, portuguese);
  }
};

// A validator's description follows the type name ("TEXT:{json,table}"): only the type
// part has a label of its own.
void TranslateTypeName(CLI::Option& opt) {
  // Flags take no value and have type size 0; they keep their type name untouched.
  if (opt.get_type_size() == 0) return;
  const std::string full = opt.get_type_name();
  // Without a colon find gives npos and substr takes the whole name. "TEXT:{json,table}" gives
  // TEXT, which is set to TEXTO; a type not in the map keeps its name.
  const std::string base = full.substr(0, full.find(':'));
  if (auto it = TypeNames().find(base); it != TypeNames().end()) opt.type_name(it->second);
}

void Translate(CLI::App& app, const std::shared_ptr<CLI::Formatter>& formatter) {
  app.formatter(formatter);
  // Set before the loop, so that the new help option is among those whose group is translated.
  app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
  for (CLI::Option* opt : app.get_options()) {
    // Only the default group is renamed; a group chosen by the program keeps its title.
    if (opt->get_group() == "Options") opt->group("Opções");
    TranslateTypeName(*opt);
  }
  // The empty filter asks for every defined subcommand. Without an argument the call would give
  // only those parsed from the command line, as Selected uses it.
  for (CLI::App* sub : app.get_subcommands({})) {
    if (sub->get_group() == "Subcommands") sub->group("Comandos");
    Translate(*sub, formatter);
  }
}

// Joins the subcommand names for a sentence: three give "a, b ou c", one gives just "a".
std::string Names(const CLI::App& app) {
  std::string out;
  const auto subs = app.get_subcommands({});
  for (std::size_t i = 0; i < subs.size(); ++i)
    out += (i == 0 ? "" : i + 1 == subs.size() ? " ou " : ", ") + subs[i]->get_name();
  return out;
}

// The command the error belongs to: the deepest one given on the line.
const CLI::App* Selected(const CLI::App& app) {
  // Follows the first parsed subcommand down each level. When none was parsed the result is app
  // itself, which ParseArguments tests for.
  const CLI::App* at = &app;
  for (auto subs = at->get_subcommands(); !subs.empty(); subs = at->get_subcommands()) at = subs.front();
  return at;
}

// Climbs from the command to the root and puts each name in front, so read below prog gives "prog
// read".
std::string CommandLine(const CLI::App* app) {
  std::string out;
  for (; app; app = app->get_parent()) out = app->get_name() + (out.empty() ? "" : " " + out);
  return out;
}

std::string Rewrite(const std::string& text, const std::regex& pattern, const std::string& format) {
  return std::regex_replace(text, pattern, format, std::regex_constants::format_first_only);
}

}  // namespace

void UsePortuguese(CLI::App& app) { Translate(app, std::make_shared<PortugueseFormatter>()); }

std::string ParseErrorText(const CLI::ParseError& error) {
  const std::string text = error.what();
  std::smatch m;
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    // The dash pattern comes first, since the next one matches options too and would call them
    // arguments.
    if (std::regex_match(text, m, std::regex("(-.+) is required"))) return "falta a opção obrigatória " + m.str(1);
    if (std::regex_match(text, m, std::regex("(.+) is required"))) return "falta o argumento " + m.str(1);
    return "falta um comando";
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    if (std::regex_search(text, m, std::regex("not expected: (.*)$"))) {
      // An unknown option leaves its value among the extras too: the option is what to name.
      std::string options, others;
      std::istringstream words(m.str(1));
      for (std::string w; words >> w;) {
        // For "--foo 3" options gets --foo and others gets 3, and only the option is named. A
        // space in the joined text means several words, which selects the plural.
        std::string& to = w.starts_with("-") ? options : others;
        to += (to.empty() ? "" : " ") + w;
      }
      if (!options.empty())
        return (options.find(' ') != std::string::npos ? "opções desconhecidas: " : "opção desconhecida: ") + options;
      return (others.find(' ') != std::string::npos ? "argumentos não esperados: " : "argumento não esperado: ") + others;
    }
    return "argumentos não esperados";
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error)) {
    // "--format: pdf not in {json,table,csv}" becomes "valor inválido para --format: pdf (use
    // json, table ou csv)": commas first get a space, then the last one turns into "ou".
    if (std::regex_match(text, m, std::regex("(\\S+): (.*) not in \\{(.*)\\}")))
      return "valor inválido para " + m.str(1) + ": " + m.str(2) + " (use " +
             Rewrite(std::regex_replace(m.str(3), std::regex(","), ", "), std::regex(", ([^,]*)$"), " ou $1") + ")";
    if (std::regex_match(text, m, std::regex("(\\S+): .*"))) return "valor inválido para " + m.str(1);
    return "valor inválido";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error)) {
    if (std::regex_match(text, m, std::regex("Could not convert: (\\S+) = (.*)")))
      return "valor inválido para " + m.str(1) + ": " + m.str(2);
    if (std::regex_match(text, m, std::regex("(\\S+): .*"))) return "valor inválido para " + m.str(1);
    return "valor inválido";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // A search, not a full match: it takes the first part starting with a dash, up to a space or
    // colon, wherever it stands in the text.
    if (std::regex_search(text, m, std::regex("(-[^: ]+)"))) return "falta o valor da opção " + m.str(1);
    return "número errado de valores";
  }
  // This class and the next have no fallback of their own; text that fits neither pattern runs on
  // to the general answer at the end.
  if (dynamic_cast<const CLI::RequiresError*>(&error)) {
    if (std::regex_match(text, m, std::regex("(\\S+) requires (\\S+)"))) return m.str(1) + " exige " + m.str(2);
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
    if (std::regex_match(text, m, std::regex("(\\S+) excludes (\\S+)")))
      return m.str(1) + " não pode ser usada com " + m.str(2);
  }
  return "uso incorreto";
}

std::optional<int> ParseArguments(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::Success& e) {
    // Success derives from ParseError, so its handler must stay first, or a request for help would
    // be reported as wrong use.
    return app.exit(e);  // the help, on stdout
  } catch (const CLI::ParseError& e) {
    const CLI::App* at = Selected(app);
    std::string text = ParseErrorText(e);
    // A first word that names no command: the commands are what the user is missing.
    if (at == &app && app.get_require_subcommand_min() > 0 && dynamic_cast<const CLI::RequiredError*>(&e)) {
      // The argc test guards argv[1]. "prog foo" names foo as unknown; "prog" alone or "prog --x"
      // is told that the command is missing. Both get the list of commands.
      text = argc > 1 && argv[1][0] != '-' ? std::string("comando desconhecido: ") + argv[1]
                                             : std::string("falta o comando");
      text += " (use " + Names(app) + ")";
    }
    std::cerr << app.get_name() << ": " << text << ".\n"
              << "Veja as opções com: " << CommandLine(at) << " --help\n";
    return kWrongUse;
  }
}

}  // namespace cli
