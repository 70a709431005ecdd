// Runs a muxer as a child process, without a shell, shows how far it has read, and sorts
// what it says: progress chatter, warnings (each kind once, with how often it came) and
// the messages by which a muxer calls its own result broken.
#ifndef MP2MCONFIG_MUXER_PROCESS_H
#define MP2MCONFIG_MUXER_PROCESS_H

#include <string>
#include <vector>

enum class MuxerNoteKind {
    Warning,
    Error,
    // The muxer says the stream it wrote breaks its format (ffmpeg "TS is invalid").
    InvalidStream,
    // A buffer of the decoder model runs dry (mplex "under-run", ffmpeg "buffer underflow").
    UnderRun,
};

struct MuxerNote {
    MuxerNoteKind kind = MuxerNoteKind::Warning;
    std::string text; // the first line of its kind, as the muxer wrote it
    int count = 0;    // how often a line of this kind came
};

struct MuxerRun {
    bool started = false;
    int startError = 0;       // errno of a start that failed (ENOENT: not installed)
    int exitCode = 0;         // the muxer's exit code, or 128 + signal
    bool interrupted = false; // we were asked to stop (SIGINT, SIGTERM, SIGHUP)
    bool killed = false;      // it did not stop within the grace and was killed
    std::string output;       // what the muxer wrote to stdout and stderr, its tail
    std::vector<MuxerNote> notes;
};

// How a muxer's line reads: chatter is dropped, every other line becomes a note.
bool classifyMuxerLine(const std::string& line, MuxerNoteKind& kind);
// Adds line to notes, counting it with an earlier line that differs only in numbers;
// ffmpeg's "Last message repeated N times" adds N to the note of the line before. last
// is the index of that note.
void collectMuxerLine(std::vector<MuxerNote>& notes, const std::string& line, size_t& last);

struct MuxerRunOptions {
    std::vector<std::string> inputs; // whose share read is shown
    bool progress = false;           // on stderr
    std::vector<int> keptDescriptors;
    int graceMs = 3000; // after a stop request, before the muxer is killed
};

// Runs arguments[0] found on PATH with the arguments as they are.
MuxerRun runMuxer(const std::vector<std::string>& arguments, const MuxerRunOptions& options);

#endif
