// The "Pack Options" section: sector size, packets per pack, mux rate and padding.
#ifndef MP2M_PACK_OPTION_PAGE_H
#define MP2M_PACK_OPTION_PAGE_H

#include "config_state.h"

#include <QFrame>

#include <memory>

namespace Ui {
class IPackOptionPage;
}

class PackOptionPage : public QFrame {
    Q_OBJECT

public:
    explicit PackOptionPage(QWidget* parent);
    ~PackOptionPage() override;

    void initControls() {}
    void applyState(const ConfigState& state);

signals:
    void stateChanged(const ConfigState&);

public slots:
    void slotChangeSectorSize(int bytes);
    void slotChangePacketsPerPack(int packets);
    void slotChangeMuxRate(int kbitPerSecond);
    void slotChangePaddingPackets(int packetsPerSecond);

private:
    void reportEdit(int value);

    std::unique_ptr<Ui::IPackOptionPage> ui;
    WidgetKeys widgetKeys;
};

#endif
