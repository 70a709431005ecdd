// A scrolling column of collapsible sections, each a toggle button and a bold title above
// its page. The skins select it by its class name, so the name must stay "ToolBox".
#ifndef MP2M_TOOL_BOX_H
#define MP2M_TOOL_BOX_H

#include <QFrame>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;

class ToolBox : public QFrame {
    Q_OBJECT

public:
    explicit ToolBox(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Appends an expanded section at the bottom; its toggle button collapses the page.
    void addItem(QWidget* page, const QString& title);

private:
    QVBoxLayout* mainLayout;
    QScrollArea* scrollArea;
    QFrame* contentFrame;
    QGridLayout* contentLayout;
};

#endif
