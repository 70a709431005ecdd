#include "companion_binding.h"

#include <QDebug>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>

namespace host {

using loader::DynamicLibrary;
using loader::releaseDynamicLibrary;

DynamicLibrary* muxerLibrary = nullptr;
DynamicLibrary* streamInfoLibrary = nullptr;
MpegOutMP2MuxDefaultsFn muxDefaults = nullptr;
MpegOutMP2MuxChkSettingsFn muxCheckSettings = nullptr;

int32_t localMuxDefaults(MuxerSettings* settings, int32_t) {
    std::memset(settings, 0, sizeof(MuxerSettings));
    return 0;
}

int32_t localMuxCheckSettings(Mp2mNameResolver, MuxerSettings*, intptr_t, intptr_t) {
    return 0;
}

namespace {

// The loader's message for a library that is not there at all, as against one that is
// there and does not load (not a library, wrong architecture, a missing dependency).
bool isAbsent(const std::string& loaderError) {
    return loaderError.find(std::strerror(ENOENT)) != std::string::npos;
}

// Tries the names in order; on success reports the file that was actually loaded, and for
// a library that is present but does not load, the loader's own words.
bool loadFirstOf(DynamicLibrary* library, const char16_t* first, const char16_t* second) {
    for (const char16_t* name : {first, second}) {
        if (library->load(name)) {
            const QString text = QStringLiteral("MPEG-1/2 Multiplexer Dialog uses %1")
                                     .arg(QString::fromUtf16(library->fileName));
            qDebug("%s", text.toUtf8().constData());
            return true;
        }
        if (!isAbsent(library->errorText)) {
            const QString text = QStringLiteral("MPEG-1/2 Multiplexer Dialog cannot load %1: %2")
                                     .arg(QString::fromUtf16(name),
                                          QString::fromLocal8Bit(library->errorText.c_str()));
            qDebug("%s", text.toUtf8().constData());
        }
    }
    return false;
}

} // namespace

int32_t bindCompanionLibraries() {
    releaseCompanionLibraries();
    // Nothing of a library unloaded above may stay reachable.
    muxDefaults = nullptr;
    muxCheckSettings = nullptr;

    muxerLibrary = new DynamicLibrary;
    if (loadFirstOf(muxerLibrary, u"" MP2M_MUXER_BASENAME, u"" MP2M_MUXER_ALTERNATIVE_BASENAME)) {
        muxDefaults = reinterpret_cast<MpegOutMP2MuxDefaultsFn>(
            muxerLibrary->resolve(MP2M_MUXER_DEFAULTS_ENTRY));
        muxCheckSettings = reinterpret_cast<MpegOutMP2MuxChkSettingsFn>(
            muxerLibrary->resolve(MP2M_MUXER_CHECK_ENTRY));
    }
    // A half library is no library: defaults and check must come from one source.
    if (muxerLibrary->loaded && (!muxDefaults || !muxCheckSettings)) {
        const QString text = QStringLiteral("MPEG-1/2 Multiplexer Dialog cannot use %1: %2")
                                 .arg(QString::fromUtf16(muxerLibrary->fileName),
                                      QString::fromLocal8Bit(muxerLibrary->errorText.c_str()));
        qDebug("%s", text.toUtf8().constData());
    }
    if (!muxDefaults || !muxCheckSettings) {
        muxDefaults = localMuxDefaults;
        muxCheckSettings = localMuxCheckSettings;
        qDebug("MPEG-1/2 Multiplexer Dialog uses local functionality.\n");
    }

    // Held for the dialog's lifetime; the dialog's own loads analyse through a handle
    // of their own, so the entry points are only looked up, not kept.
    streamInfoLibrary = new DynamicLibrary;
    if (loadFirstOf(streamInfoLibrary, u"" MP2M_STREAM_INFO_BASENAME,
                    u"" MP2M_STREAM_INFO_ALTERNATIVE_BASENAME)) {
        streamInfoLibrary->resolve(MP2M_STREAM_INFO_INIT_ENTRY);
        streamInfoLibrary->resolve(MP2M_STREAM_INFO_GET_ENTRY);
    }
    return 0;
}

void releaseCompanionLibraries() {
    if (muxerLibrary) {
        releaseDynamicLibrary(muxerLibrary);
    }
    if (streamInfoLibrary) {
        releaseDynamicLibrary(streamInfoLibrary);
    }
}

} // namespace host
