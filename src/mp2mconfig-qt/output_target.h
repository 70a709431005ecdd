// Where a mux writes, as carefully as mux does: the muxer writes into a private folder
// beside OUT; only a stream judged good is put in place of OUT, a regular OUT replaced in
// one step with its mode, owner and group kept, a link's target getting the stream. OUT is
// never a folder, a device, an input, the settings, a settings file, a file the user may
// not write, or one the folder would not let be replaced.
#ifndef MP2MCONFIG_QT_OUTPUT_TARGET_H
#define MP2MCONFIG_QT_OUTPUT_TARGET_H

#include "platform/file_status.h"
#include "platform/scratch_folder.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <string>

class OutputTarget {
    Q_DECLARE_TR_FUNCTIONS(OutputTarget)

public:
    // Decides whether output may get the stream and makes the private folder; empty, or
    // why not in words.
    QString plan(const QString& output, const QStringList& inputs, const QString& settingsSource);
    // The name the muxer writes to.
    std::string muxerName() const;
    // The descriptor the muxer must keep for muxerName to work, or -1.
    int descriptor() const { return scratch.descriptor(); }
    // The stream as it lies in the private folder, for the check.
    QString writtenName() const;
    bool written() const;
    // Puts the stream in place of OUT; empty, or why not (OUT stays as it was).
    QString place();
    // Keeps a rejected stream beside OUT as NAME.rejected when that name is free; where it
    // is, or empty.
    QString keepRejected();
    // The file that gets the stream, past links.
    QString target() const;
    // Removes the private folder and what is in it.
    void discard() { scratch.remove(); }

private:
    std::string targetPath;
    bool exists = false;
    platform::FileStatus status;
    platform::ScratchFolder scratch;
    std::string scratchName;
};

#endif
