#include "dialog_closer.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>

#include <cstdio>

namespace {

constexpr int retryMs = 50;

} // namespace

DialogCloser::DialogCloser(bool accept, int delayMs, QObject* parent)
    : QObject(parent), accept(accept) {
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &DialogCloser::closeModalDialog);
    timer.start(delayMs);
}

void DialogCloser::closeModalDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        timer.start(retryMs); // not up yet
        return;
    }
    if (!accept) {
        dialog->reject();
        return;
    }
    // OK validates and writes the record back; accept() alone would do neither.
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("buttonOk"));
    if (!ok) {
        dialog->accept();
        return;
    }
    ok->click();
    if (!dialog->isVisible()) {
        return;
    }
    // A record that fails the check keeps the dialog open: say why, and give up.
    if (auto* messages = dialog->findChild<QTextEdit*>(QStringLiteral("errorLog"))) {
        std::fprintf(stderr, "OK refused:\n%s\n", qUtf8Printable(messages->toPlainText()));
    }
    dialog->reject();
}
