#include "tool_box.h"

#include "resource_images.h"

#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

// A section's toggle: its arrow alone does not show the keyboard focus in every style,
// so it draws the style's focus frame itself.
class SectionToggle : public QPushButton {
public:
    explicit SectionToggle(QWidget* parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(2, 2, -2, -2);
        frame.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
};

} // namespace

ToolBox::ToolBox(QWidget* parent, Qt::WindowFlags flags) : QFrame(parent, flags) {
    mainLayout = new QVBoxLayout(this);

    scrollArea = new QScrollArea(this);
    QSizePolicy policy = scrollArea->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::MinimumExpanding);
    policy.setVerticalPolicy(QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    scrollArea->setSizePolicy(policy);
    scrollArea->setWidgetResizable(true);
    // Not a keyboard stop of its own: the controls inside it are, and it scrolls to them.
    scrollArea->setFocusPolicy(Qt::NoFocus);

    contentFrame = new QFrame(this);
    contentLayout = new QGridLayout(contentFrame);
    // Collapsed sections leave their header rows packed at the top.
    contentLayout->setAlignment(Qt::AlignTop);

    scrollArea->setWidget(contentFrame);
    mainLayout->addWidget(scrollArea);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    contentFrame->installEventFilter(this);
}

// The column scrolls up and down only: its width follows what its widest row needs, so
// a longer translation or a larger font widens the dialog instead of cutting text.
void ToolBox::fitWidthToContent() {
    const int frame = 2 * scrollArea->frameWidth();
    const int bar = scrollArea->verticalScrollBar()->sizeHint().width();
    const int least = contentFrame->minimumSizeHint().width() + frame + bar;
    if (scrollArea->minimumWidth() != least) {
        scrollArea->setMinimumWidth(least);
    }
}

bool ToolBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == contentFrame &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange ||
         event->type() == QEvent::FontChange)) {
        fitWidthToContent();
    }
    return QFrame::eventFilter(watched, event);
}

QList<QWidget*> ToolBox::tabStops() const {
    QList<QWidget*> stops;
    // A section is a header row (toggle, title) above its page's row.
    for (int row = 0; row + 1 < contentLayout->rowCount(); ++row) {
        QLayoutItem* toggle = contentLayout->itemAtPosition(row, 0);
        QLayoutItem* title = contentLayout->itemAtPosition(row, 1);
        QLayoutItem* page = contentLayout->itemAtPosition(row + 1, 0);
        if (!toggle || !title || !page || !toggle->widget() || !page->widget() || title == page) {
            continue;
        }
        stops << toggle->widget();
        // The page's own order, which its form gives.
        QWidget* pageWidget = page->widget();
        for (QWidget* next = pageWidget->nextInFocusChain(); next != pageWidget;
             next = next->nextInFocusChain()) {
            if (!pageWidget->isAncestorOf(next)) {
                break;
            }
            if ((next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
                stops << next;
            }
        }
    }
    return stops;
}

void ToolBox::addItem(QWidget* page, const QString& title) {
    const int row = contentLayout->rowCount();

    auto* toggle = new SectionToggle(contentFrame);
    toggle->setMinimumSize(20, 20);
    toggle->setMaximumSize(20, 20);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    QIcon arrows;
    addResourcePixmaps(arrows, QStringLiteral(":/dlg_mp2m/icons/down.png"), QIcon::Normal,
                       QIcon::On);
    addResourcePixmaps(arrows, QStringLiteral(":/dlg_mp2m/icons/right.png"), QIcon::Normal,
                       QIcon::Off);
    toggle->setIcon(arrows);
    // The button shows only an arrow: it is named and explained after its section.
    const QString plainTitle = QString(title).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    toggle->setAccessibleName(plainTitle);
    toggle->setToolTip(tr("Show or hide %1").arg(plainTitle));

    auto* titleLabel = new QLabel(title, contentFrame);
    titleLabel->setBuddy(toggle);
    QFont titleFont;
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);

    contentLayout->addWidget(toggle, row, 0);
    contentLayout->addWidget(titleLabel, row, 1);
    contentLayout->addWidget(page, row + 1, 0, 1, 2);

    // Connected only once checked, so adding a section leaves the page's visibility alone.
    connect(toggle, &QPushButton::toggled, page, &QWidget::setVisible);
}
