// The basic page: its tool box sections, collapsing them, and the states it passes through.
#include "page_test_support.h"
#include "pages/basic_page.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace {

// One header and the page below it, as found in the grid. The title or page is null when its cell
// holds something else, so the first test checks all three pointers before using them.
struct Section {
    QPushButton* toggle = nullptr;
    QLabel* title = nullptr;
    QWidget* page = nullptr;
};

QGridLayout* contentLayout(const BasicPage& basicPage) {
    // Relies on the basic page's first scroll area being the one that holds the sections; without
    // a scroll area the result is null and sections() returns an empty list.
    const auto* scrollArea = basicPage.findChild<QScrollArea*>();
    return scrollArea ? qobject_cast<QGridLayout*>(scrollArea->widget()->layout()) : nullptr;
}

// The sections as they stand in the tool box, top to bottom.
QList<Section> sections(const BasicPage& basicPage) {
    QList<Section> found;
    const QGridLayout* layout = contentLayout(basicPage);
    if (!layout) {
        return found;
    }
    const auto widgetAt = [layout](int row, int column) {
        // An empty cell has no item, and an item that is a spacer or a nested layout has no
        // widget; both come out as null, which the qobject_cast below accepts.
        const QLayoutItem* item = layout->itemAtPosition(row, column);
        return item ? item->widget() : nullptr;
    };
    // A header row holds the toggle and the title; the page fills the row below.
    for (int row = 0; row + 1 < layout->rowCount(); ++row) {
        if (auto* toggle = qobject_cast<QPushButton*>(widgetAt(row, 0))) {
            found.append({toggle, qobject_cast<QLabel*>(widgetAt(row, 1)), widgetAt(row + 1, 0)});
            // Steps over the page's row as well: a header in row 0 has its page in row 1, so the
            // next row looked at is 2.
            ++row;
        }
    }
    return found;
}

std::unique_ptr<BasicPage> shownBasicPage() {
    auto basicPage = std::make_unique<BasicPage>(nullptr);
    basicPage->show();
    // Only warns, because QVERIFY returns without a value and so cannot stand in a function that
    // returns a page.
    if (!QTest::qWaitForWindowExposed(basicPage.get())) {
        qWarning("basic page window not exposed");
    }
    return basicPage;
}

void clickToggle(const Section& section) {
    QTest::mouseClick(section.toggle, Qt::LeftButton);
}

} // namespace

// Each private slot is one test and makes its own page, so no test depends on what another
// collapsed or edited. A slot ending in _data fills the rows for the slot of the same name.
class TestBasicPage : public QObject {
    Q_OBJECT

private slots:
    void sectionsStandInOrderExpanded();
    void togglesShowDownAndRightArrows();
    void collapsingHidesOnlyItsPage();
    void collapsedPagesLeaveHeadersAtTop();
    void applyStateReachesEveryPage();
    void relaysEachReportOnce_data();
    void relaysEachReportOnce();
    void rendersForInspection();
};

void TestBasicPage::sectionsStandInOrderExpanded() {
    const auto basicPage = shownBasicPage();
    QCOMPARE(basicPage->objectName(), QStringLiteral("IBasicPage"));

    // The skins select the tool box by class and the pages by object name.
    const QWidget* toolBox =
        basicPage->findChild<QFrame*>("collectionFrame")->findChild<QWidget*>();
    QVERIFY(toolBox);
    QCOMPARE(QString::fromLatin1(toolBox->metaObject()->className()), QStringLiteral("ToolBox"));
    // The tool box is bold and fonts pass down to child widgets, so the pages must set their own
    // weight; the loop below checks that they are back to normal.
    QCOMPARE(toolBox->font().weight(), QFont::Bold);

    const QList<Section> found = sections(*basicPage);
    const QStringList titles = {"&General Options", "Dela&y Options", "Pac&k Options",
                                "Video &Options"};
    const QStringList pageNames = {"IGeneralOptionPage", "IDelayOptionPage", "IPackOptionPage",
                                   "IVideoOptionPage"};
    QCOMPARE(found.size(), titles.size());
    for (int i = 0; i < found.size(); ++i) {
        const Section& section = found[i];
        QVERIFY(section.toggle && section.title && section.page);
        QCOMPARE(section.title->text(), titles[i]);
        // Alt and the marked key reach the toggle, which is named after its section.
        QCOMPARE(section.title->buddy(), section.toggle);
        // The marker is dropped from the expected name: "Dela&y Options" becomes "Delay Options".
        QCOMPARE(section.toggle->accessibleName(), QString(titles[i]).remove('&'));
        QCOMPARE(section.title->font().weight(), QFont::Bold);
        QCOMPARE(section.page->objectName(), pageNames[i]);
        QCOMPARE(section.page->font().weight(), QFont::Normal);
        QVERIFY(section.toggle->isCheckable());
        QVERIFY(section.toggle->isChecked());
        QCOMPARE(section.toggle->minimumSize(), QSize(20, 20));
        QCOMPARE(section.toggle->maximumSize(), QSize(20, 20));
        QVERIFY(section.toggle->text().isEmpty());
        QVERIFY(section.page->isVisible());
    }
}

