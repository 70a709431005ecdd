// The command line of a real multiplexer for a MuxerSettings record.
#ifndef MUXCOMMAND_MUX_COMMAND_H
#define MUXCOMMAND_MUX_COMMAND_H

#include "mux_routes.h"

#include <mp2m/mp2m_module.h>

#include <string>
#include <vector>

namespace muxcommand {

enum class MuxerChoice { Preferred, Mplex, Ffmpeg };

// Why there is no command, for a program that words it in its own language;
// problemValues are the numbers and names in the order the English text gives them.
enum class Problem {
    None,
    NotMade,             // type (whyNotMadeCode says why)
    OtherMuxer,          // wanted muxer, type, the muxer that makes it
    DelayTooLong,        // delay in ms
    MplexSectorSize,     // smallest, largest, sector_size
    MplexPacketsPerPack, // most, packets_per_pack
    FfmpegCutsNoPieces,  // max_file_size (mplex cuts a program stream)
    FfmpegCutsNoStream,  // max_file_size (nothing here cuts it)
};

struct MuxCommand {
    bool ok = false;
    std::string problem; // why there is no command, when !ok
    Problem problemCode = Problem::None;
    std::vector<std::string> problemValues;
    const MuxRoute* route = nullptr;    // set when ok
    std::vector<std::string> arguments; // arguments[0] is the program
    std::vector<std::string> warnings;  // fields the muxer does not honour as asked
    // The stream is cut into numbered files: the muxer writes output with 1, 2, ...
    // before its extension.
    bool pieces = false;
    // mplex stops on MPEG-1 video coded at a variable rate unless a mux rate is given.
    bool needsRateForVariableMpeg1 = false;
};

// Builds the command that muxes inputs (elementary streams) into output by the
// record. Names that begin with "-" are passed so that no muxer takes them for
// options.
MuxCommand buildMuxCommand(const MuxerSettings& settings, MuxerChoice choice,
                           const std::vector<std::string>& inputs, const std::string& output);

// What an input holds, judged by its name, for the per-stream delays.
enum class InputKind { Video, Audio, Unknown };
InputKind inputKindOf(const std::string& path);

} // namespace muxcommand

#endif
