/*
 * Decides where a multiplexed stream may go and, once it has been written, puts it there.
 * planOutput resolves and checks the output path, chooses one of four ways to write it and creates
 * a private scratch folder in which the stream is first made. placeOutput then renames the result
 * into place, or copies it into the existing target where a rename will not do. The OutputPlan
 * carries target, status, way and scratch folder from one step to the other, so planning must
 * succeed first. A failure comes back as a Refusal with a reason, its values and a message text.
 */
#include "output_file.h"

#include "facts/stream_extensions.h"
#include "platform/file_reading.h"
#include "platform/paths.h"
#include "platform/save_steps.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// Bounds the links followed, so that links pointing at each other end in ELOOP and not in an
// endless loop.
constexpr int maxLinkHops = 40;
constexpr const char* scratchPrefix = ".mp2m-mux-";
constexpr const char* settingsSection = "[MP2M Settings]";

const char* reason(int error) {
    return std::strerror(error);
}

// The extension of the last component, with its dot; empty when there is none.
std::string extensionOf(const std::string& path) {
    // Only the last component counts, so the dot in "out.d/film" does not make an extension.
    const std::string base = platform::baseNameOf(path);
    const size_t dot = base.rfind('.');
    // A leading dot marks a hidden name and not an extension: ".profile" gives an empty string,
    // "film.tar.gz" gives ".gz".
    return dot == std::string::npos || dot == 0 ? std::string() : base.substr(dot);
}

// Follows symbolic links, so that a linked OUT keeps its link and the linked file gets
// the stream; 0, or the errno value of the failure (ENOENT: the last one is missing).
int resolveTarget(const std::string& given, std::string& target, platform::FileStatus& status) {
    target = given;
    for (int hops = 0;; ++hops) {
        // The link itself is examined, not what it points to. When this fails with ENOENT, target
        // already holds the missing name, so a dangling link leads to the file being created where
        // the link points.
        const int error = platform::fileStatus(target.c_str(), false, status);
        if (error != 0) {
            return error;
        }
        if (status.kind != platform::FileKind::Link) {
            return 0;
        }
        std::string link;
        // Passes 0 to 39 may each follow a link; a link still found on pass 40 is refused. A link
        // that cannot be read gives the same ELOOP.
        if (hops == maxLinkHops || !platform::readLink(target.c_str(), link)) {
            return ELOOP;
        }
        // A relative link counts from the folder that holds it: "/a/out" pointing to "../b/x"
        // becomes "/a/../b/x". If target has no directory part, the link text is already relative
        // to the current folder and is used as it stands.
        target = platform::isAbsolutePath(link) || !platform::hasDirectoryPart(target)
                     ? link
                     : platform::joinPath(platform::directoryOf(target), link);
    }
}

// By its name, or by its first line: a file that holds settings.
bool isSettingsFile(const std::string& path, bool exists) {
    // The name alone is enough, so a settings name is recognised even when the file does not exist
    // yet.
    if (facts::isConfigPath(path.c_str())) {
        return true;
    }
    if (!exists) {
        return false;
    }
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    // An unreadable file cannot be recognised by its content and counts as no settings file;
    // planOrRefuse still tests whether it may be written.
    if (fd < 0) {
        return false;
    }
    char head[64] = {};
    // Only a regular file is read, since reading a FIFO or a device could block or use up its
    // data. At most 63 bytes are looked at.
    const long long got = status.kind == platform::FileKind::Regular
                              ? platform::readAt(fd, head, sizeof head - 1, 0)
                              : 0;
    platform::closeFile(fd);
    std::string text(head, got > 0 ? static_cast<size_t>(got) : 0);
    // An editor may have put a UTF-8 byte order mark in front; left in, it would hide the section
    // name from the comparison below.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    const size_t start = text.find_first_not_of(" \t\r\n");
    // The npos test must come first, because compare throws for a position past the end, as with
    // an empty or blank file. Only the beginning has to match, so text may follow the section
    // name.
    return start != std::string::npos &&
           text.compare(start, std::strlen(settingsSection), settingsSection) == 0;
}

