// The "Video Options" section: which frames carry time stamps.
#ifndef MP2M_VIDEO_OPTION_PAGE_H
#define MP2M_VIDEO_OPTION_PAGE_H

#include "config_state.h"

#include <QFrame>

#include <memory>

namespace Ui {
class IVideoOptionPage;
}

class VideoOptionPage : public QFrame {
    Q_OBJECT

public:
    explicit VideoOptionPage(QWidget* parent);
    ~VideoOptionPage() override;

    // Fills the mode list with the same translated texts the dialog sends and compares.
    void initControls();
    void applyState(const ConfigState& state);

signals:
    void stateChanged(const ConfigState&);

public slots:
    void slotChangeTimestampMode(const QString& mode);

private:
    std::unique_ptr<Ui::IVideoOptionPage> ui;
    WidgetKeys widgetKeys;
};

#endif
