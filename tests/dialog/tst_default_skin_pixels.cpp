// The default skin drawn the cheap way (the banner's own sheet, button sizes set
// directly) against the way it was drawn before (its sheet on the whole dialog): the
// same pixels in every state a user meets, in the language of LANG. Pictures of any
// difference land beside the test.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include "host/companion_binding.h"
#include "host/localization.h"
#include "pages/tool_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace host;

namespace {

// The option pages must be on: several states look up controls inside the tool box.
const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// The pointer rests away from where the dialogs open: a widget under a resting pointer
// takes a hover that no later move in the test undoes, so every dialog opens without one.
void restPointerAway() {
    QWidget away;
    away.setGeometry(1200, 1200, 50, 50);
    away.show();
    // If the window is not exposed in time, the pointer stays where it was.
    if (QTest::qWaitForWindowExposed(&away)) {
        QTest::mouseMove(&away);
    }
    // Delivers the pointer's move before the caller builds its dialog.
    QApplication::processEvents();
}

// One dialog, skinned the new or the old way, shown and active.
struct Skinned {
    // Declared before the dialog, which gets its address: members are destroyed in reverse order,
    // so the record outlives the dialog.
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    std::unique_ptr<MPEG2MuxerDlg> dialog;
    bool oldWay;

    explicit Skinned(bool old) : oldWay(old) {
        restPointerAway();
        dialog = std::make_unique<MPEG2MuxerDlg>(&settings, everything, nullptr);
        if (oldWay) {
            // The sheet goes on before the dialog is shown, so the first picture already has it.
            applySkinSheet(dialog.get(), QStringLiteral("default"));
        }
        dialog->show();
        dialog->activateWindow();
    }
    // Check this before taking a picture, since active and inactive windows can be painted
    // differently.
    bool ready() { return QTest::qWaitForWindowActive(dialog.get()); }
    template <class T> T* named(const char* name) {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    // Over a control of the option pages, scrolled into view first.
    void hover(const char* name) {
        QWidget* widget = named<QWidget>(name);
        auto* scroll = dialog->findChild<ToolBox*>()->findChild<QScrollArea*>();
        // Brings the top of the control to the top of the view. The scroll bar clamps the value:
        // for a control at 300 and a maximum of 180 it stops at 180, with the control lower in the
        // view.
        scroll->verticalScrollBar()->setValue(widget->mapTo(scroll->widget(), QPoint()).y());
        // The scrolling has to take effect before the pointer is sent to the control's centre.
        QApplication::processEvents();
        QTest::mouseMove(widget);
    }
    // F6 and F5, then the old way's default again where it applies.
    void metalAndBack() {
        QTest::keyClick(dialog.get(), Qt::Key_F6);
        QApplication::processEvents();
        QTest::keyClick(dialog.get(), Qt::Key_F5);
        // Laid on again last, so that the old-way dialog ends under the dialog-wide sheet whatever
        // the keys changed.
        if (oldWay) {
            applySkinSheet(dialog.get(), QStringLiteral("default"));
        }
    }
};

// What a user sees in one state: the dialog, and an open popup where there is one.
QImage seen(Skinned& skinned, const std::function<void(Skinned&)>& enter) {
    enter(skinned);
    // Lets popups open and hover or press effects arrive before the picture is taken.
    QApplication::processEvents();
    QImage picture = skinned.dialog->grab().toImage();
    // Grabbing the dialog leaves out windows of their own, such as a combo box popup, so these are
    // grabbed one by one. Any other visible top-level window would get into the picture too, which
    // is why the tests keep a single dialog open at a time.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != skinned.dialog.get() && window->isVisible()) {
            const QImage popup = window->grab().toImage();
            // Side by side: a dialog of 400x500 and a popup of 200x120 give 600x500, with the
            // space under the popup left transparent.
            QImage both(picture.width() + popup.width(), qMax(picture.height(), popup.height()),
                        QImage::Format_ARGB32);
            // A new QImage holds arbitrary pixels; without the fill the uncovered corner could
            // differ from run to run.
            both.fill(Qt::transparent);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    both.setPixel(x, y, picture.pixel(x, y));
                }
            }
            for (int y = 0; y < popup.height(); ++y) {
                for (int x = 0; x < popup.width(); ++x) {
                    both.setPixel(picture.width() + x, y, popup.pixel(x, y));
                }
            }
            picture = both;
        }
    }
    return picture;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        // Pictures of different sizes count as differing in more pixels than the first one has:
        // 200001 for 400x500. The result is above zero even when the first picture is empty.
        return a.width() * a.height() + 1;
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A comparison adds 0 or 1, and alpha takes part in it.
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

// A named way to bring a fresh dialog into some condition. The name is more than a label: it
// becomes the test row, part of the picture file's name, and decides whether
// statesChangeThePicture takes the state.
struct State {
    const char* name;
    std::function<void(Skinned&)> enter;
};

