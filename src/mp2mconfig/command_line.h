// The one parser of mp2mconfig's command line, driven by the command table: long options
// as "--name value" or "--name=value", short ones as "-o value" or "-ovalue", "--" ending
// the options, and the global options (--module, --json, --help) before or after the
// command.
#ifndef MP2MCONFIG_COMMAND_LINE_H
#define MP2MCONFIG_COMMAND_LINE_H

#include "command_table.h"

#include "muxcommand/mux_command.h"

#include <mp2m/mp2m_module.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t defaultDialogFlags =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;
constexpr int32_t defaultNewType = MPLEX_DVD;

struct Invocation {
    const CommandSpec* command = nullptr; // null when only options were given
    std::vector<std::string> operands;
    std::vector<OptionId> given; // the options on the command line, each once
    std::string modulePath;
    bool json = false;
    bool help = false;
    uint32_t flags = defaultDialogFlags;
    int32_t type = defaultNewType;
    muxcommand::MuxerChoice muxer = muxcommand::MuxerChoice::Preferred;
    std::string output;
    std::string filesFrom;

    bool has(OptionId option) const;
    bool is(CommandId id) const { return command != nullptr && command->id == id; }
};

// Empty on success, else what is wrong, in words for the person who typed it.
std::string parseCommandLine(const std::vector<std::string>& words, Invocation& invocation);

#endif
