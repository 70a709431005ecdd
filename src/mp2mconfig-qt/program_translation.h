// The program's own texts in the user's language, and the dialog's translation for
// the preset names the window shows before the dialog is ever opened.
#ifndef MP2MCONFIG_QT_PROGRAM_TRANSLATION_H
#define MP2MCONFIG_QT_PROGRAM_TRANSLATION_H

#include <QLocale>
#include <QString>

// Installs the translations of locale's language into the application, replacing those
// of an earlier call; moduleFolder holds the dialog's translation files. True when
// the program has its own texts in that language.
bool installProgramTranslation(const QLocale& locale, const QString& moduleFolder);

#endif