void TestBasicPage::togglesShowDownAndRightArrows() {
    // Without the resources the icons would be empty and the size checks would fail for a reason
    // unrelated to the page.
    if (!QFile::exists(QStringLiteral(":/dlg_mp2m/icons/down.png"))) {
        QSKIP("the module's resources are not part of this build");
    }
    const auto basicPage = shownBasicPage();
    for (const Section& section : sections(*basicPage)) {
        const QIcon icon = section.toggle->icon();
        // On is the expanded state. QIcon does not enlarge a pixmap to the size asked for, so the
        // picture's own size comes back: 12 by 8 for the down arrow, and 8 by 12 for the right
        // arrow in the collapsed state.
        QCOMPARE(icon.pixmap(QSize(20, 20), QIcon::Normal, QIcon::On).size(), QSize(12, 8));
        QCOMPARE(icon.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off).size(), QSize(8, 12));
    }
}

// Collapsing hides the page but not its header; the page still follows the dialog's state.
void TestBasicPage::collapsingHidesOnlyItsPage() {
    const auto basicPage = shownBasicPage();
    const QList<Section> found = sections(*basicPage);
    // The indexes follow the order that sectionsStandInOrderExpanded checks: 2 is Pack and 3 is
    // Video, the section directly below it.
    const Section& pack = found[2];
    const Section& video = found[3];
    // Taken before the click, as the reference both for the header moving up and for its return to
    // the same place.
    const int videoHeaderTop = video.toggle->y();

    clickToggle(pack);

    QVERIFY(!pack.toggle->isChecked());
    // isHidden is true only for a widget hidden itself, not for one that is merely out of sight
    // because its parent is.
    QVERIFY(pack.page->isHidden());
    QVERIFY(pack.toggle->isVisible() && pack.title->isVisible());
    for (const Section& other : {found[0], found[1], found[3]}) {
        QVERIFY2(other.page->isVisible(), qPrintable(other.page->objectName()));
    }
    // The layout may move the header only once events are processed, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(video.toggle->y() < videoHeaderTop);

    // Sent while the page is collapsed, so the value and the disabled look must arrive without the
    // page being visible.
    ConfigState state;
    state.insert(ConfigKey::sectorSize, 2048, false);
    basicPage->applyState(state);
    auto* sizeSpin = pack.page->findChild<QSpinBox*>("sizeSpin");
    QCOMPARE(sizeSpin->value(), 2048);
    QVERIFY(!sizeSpin->isEnabled());

    clickToggle(pack);

    QVERIFY(pack.toggle->isChecked());
    QVERIFY(pack.page->isVisible());
    // Expanding must not reset what arrived while the page was hidden.
    QCOMPARE(sizeSpin->value(), 2048);
    QTRY_COMPARE(video.toggle->y(), videoHeaderTop);
}

