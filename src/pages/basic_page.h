// The "Basic Settings" tab: the four option pages as collapsible tool box sections. It
// hands the dialog's state down to every page and relays each page's report unchanged.
#ifndef MP2M_BASIC_PAGE_H
#define MP2M_BASIC_PAGE_H

#include "config_state.h"

#include <QFrame>
#include <QList>

#include <memory>

namespace Ui {
class IBasicPage;
}

class DelayOptionPage;
class GeneralOptionPage;
class PackOptionPage;
class ToolBox;
class VideoOptionPage;

class BasicPage : public QFrame {
    Q_OBJECT

public:
    explicit BasicPage(QWidget* parent);
    ~BasicPage() override;

    void applyState(const ConfigState& state);
    // The keyboard stops of the sections, top to bottom.
    QList<QWidget*> tabStops() const;
    // The sections' column as wide as its widest row needs.
    void fitWidthToContent();

signals:
    void stateChanged(const ConfigState&);

private:
    std::unique_ptr<Ui::IBasicPage> ui;
    GeneralOptionPage* generalPage;
    DelayOptionPage* delayPage;
    PackOptionPage* packPage;
    VideoOptionPage* videoPage;
    ToolBox* toolBox;
};

#endif
