// Closes the module's dialog on its own after a while, as a user pressing OK or
// Cancel would: for unattended runs.
#ifndef MP2MCONFIG_QT_DIALOG_CLOSER_H
#define MP2MCONFIG_QT_DIALOG_CLOSER_H

#include <QObject>
#include <QTimer>

class DialogCloser : public QObject {
public:
    DialogCloser(bool accept, int delayMs, QObject* parent);

private:
    void closeModalDialog();

    bool accept;
    QTimer timer;
};

#endif
