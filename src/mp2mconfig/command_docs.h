// The command table as text: --help, a command's own help, the generated parts of the
// manual page and the bash completion.
#ifndef MP2MCONFIG_COMMAND_DOCS_H
#define MP2MCONFIG_COMMAND_DOCS_H

#include "command_table.h"

#include <string>

std::string helpText();
std::string commandHelpText(const CommandSpec& command);

// The manual page's parts made from the table, by name: "commands", "options",
// "exit status". Each stands between the lines manPageBegin(name) and manPageEnd(name).
std::string manPagePart(const std::string& name);
std::string manPageBegin(const std::string& name);
std::string manPageEnd(const std::string& name);
// The manual page with every generated part replaced by what the table gives now;
// empty when a part's markers are missing.
std::string refreshManPage(const std::string& page);

std::string completionScript();

#endif
