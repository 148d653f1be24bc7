/*
 * Registers the browser's three subcommands and runs the one that was parsed. AddBrowserCommands
 * must come first, then the parse, then RunBrowserCommand.
 */
#include "cli/browser_commands.h"

#include "cli/list_command.h"
#include "cli/pendentes_command.h"
#include "cli/read_command.h"
#include "cli/show_command.h"

namespace cli {

namespace {
// These live at file level because the parser fills them after AddBrowserCommands has returned.
ListOptions g_list;
ShowOptions g_show;
std::string g_listFormat = "table", g_showFormat = "table";
PendentesOptions g_pendentes;
std::string g_pendentesFormat = "table";
}  // namespace

void AddBrowserCommands(CLI::App& app) {
  AddListCommand(app, g_list, g_listFormat);
  AddShowCommand(app, g_show, g_showFormat);
  AddPendentesCommand(app, g_pendentes, g_pendentesFormat);
}

int RunBrowserCommand(CLI::App& app) {
  if (app.got_subcommand("list")) {
    // The format is still plain text until parsing ends, so it is converted here.
    g_list.format = ParseFormat(g_listFormat);
    return RunList(g_list);
  }
  if (app.got_subcommand("show")) {
    g_show.format = ParseFormat(g_showFormat);
    return RunShow(g_show);
  }
  if (app.got_subcommand("pendentes")) {
    g_pendentes.format = ParseFormat(g_pendentesFormat);
    return RunPendentes(g_pendentes);
  }
  return kUsage;
}

}  // namespace cli
