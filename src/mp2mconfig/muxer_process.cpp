#include "muxer_process.h"

#include "platform/child_process.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool has(const std::string& line, const char* part) {
    return line.find(part) != std::string::npos;
}

// The line with its numbers and addresses as one mark each, so that "at 1.2 s" and
// "at 3.4 s" count as one kind.
std::string kindKey(const std::string& line) {
    std::string key;
    bool inNumber = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool digit = (c >= '0' && c <= '9') ||
                           (inNumber && ((c >= 'a' && c <= 'f') || c == 'x' || c == '.'));
        if (digit) {
            if (!inNumber) {
                key += '#';
            }
            inNumber = true;
        } else {
            inNumber = false;
            key += c;
        }
    }
    return key;
}

} // namespace

bool classifyMuxerLine(const std::string& line, MuxerNoteKind& kind) {
    // mplex: "   INFO: [mplex] ...", "++ WARN: [mplex] ...", "**ERROR: [mplex] ...".
    // ffmpeg on every elementary MPEG audio input, which has no duration to read.
    if (line.find_first_not_of(" \t") == std::string::npos || has(line, "INFO:") ||
        has(line, "Estimating duration from bitrate")) {
        return false;
    }
    if (has(line, "TS is invalid") || has(line, "invalid dropping") ||
        has(line, "Application provided invalid")) {
        kind = MuxerNoteKind::InvalidStream;
    } else if (has(line, "under-run") || has(line, "underflow") || has(line, "Underflow") ||
               has(line, "arrive too late")) {
        kind = MuxerNoteKind::UnderRun;
    } else if (has(line, "ERROR") || has(line, "Error") || has(line, "error")) {
        kind = MuxerNoteKind::Error;
    } else {
        kind = MuxerNoteKind::Warning;
    }
    return true;
}

void collectMuxerLine(std::vector<MuxerNote>& notes, const std::string& line, size_t& last) {
    const char* repeated = "Last message repeated ";
    const size_t at = line.find(repeated);
    if (at != std::string::npos && last < notes.size()) {
        notes[last].count += std::atoi(line.c_str() + at + std::strlen(repeated));
        return;
    }
    MuxerNoteKind kind;
    if (!classifyMuxerLine(line, kind)) {
        return;
    }
    const std::string key = kindKey(line);
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].kind == kind && kindKey(notes[i].text) == key) {
            ++notes[i].count;
            last = i;
            return;
        }
    }
    // Bounded whatever the muxer writes: past this many kinds, only counts.
    constexpr size_t mostKinds = 200;
    if (notes.size() >= mostKinds) {
        ++notes.back().count;
        last = notes.size() - 1;
        return;
    }
    notes.push_back({kind, line, 1});
    last = notes.size() - 1;
}

MuxerRun runMuxer(const std::vector<std::string>& arguments, const MuxerRunOptions& options) {
    MuxerRun run;
    const char* program = arguments.empty() ? "" : arguments[0].c_str();
    platform::ChildOptions child;
    child.graceMs = options.graceMs;
    child.keptDescriptors = options.keptDescriptors;
    size_t last = 0;
    child.onLine = [&run, &last](const std::string& line) {
        collectMuxerLine(run.notes, line, last);
    };
    bool shown = false;
    if (options.progress) {
        child.watchedInputs = options.inputs;
        child.onProgress = [program, &shown](uint64_t read, uint64_t total) {
            const int percent = total > 0 ? static_cast<int>(read * 100 / total) : 0;
            std::fprintf(stderr, "\r%s: %3d%% of the input read", program, percent);
            std::fflush(stderr);
            shown = true;
        };
    }
    const platform::ChildRun ran = platform::runChild(arguments, child);
    run.started = ran.started;
    run.startError = ran.startError;
    run.exitCode = ran.exitCode;
    run.interrupted = ran.interrupted;
    run.killed = ran.killed;
    run.output = ran.output;
    if (shown) {
        if (run.exitCode == 0 && !run.interrupted) {
            std::fprintf(stderr, "\r%s: 100%% of the input read\n", program);
        } else {
            std::fputc('\n', stderr);
        }
    }
    return run;
}