bool writeAll(int fd, const char* data, size_t size) {
    size_t written = 0;
    while (written < size) {
        const ssize_t n = platform::writeFile(fd, data + written, size - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        // A write may take fewer bytes than offered; the next pass goes on from there.
        written += static_cast<size_t>(n);
    }
    return true;
}

// The stream from the scratch folder into an open file; 0, or the errno of the failure.
int copyInto(const muxoutput::OutputPlan& plan, int to, uint64_t& size) {
    platform::FileStatus status;
    const int from = platform::openForReading(plan.writtenName().c_str(), status);
    if (from < 0) {
        return errno;
    }
    // On the heap: a static buffer would split the program's other variables onto two
    // pages, one more page to fault in at every start.
    const size_t bufferSize = size_t{1} << 16;
    const std::unique_ptr<char[]> buffer(new char[bufferSize]);
    // Serves as the read offset during the loop and afterwards tells the caller how long the
    // copied stream is.
    size = 0;
    int error = 0;
    for (;;) {
        const long long got = platform::readAt(from, buffer.get(), bufferSize, size);
        if (got < 0) {
            // Saved at once, because closing the source below may change errno.
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!writeAll(to, buffer.get(), static_cast<size_t>(got))) {
            error = errno;
            break;
        }
        size += static_cast<uint64_t>(got);
    }
    platform::closeFile(from);
    return error;
}

// Gives the new file the old one's owner where we may (the super-user may), else its
// group where we may, then its mode, as the settings save does.
void keepAttributes(const std::string& path, const platform::FileStatus& old) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    // Keeping the attributes is a best effort: a failure here or below is not reported and does
    // not stop the stream from being placed.
    if (fd < 0) {
        return;
    }
    if (platform::setOwner(fd, old.owner, old.group) != 0) {
        // The -1 leaves the owner alone, so that a user who may not give files away can still keep
        // the group.
        platform::setOwner(fd, -1, old.group);
    }
    // Comes after the owner, because a change of owner can clear the set-user-ID and set-group-ID
    // bits of the mode.
    platform::setFileMode(fd, static_cast<mode_t>(old.mode));
    platform::syncFile(fd);
    platform::closeFile(fd);
}

muxoutput::Refusal refuse(muxoutput::Reason reason, std::vector<std::string> values,
                          const std::string& message) {
    return {reason, std::move(values), message};
}

} // namespace

