// Stand-ins for the muxer library and for the person answering file dialogs, shared by
// the dialog tests.
#ifndef MP2M_DIALOG_TEST_SUPPORT_H
#define MP2M_DIALOG_TEST_SUPPORT_H

#include "dialog/dialog_prompts.h"

#include <mp2m/mp2m_module.h>

#include <QColor>
#include <QList>
#include <QPair>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <climits>

class QTextEdit;

// A muxer library whose check prints the listed messages through the module's callbacks
// and fails on errors, and whose defaults fill every field with a pattern of the type.
struct FakeMuxer {
    QStringList warnings;
    QStringList errors;
    QStringList infos;
    // A mux rate above this is reported as an error, as a real check would.
    int32_t muxRateLimit = INT32_MAX;
    int checks = 0;
    int lastCheckedType = -1;
    int defaultsCalls = 0;
    int lastDefaultsType = -1;
    QStringList unknownCallbacks;

    // Installs the fake as the bound muxer library; the destructor unbinds it.
    FakeMuxer();
    ~FakeMuxer();
};

// The record the fake defaults produce for a type: every byte of it is set.
MuxerSettings fakeDefaults(int32_t type);

// A plain record of the given type with distinct values in every field.
MuxerSettings sampleSettings(int32_t type);

// Answers file dialogs and questions as scripted, and records what was asked.
class ScriptedPrompts : public DialogPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    QString openAnswer;
    QString saveAnswer;
    bool questionAnswer = false;
    QStringList openDirs;
    QStringList saveDirs;
    QStringList captions;
    QStringList filters;
    int questions = 0;
    QStringList warnings;

    QString getOpenFileName(const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString getSaveFileName(const QString& caption, const QString& dir,
                            const QString& filter) override;
    bool question(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
};

// Fusion's colours as desktops with a dark scheme (and qt6ct's dark one) give them.
QPalette darkPalette();

// The info window's non-empty lines with the colour each is drawn in; each line's message
// without the word in front of it that names its kind (see messageKind).
QList<QPair<QString, QColor>> infoLines(const QTextEdit* log);
// A line of the info window without its kind ("Error: ..." gives "...").
QString messageOf(const QString& line);
// The word a line begins with for its kind ("Error:", "Warning:", "Note:"), or empty.
QString messageKind(const QString& line);

#endif
