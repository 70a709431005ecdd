#include "dialog_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

class StandardPrompts : public DialogPrompts {
public:
    QString getOpenFileName(const QString& caption, const QString& dir,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(nullptr, caption, dir, filter);
    }
    QString getSaveFileName(const QString& caption, const QString& dir,
                            const QString& filter) override {
        return QFileDialog::getSaveFileName(nullptr, caption, dir, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    bool question(const QString& title, const QString& text) override {
        return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::NoButton) == QMessageBox::Yes;
    }
    void warning(const QString& title, const QString& text) override {
        QMessageBox::warning(nullptr, title, text);
    }
};

StandardPrompts standardPrompts;
DialogPrompts* currentPrompts = &standardPrompts;

} // namespace

DialogPrompts& dialogPrompts() {
    return *currentPrompts;
}

void setDialogPrompts(DialogPrompts* prompts) {
    currentPrompts = prompts ? prompts : &standardPrompts;
}
