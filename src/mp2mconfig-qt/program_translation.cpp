#include "program_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> programTexts;
std::unique_ptr<QTranslator> dialogTexts;

void uninstall(std::unique_ptr<QTranslator>& translator) {
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

} // namespace

bool installProgramTranslation(const QLocale& locale, const QString& moduleFolder) {
    uninstall(programTexts);
    uninstall(dialogTexts);
    // The dialog's files name Japanese "jp".
    const QString dialogCode =
        locale.language() == QLocale::Japanese ? QStringLiteral("jp") : locale.name().left(2);
    auto dialog = std::make_unique<QTranslator>();
    if (dialog->load(QStringLiteral("gui_mp2m_") + dialogCode, moduleFolder)) {
        QCoreApplication::installTranslator(dialog.get());
        dialogTexts = std::move(dialog);
    }
    auto program = std::make_unique<QTranslator>();
    if (!program->load(locale, QStringLiteral("mp2mconfig-qt"), QStringLiteral("_"),
                       QStringLiteral(":/i18n"))) {
        return false;
    }
    QCoreApplication::installTranslator(program.get());
    programTexts = std::move(program);
    return true;
}