void TestBasicPage::collapsedPagesLeaveHeadersAtTop() {
    const auto basicPage = shownBasicPage();
    const QList<Section> found = sections(*basicPage);
    for (const Section& section : found) {
        clickToggle(section);
    }

    const QGridLayout* layout = contentLayout(*basicPage);
    // The largest step allowed between two headers: one toggle height plus the spacing on both
    // sides of the hidden page's row. With a height of 20 and a spacing of 6 that would be 32.
    const int rowPitch = found[0].toggle->height() + 2 * layout->verticalSpacing();
    QList<int> headerTops;
    const auto packedAtTop = [&] {
        // QTRY_VERIFY2 calls this repeatedly, so the positions of the previous try must go first.
        // The list lives outside the lambda so that the failure message can print the last
        // positions.
        headerTops.clear();
        for (const Section& section : found) {
            headerTops.append(section.toggle->y());
        }
        if (headerTops[0] > layout->contentsMargins().top() + 2) {
            return false;
        }
        for (int i = 1; i < headerTops.size(); ++i) {
            const int gap = headerTops[i] - headerTops[i - 1];
            // A gap of zero or less means headers overlap or are out of order; a larger one means
            // a collapsed page still takes room.
            if (gap <= 0 || gap > rowPitch) {
                return false;
            }
        }
        return true;
    };
    QTRY_VERIFY2(packedAtTop(), qPrintable(QDebug::toString(headerTops)));
    // A maximum of 0 means that the collapsed content fits and nothing is left to scroll.
    QCOMPARE(basicPage->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
}

// One state from the dialog reaches every editing widget of every section, silently.
void TestBasicPage::applyStateReachesEveryPage() {
    const auto basicPage = shownBasicPage();
    StateRecorder recorder(basicPage.get());
    ConfigState state;
    for (const QString& key :
         {ConfigKey::vbrMuxing, ConfigKey::alignSequenceHeaders, ConfigKey::writeProgramEndCode,
          ConfigKey::padVcdAudio, ConfigKey::addSvcdScanOffsets}) {
        state.insert(key, true, false);
    }
    for (const QString& key : {ConfigKey::sectorDelay, ConfigKey::videoDelay, ConfigKey::audioDelay,
                               ConfigKey::sectorSize, ConfigKey::packetsPerPack, ConfigKey::muxRate,
                               ConfigKey::extraPaddingPackets}) {
        // 3 differs from the reset value 0, so a spin box that the state failed to reach would
        // show up.
        state.insert(key, 3, false);
    }
    state.insert(ConfigKey::timestampMode, timestampModeText(1), false);

    basicPage->applyState(state);

    const QList<QWidget*> widgets = editingWidgets(basicPage.get());
    // Five check boxes, seven spin boxes and one combo box, one for each key inserted above. A
    // widget added to a page needs its key here too.
    QCOMPARE(widgets.size(), 13);
    for (const QWidget* widget : widgets) {
        const QVariant shown = shownValue(widget);
        QVERIFY2(shown == QVariant(true) || shown == QVariant(3) ||
                     (widget->inherits("QComboBox") && shown == QVariant(1)),
                 qPrintable(widget->objectName()));
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    }
    // An echo would send the dialog's own state back to it as if the user had made an edit.
    QVERIFY(recorder.states.isEmpty());
}

void TestBasicPage::relaysEachReportOnce_data() {
    QTest::addColumn<QString>("widget");
    // One widget from each section is enough here, as the test is about the relay; the option page
    // tests cover the single widgets.
    QTest::newRow("general") << "svcdScanCheck";
    QTest::newRow("delay") << "videoDelaySpin";
    QTest::newRow("pack") << "paddingSpin";
    QTest::newRow("video") << "timestampList";
}

// Each page's one-entry report leaves the basic page once, unchanged.
void TestBasicPage::relaysEachReportOnce() {
    QFETCH(QString, widget);
    const auto basicPage = shownBasicPage();
    auto* edited = basicPage->findChild<QWidget*>(widget);
    QVERIFY(edited);
    // Scrolls the widget into view, so that the simulated input goes to a part of the page that is
    // on screen.
    basicPage->findChild<QScrollArea*>()->ensureWidgetVisible(edited);
    // The parent is taken to be the option page itself, so the edited widget must be its direct
    // child and not sit in a container inside it.
    StateRecorder fromPage(edited->parentWidget());
    StateRecorder fromBasicPage(basicPage.get());

    editLikeUser(edited);

    // The counts come first because first() must not be called on an empty list; a count of 2 on
    // the basic page would mean a doubled connection.
    QCOMPARE(fromPage.states.size(), 1);
    QCOMPARE(fromBasicPage.states.size(), 1);
    const ConfigState& sent = fromPage.states.first();
    const ConfigState& relayed = fromBasicPage.states.first();
    QCOMPARE(relayed.keys(), sent.keys());
    QCOMPARE(relayed.first().value, sent.first().value);
    QCOMPARE(relayed.first().enabled, sent.first().enabled);
}

// Leaves pictures of the basic page in the test's working directory, plain and under the
// metal skin when the resources are built in, for a person to look at. The page is made
// tall enough to show every section without scrolling.
void TestBasicPage::rendersForInspection() {
    const auto basicPage = shownBasicPage();
    basicPage->resize(410, 720);
    QVERIFY(basicPage->grab().save(QStringLiteral("basic_page.png")));

    QFile metal(QStringLiteral(":/dlg_mp2m/skins/metal.qss"));
    if (!metal.open(QIODevice::ReadOnly)) {
        // The plain picture is already saved by now; only the skinned one is skipped.
        QSKIP("the module's resources are not part of this build");
    }
    basicPage->setStyleSheet(QString::fromLatin1(metal.readAll()));
    QVERIFY(basicPage->grab().save(QStringLiteral("basic_page_metal.png")));
}

// Creates the QApplication the widgets need and runs the slots. The moc include after it is
// required because a class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestBasicPage)
#include "tst_basic_page.moc"
