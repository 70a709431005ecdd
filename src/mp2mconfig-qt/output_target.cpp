/*
 * Checks that an output name may be written, gives the muxer a name in a private folder beside it,
 * and afterwards moves the finished stream to the real name. plan comes first: it settles the
 * target path, the old file's status and the scratch folder, which the later calls rely on. The
 * muxer writes to muxerName, so an existing output is untouched until place. Then either place or
 * keepRejected takes the stream out of the folder. plan and place return an empty string on
 * success and a message for the user otherwise.
 */
#include "output_target.h"

#include "facts/stream_extensions.h"
#include "platform/file_reading.h"
#include "platform/paths.h"
#include "platform/save_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// The prefix mux gives its private folders too, so that each cleans up after the other.
constexpr const char* scratchPrefix = ".mp2m-mux-";

QString native(const std::string& path) {
    return QDir::toNativeSeparators(QFile::decodeName(path.c_str()));
}

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Best effort: a failure here is not reported, and the stream is still put in place.
void keepAttributes(const std::string& path, const platform::FileStatus& old) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    if (fd < 0) {
        return;
    }
    // Where changing the owner is refused, the group alone is tried, with -1 for the owner. The
    // mode follows because a change of owner can clear set-ID bits.
    if (platform::setOwner(fd, old.owner, old.group) != 0) {
        platform::setOwner(fd, -1, old.group);
    }
    platform::setFileMode(fd, static_cast<mode_t>(old.mode));
    platform::syncFile(fd);
    platform::closeFile(fd);
}

} // namespace

QString OutputTarget::plan(const QString& output, const QStringList& inputs,
                           const QString& settingsSource) {
    const std::string given = QFile::encodeName(QDir::fromNativeSeparators(output)).toStdString();
    targetPath = QFile::encodeName(QFileInfo(QFile::decodeName(given.c_str())).absoluteFilePath())
                     .toStdString();
    // A link is followed to its file, so that the later move replaces that file and not the link.
    // The canonical path is empty when the link leads nowhere.
    platform::FileStatus linkStatus;
    if (platform::fileStatus(targetPath.c_str(), false, linkStatus) == 0 &&
        linkStatus.kind == platform::FileKind::Link) {
        const QString canonical =
            QFileInfo(QFile::decodeName(targetPath.c_str())).canonicalFilePath();
        if (canonical.isEmpty()) {
            return tr("%1 is a link to nothing; choose a file name.").arg(native(targetPath));
        }
        targetPath = QFile::encodeName(canonical).toStdString();
    }
    // ENOENT is the one error accepted, as it means a new file. The status is kept for place,
    // which copies owner and mode from it.
    const int error = platform::fileStatus(targetPath.c_str(), true, status);
    if (error != 0 && error != ENOENT) {
        return tr("%1 cannot be used as the output: %2").arg(native(targetPath), reason(error));
    }
    exists = error == 0;
    if (exists && status.kind != platform::FileKind::Regular) {
        return tr("%1 is not a regular file; choose a file name.").arg(native(targetPath));
    }
    for (const QString& input : inputs) {
        if (exists &&
            platform::sameFile(targetPath.c_str(), QFile::encodeName(input).constData())) {
            return tr("The output %1 is one of the streams; choose another name.")
                .arg(native(targetPath));
        }
    }
    // A settings file name is refused even when no such file exists yet; the comparison with the
    // record's source needs an existing target.
    if (facts::isConfigPath(targetPath.c_str()) ||
        (exists && !settingsSource.isEmpty() &&
         platform::sameFile(targetPath.c_str(), QFile::encodeName(settingsSource).constData()))) {
        return tr("The output %1 is a settings file; choose a stream file name.")
            .arg(native(targetPath));
    }
    const std::string folder = platform::directoryOf(targetPath);
    if (!exists && !platform::mayCreateIn(folder.c_str())) {
        return tr("The folder %1 does not take new files from you.").arg(native(folder));
    }
    if (exists && !platform::mayWrite(targetPath.c_str())) {
        return tr("%1 is not writable by you; it stays as it is.").arg(native(targetPath));
    }
    if (exists && !platform::mayReplaceIn(folder, status)) {
        return tr("The folder of %1 does not let you replace it; choose another name.")
            .arg(native(targetPath));
    }
    platform::removeStaleScratchFolders(folder, scratchPrefix);
    if (!scratch.create(folder, scratchPrefix)) {
        return tr("Cannot make a private folder beside %1: %2")
            .arg(native(targetPath), reason(errno));
    }
    // The scratch name keeps the target's extension; without one it is plain "stream".
    scratchName = "stream" + std::string(facts::extensionOf(targetPath.c_str()) != nullptr
                                             ? facts::extensionOf(targetPath.c_str())
                                             : "");
    return {};
}

std::string OutputTarget::muxerName() const {
    return scratch.fileName(scratchName);
}

QString OutputTarget::writtenName() const {
    return QFile::decodeName(muxerName().c_str());
}

// An empty regular file counts as written too.
bool OutputTarget::written() const {
    platform::FileStatus written;
    return platform::fileStatus(muxerName().c_str(), true, written) == 0 &&
           written.kind == platform::FileKind::Regular;
}

QString OutputTarget::place() {
    // Done before the move, so the stream already has the old file's attributes when it appears
    // under the final name.
    if (exists) {
        keepAttributes(muxerName(), status);
    }
    if (scratch.moveOut(scratchName, targetPath) != 0) {
        return tr("The finished stream could not be put in place as %1: %2")
            .arg(native(targetPath), reason(errno));
    }
    // Syncing the folder makes the new directory entry itself durable.
    platform::syncDirectory(platform::directoryOf(targetPath).c_str());
    return {};
}

// For film.mpg the stream is kept as film.mpg.rejected. Unlike in plan and place, an empty result
// means failure, for instance when an earlier rejected file holds that name.
QString OutputTarget::keepRejected() {
    const std::string kept = targetPath + ".rejected";
    if (scratch.moveOutWithoutReplacing(scratchName, kept) != 0) {
        return {};
    }
    return native(kept);
}

QString OutputTarget::target() const {
    return QFile::decodeName(targetPath.c_str());
}