namespace muxoutput {

std::string OutputPlan::muxerName() const {
    return scratch.fileName(scratchName);
}

std::string OutputPlan::writtenName() const {
    if (!pieces) {
        return muxerName();
    }
    // With pieces there is no file under the plain scratch name; the first piece stands for the
    // stream, "stream1.mpg" for the scratch name "stream.mpg".
    return scratch.fileName(pieceName(scratchName, 1, false));
}

// Puts the number in front of the extension: "film.mpg" with number 2 gives "film-2.mpg" with the
// dash and "film2.mpg" without. A name without an extension gets the number at its end.
std::string pieceName(const std::string& output, int number, bool dash) {
    const std::string extension = extensionOf(output);
    return output.substr(0, output.size() - extension.size()) + (dash ? "-" : "") +
           std::to_string(number) + extension;
}

namespace {

Refusal planOrRefuse(const OutputRequest& request, OutputPlan& plan) {
    plan.given = request.output;
    plan.pieces = request.pieces;
    const int error = resolveTarget(request.output, plan.target, plan.status);
    // ENOENT is the ordinary case of an output that does not exist yet; any other error means the
    // path cannot be used.
    if (error != 0 && error != ENOENT) {
        return refuse(Reason::CannotUse, {request.output, reason(error)},
                      "cannot use " + request.output + " as the output: " + reason(error));
    }
    const bool exists = error == 0;
    if (exists && plan.status.kind == platform::FileKind::Directory) {
        return refuse(Reason::IsDirectory, {request.output}, request.output + " is a directory");
    }
    // A missing file cannot be an input or the settings file, so only an existing one is compared.
    // The comparison takes the resolved target, which also catches a link that leads to an input.
    // The force option does not lift these refusals.
    if (exists) {
        for (const std::string& input : request.inputs) {
            if (platform::sameFile(plan.target.c_str(), input.c_str())) {
                return refuse(Reason::IsInput, {request.output},
                              "the output " + request.output + " is also an input");
            }
        }
        if (platform::sameFile(plan.target.c_str(), request.settings.c_str())) {
            return refuse(Reason::IsSettings, {request.output},
                          "the output " + request.output + " is the settings file");
        }
    }
    // This is the only refusal that force lifts.
    if (!request.force && isSettingsFile(plan.target, exists)) {
        return refuse(Reason::IsSettingsFile, {request.output},
                      request.output +
                          " is a settings file (by its name or its first line); nothing was "
                          "multiplexed. Name a stream file, or give --force to write the stream "
                          "there");
    }
    const std::string folder = platform::directoryOf(plan.target);
    if (!exists) {
        plan.way = OutputWay::Create;
        if (!platform::mayCreateIn(folder.c_str())) {
            return refuse(Reason::FolderTakesNoFiles, {request.output, folder},
                          "cannot create " + request.output + ": the folder " + folder +
                              " does not take new files from you");
        }
    } else if (!platform::mayWrite(plan.target.c_str())) {
        return refuse(Reason::NotWritable, {request.output},
                      request.output + " is not writable by you; it stays as it is and "
                                       "nothing was multiplexed");
    } else if (plan.status.kind != platform::FileKind::Regular) {
        // A rename would put a plain file where the FIFO or device was, so the stream has to be
        // written into the existing object.
        plan.way = OutputWay::WriteThrough;
    } else if (platform::mayReplaceIn(folder, plan.status)) {
        // The finished stream takes the old file's name by a rename, so the old content stays
        // whole until then.
        plan.way = OutputWay::Replace;
    } else {
        // The file may be written but not replaced in its folder, so its content is overwritten.
        plan.way = OutputWay::InPlace;
    }
    // Pieces are new files with names of their own next to the target, which needs a folder that
    // takes them; the two ways that write into an existing object do not provide that.
    if (plan.pieces && (plan.way == OutputWay::WriteThrough || plan.way == OutputWay::InPlace)) {
        return refuse(Reason::PiecesNeedAFolder, {request.output},
                      "max_file_size cuts the stream into numbered files beside " + request.output +
                          ", which is not a file in a folder of yours; set "
                          "max_file_size = 0 to write it whole");
    }
    // Beside OUT for a rename within one file system; otherwise the user's temporary
    // folder, from which the stream is copied.
    const bool beside = plan.way == OutputWay::Create || plan.way == OutputWay::Replace;
    const std::string scratchParent = beside ? folder : platform::temporaryFolder();
    platform::removeStaleScratchFolders(scratchParent, scratchPrefix);
    // Created only after the checks above have passed, so a request they refuse leaves no scratch
    // folder behind.
    if (!plan.scratch.create(scratchParent, scratchPrefix)) {
        return refuse(Reason::NoPrivateFolder, {scratchParent, reason(errno)},
                      "cannot create a private folder in " + scratchParent +
                          " for the stream: " + reason(errno));
    }
    // Taken from the resolved target, not from the name given: a link "a.mpg" to "b.vob" gives
    // "stream.vob". The pieces get the same extension, since pieceName splits it off again.
    const std::string extension = extensionOf(plan.target);
    plan.scratchName = "stream" + extension;
    return {};
}

Refusal placeOrRefuse(OutputPlan& plan, std::vector<std::string>& placed, bool waitForReader) {
    const std::string folder = platform::directoryOf(plan.target);
    if (plan.pieces) {
        // Pieces are taken in order from 1 until a number is missing, and get the dash only on the
        // way out: "stream1.mpg" becomes "film-1.mpg".
        for (int number = 1;; ++number) {
            const std::string name = pieceName(plan.scratchName, number, false);
            platform::FileStatus status;
            if (platform::fileStatus(plan.scratch.fileName(name).c_str(), false, status) != 0) {
                break;
            }
            const std::string target = pieceName(plan.target, number, true);
            if (plan.scratch.moveOut(name, target) != 0) {
                return refuse(Reason::CannotPlacePiece, {target, reason(errno)},
                              "cannot put the finished piece in place as " + target + ": " +
                                  reason(errno));
            }
            // Recorded one by one, so that after a failure the caller still knows which pieces are
            // already in place.
            placed.push_back(target);
        }
        // Once for all pieces, after the last move, since they share one folder.
        platform::syncDirectory(folder.c_str());
        return {};
    }
    switch (plan.way) {
    case OutputWay::Create:
    case OutputWay::Replace:
        if (plan.way == OutputWay::Replace) {
            // Done while the file is still in the scratch folder, so it never appears under the
            // target name with the wrong owner or mode.
            keepAttributes(plan.muxerName(), plan.status);
        }
        if (plan.scratch.moveOut(plan.scratchName, plan.target) != 0) {
            return refuse(Reason::CannotPlace, {plan.given, reason(errno)},
                          "cannot put the finished stream in place as " + plan.given + ": " +
                              reason(errno));
        }
        platform::syncDirectory(folder.c_str());
        break;
    case OutputWay::InPlace:
    case OutputWay::WriteThrough: {
        const bool inPlace = plan.way == OutputWay::InPlace;
        const int fd = inPlace
                           ? platform::openInPlace(plan.target.c_str())
                           : platform::openForWritingThrough(plan.target.c_str(), waitForReader);
        // Opening a FIFO for writing without waiting fails with ENXIO when no program reads from
        // it. This must stand before the general test below, which would otherwise report it as a
        // plain open error.
        if (fd < 0 && errno == ENXIO && !waitForReader) {
            return refuse(Reason::NoFifoReader, {plan.given},
                          "nothing reads from the FIFO " + plan.given +
                              "; start the program that reads it, then multiplex again");
        }
        if (fd < 0) {
            return refuse(Reason::CannotOpen, {plan.given, reason(errno)},
                          "cannot open " + plan.given + " for writing: " + reason(errno));
        }
        // Only the file that was checked: not one put in its place since.
        platform::FileStatus opened;
        // The status comes from the open descriptor and not from the path, so a later change of
        // the path cannot send the data elsewhere.
        if (platform::openedFileStatus(fd, opened) != 0 ||
            !platform::sameIdentity(opened, plan.status)) {
            platform::closeWritten(fd);
            return refuse(Reason::Replaced, {plan.given},
                          plan.given + " was replaced by another file while the muxer ran; "
                                       "nothing was written to it");
        }
        uint64_t size = 0;
        int error = copyInto(plan, fd, size);
        // Cutting comes after the copy, when the size is known, so that no old bytes remain behind
        // a shorter stream. A FIFO or device has no length to cut, hence the test for inPlace.
        if (error == 0 && inPlace) {
            if (platform::truncateFile(fd, static_cast<int64_t>(size)) != 0 ||
                platform::syncFile(fd) != 0) {
                error = errno;
            }
        }
        // The close stands first in the condition so that it happens in every case. Its failure
        // counts only for a file written in place, and it does not displace an earlier error.
        if (platform::closeWritten(fd) != 0 && error == 0 && inPlace) {
            error = errno;
        }
        if (error != 0) {
            return refuse(Reason::WriteFailed, {plan.given, reason(error)},
                          "writing the stream into " + plan.given + " failed: " + reason(error));
        }
        break;
    }
    }
    // A whole stream is listed under the name the user gave, while pieces are listed under names
    // made from the resolved target.
    placed.push_back(plan.given);
    return {};
}

} // namespace

// In this form an empty string means success; the overload below reports the reason and its values
// as well.
std::string planOutput(const OutputRequest& request, OutputPlan& plan) {
    return planOrRefuse(request, plan).text;
}

bool planOutput(const OutputRequest& request, OutputPlan& plan, Refusal& refusal) {
    refusal = planOrRefuse(request, plan);
    return refusal.reason == Reason::None;
}

std::string placeOutput(OutputPlan& plan, std::vector<std::string>& placed, bool waitForReader) {
    return placeOrRefuse(plan, placed, waitForReader).text;
}

bool placeOutput(OutputPlan& plan, std::vector<std::string>& placed, bool waitForReader,
                 Refusal& refusal) {
    refusal = placeOrRefuse(plan, placed, waitForReader);
    return refusal.reason == Reason::None;
}

// For a stream in pieces only the first piece is looked at. The size is not judged, so an empty
// regular file counts as written.
bool streamWritten(const OutputPlan& plan) {
    platform::FileStatus written;
    return platform::fileStatus(plan.writtenName().c_str(), true, written) == 0 &&
           written.kind == platform::FileKind::Regular;
}

std::string keepRejected(OutputPlan& plan) {
    // Only a whole stream whose scratch folder lies beside the target is kept, where a rename is
    // enough. In the other cases the empty result tells the caller that nothing was kept.
    if (plan.pieces || (plan.way != OutputWay::Create && plan.way != OutputWay::Replace)) {
        return {};
    }
    std::string kept = plan.target + ".rejected";
    // An earlier ".rejected" file is left as it is; the new stream is then not kept and the result
    // is empty.
    if (plan.scratch.moveOutWithoutReplacing(plan.scratchName, kept) != 0) {
        return {};
    }
    return kept;
}

} // namespace muxoutput
