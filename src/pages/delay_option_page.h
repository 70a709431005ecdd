// The "Delay Options" section: sector, video and audio delays in milliseconds.
#ifndef MP2M_DELAY_OPTION_PAGE_H
#define MP2M_DELAY_OPTION_PAGE_H

#include "dialog/config_state.h"
#include "ui_delay_option_page.h"

#include <QFrame>

class DelayOptionPage : public QFrame {
    Q_OBJECT

public:
    explicit DelayOptionPage(QWidget* parent);

    void initControls() {}
    void applyState(const ConfigState& state);

signals:
    void stateChanged(const ConfigState&);

public slots:
    void slotChangeSectorDelay(int milliseconds);
    void slotChangeVideoDelay(int milliseconds);
    void slotChangeAudioDelay(int milliseconds);

private:
    void reportEdit(int milliseconds);

    Ui::IDelayOptionPage ui;
    WidgetKeys widgetKeys;
};

#endif
