// The muxer library's check of the working record, the info window and OK.
#include "mpeg2_muxer_dlg.h"

#include "message_sinks.h"

#include "host/companion_binding.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <cstring>

namespace {

// Appends one block of messages in its colour, without the line feed that ends the last
// message, and answers where the block starts, or an invalid block when it is empty.
// Every line starts with the word for its kind, so that no one needs the colour to tell
// an error from a warning.
QTextBlock appendMessages(QTextEdit* log, const QColor& colour, const QString& kind, QString text) {
    while (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    if (text.isEmpty()) {
        return QTextBlock();
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = MPEG2MuxerDlg::tr("%1 %2", "kind of message, then the message").arg(kind, line);
    }
    text = lines.join(QLatin1Char('\n'));
    log->setTextColor(colour);
    if (log->document()->isEmpty()) {
        log->setText(text);
        return log->document()->firstBlock();
    }
    const int firstNew = log->document()->blockCount();
    log->append(text);
    return log->document()->findBlockByNumber(firstNew);
}

} // namespace

bool MPEG2MuxerDlg::validateSettings() {
    if (initializing) {
        return false;
    }
    errorText.clear();
    warningText.clear();
    infoText.clear();

    // Not bound yet means no muxer library: the local check passes.
    const MpegOutMP2MuxChkSettingsFn check =
        host::muxCheckSettings ? host::muxCheckSettings : host::localMuxCheckSettings;
    const int32_t result = check(resolveCallback, &workingSettings, 0, 0);

    showMessages();
    return result == 0;
}

// Warnings, then errors, then information, each block in its colour. The view starts at
// what blocks OK when there is something, otherwise at the first warning: a small window
// must never hide an error below a warning or behind empty lines.
void MPEG2MuxerDlg::showMessages() {
    QTextEdit* log = ui.errorLog;
    log->clear();
    const QTextBlock warnings = appendMessages(log, warningColor, tr("Warning:"), warningText);
    const QTextBlock errors = appendMessages(log, errorColor, tr("Error:"), errorText);
    appendMessages(log, infoColor, tr("Note:"), infoText);
    const QTextBlock first = errors.isValid() ? errors : warnings;
    messageAnchor = first.isValid() ? first.blockNumber() : 0;
    scrollToMessageAnchor();
}

// Again once the window has its real width, which decides where the lines break.
void MPEG2MuxerDlg::scrollToMessageAnchor() {
    QTextEdit* log = ui.errorLog;
    const QTextBlock block = log->document()->findBlockByNumber(messageAnchor);
    const qreal top =
        block.isValid() ? log->document()->documentLayout()->blockBoundingRect(block).top() : 0;
    log->verticalScrollBar()->setValue(static_cast<int>(top));
}

void MPEG2MuxerDlg::slotAccept() {
    if (!validateSettings()) {
        return;
    }
    if (hostSettings) {
        std::memcpy(hostSettings, &workingSettings, sizeof workingSettings);
    }
    QDialog::accept();
}
