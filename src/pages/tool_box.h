// A scrolling column of collapsible sections, each a toggle button and a bold title above
// its page. The skins select it by its class name, so the name must stay "ToolBox".
#ifndef MP2M_TOOL_BOX_H
#define MP2M_TOOL_BOX_H

#include <QFrame>
#include <QList>

class QGridLayout;
class QScrollArea;
class QVBoxLayout;

class ToolBox : public QFrame {
    Q_OBJECT

public:
    explicit ToolBox(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Appends an expanded section at the bottom; its toggle button collapses the page.
    // An "&" in the title marks the key that, with Alt, moves the focus to the toggle.
    void addItem(QWidget* page, const QString& title);

    // The keyboard stops top to bottom: each section's toggle, then its page's controls.
    QList<QWidget*> tabStops() const;

    // Widens the column to what its widest row needs; done by itself whenever the rows
    // change, and by the dialog before it measures itself.
    void fitWidthToContent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* mainLayout;
    QScrollArea* scrollArea;
    QFrame* contentFrame;
    QGridLayout* contentLayout;
};

#endif
