// The output of a mux. The muxer writes into a private folder; only a stream that was
// judged good is put in place of OUT:
// - a missing OUT is made, a regular one replaced in one step with its mode, owner and
//   group kept (where the system lets us), a symbolic link keeps its link and its target
//   gets the stream;
// - where the folder refuses the rename (sticky, another user's file) the file is written
//   over in place instead, as a settings save does;
// - a device or FIFO is written through, never replaced;
// - never a file the user may not write, an input, the settings, or (unless forced) a
//   settings file.
#ifndef MUXOUTPUT_OUTPUT_FILE_H
#define MUXOUTPUT_OUTPUT_FILE_H

#include "platform/file_status.h"
#include "platform/scratch_folder.h"

#include <string>
#include <vector>

namespace muxoutput {

enum class OutputWay {
    Create,       // OUT does not exist yet
    Replace,      // a regular OUT, swapped by a rename
    InPlace,      // a regular OUT in a folder that refuses the rename: written over
    WriteThrough, // a device or FIFO: written to
};

struct OutputPlan {
    std::string given;  // OUT as the user named it
    std::string target; // the file that gets the stream, past symbolic links
    OutputWay way = OutputWay::Create;
    platform::FileStatus status; // of target, when it exists
    platform::ScratchFolder scratch;
    std::string scratchName; // the stream's name inside the scratch folder
    bool pieces = false;     // numbered files: the muxer numbers its name
    // The name the muxer writes to.
    std::string muxerName() const;
    // The finished stream, or its first piece.
    std::string writtenName() const;
};

struct OutputRequest {
    std::string output;
    std::vector<std::string> inputs;
    std::string settings;
    bool force = false;  // may write over a settings file
    bool pieces = false; // the stream is cut into numbered files
};

// Why OUT is refused or was not written, for a program that words it in its own
// language; values are the names and reasons in the order the English text gives them.
enum class Reason {
    None,
    CannotUse,          // OUT, reason
    IsDirectory,        // OUT
    IsInput,            // OUT
    IsSettings,         // OUT
    IsSettingsFile,     // OUT
    FolderTakesNoFiles, // OUT, folder
    NotWritable,        // OUT
    PiecesNeedAFolder,  // OUT
    NoPrivateFolder,    // folder, reason
    CannotPlacePiece,   // piece, reason
    CannotPlace,        // OUT, reason
    NoFifoReader,       // OUT
    CannotOpen,         // OUT, reason
    Replaced,           // OUT
    WriteFailed,        // OUT, reason
};

struct Refusal {
    Reason reason = Reason::None;
    std::vector<std::string> values;
    std::string text; // in English
};

// Decides how OUT is written and makes the scratch folder, before any muxer runs;
// empty, or why not in words.
std::string planOutput(const OutputRequest& request, OutputPlan& plan);
// The same; true when planned, else refusal says why.
bool planOutput(const OutputRequest& request, OutputPlan& plan, Refusal& refusal);

// Puts the judged stream in place; empty, or why not in words (OUT as it was).
// placed lists the files written.
std::string placeOutput(OutputPlan& plan, std::vector<std::string>& placed,
                        bool waitForReader = true);
// The same; true when placed, else refusal says why.
bool placeOutput(OutputPlan& plan, std::vector<std::string>& placed, bool waitForReader,
                 Refusal& refusal);

// Whether the muxer left a stream (its first piece) as a regular file.
bool streamWritten(const OutputPlan& plan);

// Keeps a rejected stream beside OUT under NAME.rejected when that name is free (and the
// folder is OUT's); where it is, or empty when it was not kept.
std::string keepRejected(OutputPlan& plan);

// The names of numbered files: film.mpg gives film-1.mpg, film-2.mpg, ... (film1.mpg
// without the dash, as mplex numbers them).
std::string pieceName(const std::string& output, int number, bool dash);

} // namespace muxoutput

#endif
