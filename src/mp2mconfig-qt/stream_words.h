// What a stream holds, in words for a person, and what keeps it out of a format.
#ifndef MP2MCONFIG_QT_STREAM_WORDS_H
#define MP2MCONFIG_QT_STREAM_WORDS_H

#include "companions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class StreamWords {
    Q_DECLARE_TR_FUNCTIONS(StreamWords)

public:
    // One line: kind, coding, picture size and rate, audio rate, duration where known.
    static QString describe(const StreamFacts& facts);
    // Why the stream cannot go into a multiplex of type, one reason a line; empty when
    // nothing is known against it.
    static QStringList unfitFor(const StreamFacts& facts, int32_t type);
    // The usual file name extension of type's multiplex, with its dot.
    static QString extensionFor(int32_t type);
    // The preset name of type in the program's language.
    static QString presetName(int32_t type);
};

#endif
