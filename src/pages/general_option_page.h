// The "General Options" section: five muxing switches.
#ifndef MP2M_GENERAL_OPTION_PAGE_H
#define MP2M_GENERAL_OPTION_PAGE_H

#include "config_state.h"

#include <QFrame>

#include <memory>

namespace Ui {
class IGeneralOptionPage;
}

class GeneralOptionPage : public QFrame {
    Q_OBJECT

public:
    explicit GeneralOptionPage(QWidget* parent);
    ~GeneralOptionPage() override;

    void initControls() {}
    void applyState(const ConfigState& state);

signals:
    void stateChanged(const ConfigState&);

public slots:
    void slotToggleVBRMuxing(bool checked);
    void slotToggleSeqHeaders(bool checked);
    void slotToggleProgEndCode(bool checked);
    void slotToggleVCDAudioPad(bool checked);
    void slotToggleSVCDScanOffsets(bool checked);

private:
    void reportEdit(bool checked);

    std::unique_ptr<Ui::IGeneralOptionPage> ui;
    WidgetKeys widgetKeys;
};

#endif