const std::vector<State>& states() {
    // Built once and kept, so references to its entries stay valid through a test. The opening
    // view must stay first, as statesChangeThePicture compares against the front entry.
    static const std::vector<State> all = {
        {"opening view", [](Skinned&) {}},
        {"preset popup open", [](Skinned& s) { s.named<QComboBox>("presetList")->showPopup(); }},
        {"button hovered",
         [](Skinned& s) { QTest::mouseMove(s.named<QPushButton>("buttonCancel")); }},
        {"preset list hovered",
         [](Skinned& s) { QTest::mouseMove(s.named<QComboBox>("presetList")); }},
        {"spin box hovered", [](Skinned& s) { s.hover("sectorDelaySpin"); }},
        {"timestamp list hovered", [](Skinned& s) { s.hover("timestampList"); }},
        {"check box hovered", [](Skinned& s) { s.hover("vbrCheck"); }},
        {"tab hovered",
         [](Skinned& s) {
             QTest::mouseMove(s.named<QTabWidget>("tabWidget")->tabBar(), QPoint(20, 8));
         }},
        {"splitter handle hovered",
         [](Skinned& s) {
             // Handle 1 lies between the first two panes; the splitter keeps handle 0 hidden.
             QTest::mouseMove(s.named<QSplitter>("splitter")->handle(1), QPoint(100, 2));
         }},
        {"scroll bar hovered",
         [](Skinned& s) {
             auto* scroll = s.dialog->findChild<ToolBox*>()->findChild<QScrollArea*>();
             QTest::mouseMove(scroll->verticalScrollBar(), QPoint(6, 40));
         }},
        {"section toggle pressed",
         [](Skinned& s) {
             auto* toggle = s.dialog->findChild<ToolBox*>()->findChild<QPushButton*>();
             // Pressed without a release, so the button is still down when the picture is taken.
             QTest::mousePress(toggle, Qt::LeftButton);
         }},
        {"restore button pressed",
         [](Skinned& s) {
             QTest::mousePress(s.named<QPushButton>("presetButton"), Qt::LeftButton);
         }},
        {"after metal and back", [](Skinned& s) { s.metalAndBack(); }},
    };
    return all;
}

} // namespace

class DefaultSkinPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        bindCompanionLibraries();
        installLocalization();
    }
    void cleanupTestCase() {
        releaseLocalizationLibrary();
        releaseCompanionLibraries();
    }

    // The states are real: each of these changes what the dialog shows.
    void statesChangeThePicture_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < states().size(); ++i) {
            // The words in the name pick the rows, so renaming a state can add or drop it here.
            // States such as "tab hovered" or "scroll bar hovered" are not required to change the
            // picture.
            const QString name = QString::fromLatin1(states()[i].name);
            if (name.contains(QLatin1String("button")) || name.contains(QLatin1String("box")) ||
                name.contains(QLatin1String("list")) || name.contains(QLatin1String("popup"))) {
                QTest::newRow(states()[i].name) << int(i);
            }
        }
    }

    void statesChangeThePicture() {
        QFETCH(int, index);
        // The first dialog lives in its own block and is gone before the second opens; otherwise
        // it would be grabbed as a further window of the second picture.
        QImage opening;
        {
            Skinned skinned(false);
            QVERIFY(skinned.ready());
            opening = seen(skinned, states().front().enter);
        }
        Skinned skinned(false);
        QVERIFY(skinned.ready());
        QVERIFY(differingPixels(seen(skinned, states()[size_t(index)].enter), opening) > 0);
    }

    void sameAsTheDialogWideSheet_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < states().size(); ++i) {
            QTest::newRow(states()[i].name) << int(i);
        }
    }

    void sameAsTheDialogWideSheet() {
        QFETCH(int, index);
        const State& state = states()[size_t(index)];
        QImage pictures[2];
        // The flag doubles as the index: pictures[0] is the new way, pictures[1] the old. Each
        // dialog is destroyed at the end of its round.
        for (const bool oldWay : {false, true}) {
            Skinned skinned(oldWay);
            QVERIFY(skinned.ready());
            pictures[oldWay] = seen(skinned, state.enter);
            QVERIFY(!pictures[oldWay].isNull());
        }
        const int differing = differingPixels(pictures[0], pictures[1]);
        // Saved before the check, because a failing QVERIFY2 leaves the function. With LANG
        // de_DE.UTF-8 the state "preset popup open" gives
        // default-skin-de-preset-popup-open-new.png and its -old twin.
        if (differing != 0) {
            const QDir here(QCoreApplication::applicationDirPath());
            const QString stem = QStringLiteral("default-skin-%1-%2")
                                     .arg(QString::fromLocal8Bit(qgetenv("LANG")).left(2),
                                          QString::fromLatin1(state.name).replace(' ', '-'));
            pictures[0].save(here.filePath(stem + QStringLiteral("-new.png")));
            pictures[1].save(here.filePath(stem + QStringLiteral("-old.png")));
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }
};

QTEST_MAIN(DefaultSkinPixelsTest)
#include "tst_default_skin_pixels.moc"
