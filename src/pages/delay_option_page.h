// The "Delay Options" section: sector, video and audio delays in milliseconds.
#ifndef MP2M_DELAY_OPTION_PAGE_H
#define MP2M_DELAY_OPTION_PAGE_H

#include "config_state.h"

#include <QFrame>

#include <memory>

namespace Ui {
class IDelayOptionPage;
}

class DelayOptionPage : public QFrame {
    Q_OBJECT

public:
    explicit DelayOptionPage(QWidget* parent);
    ~DelayOptionPage() override;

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

    std::unique_ptr<Ui::IDelayOptionPage> ui;
    WidgetKeys widgetKeys;
};

#endif
