// The words of the Qt-free libraries in the program's language: they hand back what
// happened as codes and values, and the program words them here. The English texts are
// the libraries' own, word for word.
#ifndef MP2MCONFIG_QT_LIBRARY_WORDS_H
#define MP2MCONFIG_QT_LIBRARY_WORDS_H

#include "conformance/conformance_check.h"
#include "muxcommand/mux_command.h"
#include "muxoutput/output_file.h"

#include <QCoreApplication>
#include <QString>

class LibraryWords {
    Q_DECLARE_TR_FUNCTIONS(LibraryWords)

public:
    // Why OUT is refused or was not written.
    static QString refusal(const muxoutput::Refusal& refusal);
    // Why there is no muxer command; the library's text for a problem it has no code for.
    static QString problem(const muxcommand::MuxCommand& command);
    // "error: WHAT (WHERE); TYPE: RULE", as one line.
    static QString finding(const conformance::Finding& finding);
};

#endif
