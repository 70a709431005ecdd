// Both skins applied to the real dialog, as the function keys apply them: they parse, and
// the rules reach the widgets they name.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"
#include "image_probe.h"

#include "pages/tool_box.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

#include <QLineEdit>
#include <QTabBar>
#include <QTextEdit>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// A Qt message handler is a plain function that carries no state of its own, so the messages are
// collected at file scope. The test that installs the handler clears the list first.
QStringList capturedWarnings;

// While installed, this takes the place of Qt's usual output: debug and info messages are dropped,
// and warnings and anything graver are kept for the test to report.
void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform's own notes on what it cannot do are no skin's fault.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.startsWith(QLatin1String("This plugin does not support"))) {
        capturedWarnings << message;
    }
}

QImage render(QWidget* widget) {
    return widget->grab().toImage();
}

const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// The real dialog with the handles the skin checks look at.
struct SkinnedDialog {
    // Must stay above the dialog. Members are built in this order and the dialog is given the
    // address of the settings; on destruction the dialog goes first, so the pointer never outlives
    // what it points to.
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    MPEG2MuxerDlg dialog{&settings, everything, nullptr};

    // Searches the whole tree below the dialog and gives null when no widget has both this name
    // and the type T. The accessors below pass that null on, so a renamed widget shows up at their
    // callers.
    template <class T> T* named(const char* name) {
        return dialog.findChild<T*>(QLatin1String(name));
    }
    QComboBox* presetList() { return named<QComboBox>("presetList"); }
    QPushButton* buttonOk() { return named<QPushButton>("buttonOk"); }
    QFrame* generalPage() { return named<QFrame>("IGeneralOptionPage"); }
    QSpinBox* sectorDelaySpin() { return named<QSpinBox>("sectorDelaySpin"); }
    // Found by type alone, as are the scroll area and the toggle below; the first match is taken,
    // so a second tool box or scroll area could change which widget the tests look at.
    ToolBox* toolBox() { return dialog.findChild<ToolBox*>(); }
    QWidget* toolBoxContent() { return toolBox()->findChild<QScrollArea*>()->widget(); }
    QPushButton* firstToggle() { return toolBoxContent()->findChild<QPushButton*>(); }
};

// Relative luminance and contrast ratio of WCAG 2.
double luminance(QRgb colour) {
    // Undoes the sRGB curve of one channel, turning 0..255 into linear light from 0 to 1. For
    // example 0xf0 is 240 / 255 = 0.941, above the threshold, and becomes about 0.871.
    const auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. Alpha is not looked at.
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The order of the arguments does not matter: the lighter colour always ends up on top of the
// fraction. Equal colours give 1, black and white give (1 + 0.05) / (0 + 0.05) = 21.
double contrast(QRgb a, QRgb b) {
    double la = luminance(a);
    double lb = luminance(b);
    if (la < lb) {
        std::swap(la, lb);
    }
    return (la + 0.05) / (lb + 0.05);
}

// The worst contrast of a text as drawn: the pixels that the text changes are its
// glyphs; the one standing out most from what lies beneath is the text's colour, judged
// against everything beneath the text's box. 0 when the text left no trace.
double drawnContrast(const QImage& withText, const QImage& withoutText,
                     QRgb* drawnColour = nullptr) {
    // Starts as a null rectangle, which leaves the other operand unchanged when united with it, so
    // the box grows from the first changed pixel.
    QRect box;
    QRgb text = 0;
    // Any contrast is at least 1, so the first changed pixel always beats this start value and
    // sets the text colour.
    double strongest = 0;
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            // Both images are read at the same coordinates and therefore have to be of the same
            // size; measuredText() grabs one fixed rectangle twice for that.
            const QRgb drawn = withText.pixel(x, y);
            const QRgb beneath = withoutText.pixel(x, y);
            // The mask leaves out the alpha byte, so only a change of red, green or blue counts as
            // text.
            if ((drawn & 0xffffff) == (beneath & 0xffffff)) {
                continue;
            }
            box |= QRect(x, y, 1, 1);
            // Smoothed glyph edges are mixtures of text and background and stand out less than the
            // strokes' cores, so the strongest pixel comes closest to the true text colour.
            if (contrast(drawn, beneath) > strongest) {
                strongest = contrast(drawn, beneath);
                text = drawn;
            }
        }
    }
    // No pixel changed. Real contrasts start at 1, so 0 cannot be mistaken for one; the caller's
    // colour is left as it was.
    if (box.isEmpty()) {
        return 0;
    }
    if (drawnColour) {
        *drawnColour = text;
    }
    // The text colour is now held against every pixel beneath the box, not just those under
    // glyphs. White text over a background from black to 0x808080 has a strongest contrast of 21,
    // but the result is 1.05 / 0.266, about 3.95. QRect's bottom() and right() lie inside the
    // rectangle, hence the <= in the loops.
    double worst = strongest;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            worst = std::min(worst, contrast(text, withoutText.pixel(x, y)));
        }
    }
    return worst;
}

// A text of the dialog: the widget it is drawn in, and how to take it away and put it
// back for a second look at what lies beneath.
struct ShownText {
    // Serves as the name of the data row and is also compared by isGreyed() and
    // greyedTextsArePlainlyDifferent(), so renaming an entry can change which checks apply to it.
    const char* name;
    // May return null when the widget is not there; measuredText() turns that into -1.
    std::function<QWidget*(SkinnedDialog&)> widget;
    // Called with false first, which saves the text and blanks it, then with true, which puts the
    // saved text back. Calling it with true alone would write whatever was saved last.
    std::function<void(QWidget*, bool shown)> show;
    // What the check prints meanwhile, one block at a time for the info window.
    const char* error = "An error in red";
    // measuredText() hands these lines to the muxer before it builds the dialog. An entry that
    // does not set them is measured with all the default messages in the info window.
    const char* warning = "A warning in amber";
    const char* info = "Information in cyan";
};

QWidget* infoWindow(SkinnedDialog& d) {
    // A text edit paints its text on its viewport, so that is the widget to measure.
    // swapInfoWindow() gets from there back to the text edit through the parent.
    return d.named<QTextEdit>("errorLog")->viewport();
}

void swapInfoWindow(QWidget* viewport, bool shown) {
    // Static so that the text outlives the call that hides it and is still there for the call that
    // shows it.
    static QString kept;
    auto* log = static_cast<QTextEdit*>(viewport->parentWidget());
    if (!shown) {
        // Saved as HTML because plain text would lose the colours of the messages, which are what
        // is being measured.
        kept = log->toHtml();
    }
    if (shown) {
        log->setHtml(kept);
    } else {
        log->clear();
    }
}

// T names the class whose text() and setText() are used; the cast is unchecked, so the widget must
// really be a T. The caller supplies the store for the text because hiding and showing are
// separate calls.
template <class T> void swapText(QWidget* widget, bool shown, QString& kept) {
    auto* target = static_cast<T*>(widget);
    if (!shown) {
        kept = target->text();
    }
    target->setText(shown ? kept : QString());
}

const std::vector<ShownText>& shownTexts() {
    // One store shared by the entries below, which works because each text is put back before the
    // next is taken away. Being static, it can be used by the lambdas without a capture, so they
    // stay valid after this function returns.
    static QString kept;
    // Built once and kept for the whole run, so the tests may pass indexes into it from their data
    // functions and hold pointers to its entries.
    static const std::vector<ShownText> texts = {
        {"preset label", [](SkinnedDialog& d) { return d.named<QWidget>("presetLabel"); },
         [](QWidget* w, bool shown) { swapText<QLabel>(w, shown, kept); }},
        {"preset list", [](SkinnedDialog& d) { return d.presetList(); },
         [](QWidget* w, bool shown) {
             auto* list = static_cast<QComboBox*>(w);
             if (!shown) {
                 kept = list->currentText();
             }
             // Blanks the current item in place instead of selecting another, so the current index
             // stays the same.
             list->setItemText(list->currentIndex(), shown ? kept : QString());
         }},
        {"selected tab",
         [](SkinnedDialog& d) { return d.named<QTabWidget>("tabWidget")->tabBar(); },
         [](QWidget* w, bool shown) {
             // Takes the first tab for the selected one. The grab covers the whole tab bar, but
             // only pixels that change with this text are taken for glyphs.
             auto* tabs = static_cast<QTabBar*>(w);
             if (!shown) {
                 kept = tabs->tabText(0);
             }
             tabs->setTabText(0, shown ? kept : QString());
         }},
        {"section title",
         [](SkinnedDialog& d) -> QWidget* {
             // The search goes down into the option pages as well; the parent check keeps only
             // labels that sit directly on the content widget, which are the section titles.
             for (QLabel* label : d.toolBoxContent()->findChildren<QLabel*>()) {
                 if (label->parentWidget() == d.toolBoxContent()) {
                     return label;
                 }
             }
             return nullptr;
         },
         [](QWidget* w, bool shown) { swapText<QLabel>(w, shown, kept); }},
        {"check box", [](SkinnedDialog& d) { return d.named<QWidget>("vbrCheck"); },
         [](QWidget* w, bool shown) { swapText<QAbstractButton>(w, shown, kept); }},
        {"greyed check box", [](SkinnedDialog& d) { return d.named<QWidget>("seqHeadCheck"); },
         [](QWidget* w, bool shown) { swapText<QAbstractButton>(w, shown, kept); }},
        {"lowest label on a page", [](SkinnedDialog& d) { return d.named<QWidget>("rateLabel"); },
         [](QWidget* w, bool shown) { swapText<QLabel>(w, shown, kept); }},
        {"greyed spin box", [](SkinnedDialog& d) { return d.named<QWidget>("paddingSpin"); },
         [](QWidget* w, bool shown) {
             // The number is drawn by the line edit inside the spin box, so the text is swapped
             // there.
             swapText<QLineEdit>(w->findChild<QLineEdit*>(), shown, kept);
         }},
        {"info window error", infoWindow, swapInfoWindow, "An error in red"},
        {"info window warning", infoWindow, swapInfoWindow, "", "A warning in amber"},
        {"info window information", infoWindow, swapInfoWindow, "", "", "Information in cyan"},
    };
    // Callers get a reference to the one static list, not a copy.
    return texts;
}

// The style and palette a test runs under, put back when it ends.
struct DesktopLook {
    // These initialisers run before the constructor's body, so they record the look as it was
    // before the change.
    QPalette palette = QApplication::palette();
    QString style = QApplication::style()->name();
    explicit DesktopLook(bool dark) {
        // The style is set before the palette because the light case asks the current style for
        // its standard palette, which has to be Fusion's.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    }
    ~DesktopLook() {
        // Style first, palette last, so that the saved palette has the final say over anything the
        // change of style did to it.
        QApplication::setStyle(style);
        QApplication::setPalette(palette);
    }
    // A copy would put the old look back a second time, when it too is destroyed.
    DesktopLook(const DesktopLook&) = delete;
    DesktopLook& operator=(const DesktopLook&) = delete;
};

// Goes by the start of the entry's name, which matches "greyed check box" and "greyed spin box".
bool isGreyed(const ShownText& text) {
    return QByteArray(text.name).startsWith("greyed");
}

} // namespace

class SkinsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that measuredText() can replace the dialog in the middle of a test.
    std::unique_ptr<SkinnedDialog> form;

    // F5 and F6, as a user switches skins; the dialog opens with "default".
    void showWithSkin(const QString& name) {
        // The window has to be shown and exposed before the key is sent. Any name other than
        // "metal" presses F5.
        form->dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form->dialog));
        QTest::keyClick(&form->dialog, name == QLatin1String("metal") ? Qt::Key_F6 : Qt::Key_F5);
        // Lets the work queued by the change of skin finish before the caller measures or grabs.
        QApplication::processEvents();
    }

    // The text as drawn, with its colour, in the dialog's opening state under the look.
    double measuredText(const ShownText& text, const QString& skin, QRgb* colour = nullptr) {
        // Filled before the dialog below is built, so that the messages belong to its opening
        // state.
        FakeMuxer muxer;
        for (const auto& [messages, line] : {std::pair{&muxer.errors, text.error},
                                             {&muxer.warnings, text.warning},
                                             {&muxer.infos, text.info}}) {
            // An empty string adds no message, which lets an entry have a single kind of message
            // in the info window.
            if (*line) {
                *messages << QString::fromLatin1(line);
            }
        }
        // Replaces the dialog made by init(), which was built before these messages existed and
        // before a test's DesktopLook took effect.
        form = std::make_unique<SkinnedDialog>();
        // A fixed size makes the layout, and with it the background beneath each text, the same
        // from one measurement to the next.
        form->dialog.resize(400, 800);
        showWithSkin(skin);
        QWidget* widget = text.widget(*form);
        if (!widget) {
            // Tells a missing widget apart from a text that left no trace, for which
            // drawnContrast() gives 0.
            return -1;
        }
        // A widget inside the tool box may be scrolled out of sight, and the grab of the dialog
        // would then miss it. Widgets outside the scroll area are left alone.
        if (auto* scroll = form->toolBox()->findChild<QScrollArea*>();
            scroll->widget()->isAncestorOf(widget)) {
            scroll->ensureWidgetVisible(widget);
        }
        QApplication::processEvents();
        // Worked out once, after scrolling, and used for both grabs, so the images match pixel for
        // pixel even if blanking the text changes the widget's size. Grabbing from the dialog
        // brings in the parents' backgrounds that show through the widget.
        const QRect area(widget->mapTo(&form->dialog, QPoint(0, 0)), widget->size());
        const QImage withText = form->dialog.grab(area).toImage();
        text.show(widget, false);
        const QImage withoutText = form->dialog.grab(area).toImage();
        // Puts the text back, since callers may go on to look at this dialog.
        text.show(widget, true);
        return drawnContrast(withText, withoutText, colour);
    }

    static void addSkinColumn() { QTest::addColumn<QString>("skin"); }

private slots:
    // Qt Test calls init() before and cleanup() after each data row, so no row sees the skin or
    // texts left by another.
    void init() { form = std::make_unique<SkinnedDialog>(); }
    void cleanup() { form.reset(); }

    void skinParsesAndRendersWithoutWarnings_data() {
        addSkinColumn();
        QTest::newRow("default") << QStringLiteral("default");
        QTest::newRow("metal") << QStringLiteral("metal");
    }

    void skinParsesAndRendersWithoutWarnings() {
        QFETCH(QString, skin);
        capturedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
        showWithSkin(skin);
        // Grabbing makes every visible widget paint, which brings out warnings that appear only
        // while drawing.
        const QImage whole = render(&form->dialog);
        // The popup is a window of its own and not part of the grab above, so it is opened to have
        // its list styled and drawn too.
        form->presetList()->showPopup();
        QApplication::processEvents();
        form->presetList()->hidePopup();
        // Put back before the checks: a failing QVERIFY returns at once and would otherwise leave
        // the capturing handler installed for later tests.
        qInstallMessageHandler(previous);
        QVERIFY(!whole.isNull());
        QVERIFY2(capturedWarnings.isEmpty(), qPrintable(capturedWarnings.join(QLatin1Char('\n'))));
    }

    void pushButtonsTakeTheSkinsSize_data() {
        addSkinColumn();
        QTest::addColumn<int>("side");
        QTest::newRow("default") << QStringLiteral("default") << 24;
        QTest::newRow("metal") << QStringLiteral("metal") << 20;
    }

    // Every push button, the tool box's section toggles included.
    void pushButtonsTakeTheSkinsSize() {
        QFETCH(QString, skin);
        QFETCH(int, side);
        showWithSkin(skin);
        const QList<QPushButton*> buttons = form->dialog.findChildren<QPushButton*>();
        // Makes sure the loop really covers the section toggles. It also fails when there is no
        // toggle, as the list holds no null pointer.
        QVERIFY(buttons.contains(form->firstToggle()));
        for (QPushButton* button : buttons) {
            // Hidden buttons have not necessarily been laid out yet, so their size says nothing
            // about the skin.
            if (!button->isVisible()) {
                continue;
            }
            QCOMPARE(button->size(), QSize(side, side));
        }
    }

    void switchingBackRestoresTheDefaultButtonSize() {
        // The dialog opens with the default skin, so it has to go through the metal one first for
        // the return to 24 pixels to prove anything.
        showWithSkin(QStringLiteral("metal"));
        showWithSkin(QStringLiteral("default"));
        QCOMPARE(form->buttonOk()->size(), QSize(24, 24));
        QCOMPARE(form->firstToggle()->size(), QSize(24, 24));
    }

    void metalButtonsHaveLightText() {
        showWithSkin(QStringLiteral("metal"));
        QCOMPARE(form->buttonOk()->palette().color(QPalette::ButtonText), QColor(0xf0, 0xf0, 0xf0));
    }

    void artworkAppearsWhereTheSkinPutsIt_data() {
        addSkinColumn();
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("artwork");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shown");
        const QString banner = QStringLiteral(":/dlg_mp2m/banners/banner.png");
        const QString sheet = QStringLiteral(":/dlg_mp2m/backgrounds/main.png");
        const QString box = QStringLiteral(":/dlg_mp2m/backgrounds/box.png");
        const QString defaultSkin = QStringLiteral("default");
        const QString metal = QStringLiteral("metal");
        // The frames' own layout margins leave their top band clear of children.
        QTest::newRow("default banner")
            << defaultSkin << "bannerFrame" << banner << QPoint(20, 20) << true;
        QTest::newRow("metal banner") << metal << "bannerFrame" << banner << QPoint(20, 20) << true;
        // Rows that expect false check that artwork stays out of places where the skin should not
        // put it.
        QTest::newRow("default dialog") << defaultSkin << "" << sheet << QPoint(1, 1) << false;
        QTest::newRow("metal dialog") << metal << "" << sheet << QPoint(1, 1) << true;
        for (const char* frame : {"presetFrame", "infoFrame", "buttonFrame"}) {
            QTest::addRow("default %s", frame)
                << defaultSkin << frame << box << QPoint(14, 3) << false;
            QTest::addRow("metal %s", frame) << metal << frame << box << QPoint(14, 3) << true;
        }
        QTest::newRow("metal tool box content")
            << metal << "toolBoxContent" << box << QPoint(2, 1) << true;
        QTest::newRow("metal option page")
            << metal << "IGeneralOptionPage" << box << QPoint(14, 3) << false;
    }

    void artworkAppearsWhereTheSkinPutsIt() {
        QFETCH(QString, skin);
        QFETCH(QString, widget);
        QFETCH(QString, artwork);
        QFETCH(QPoint, at);
        QFETCH(bool, shown);
        // Gives the content widget the name under which the data row looks it up below; it has to
        // be set before that search.
        form->toolBoxContent()->setObjectName(QStringLiteral("toolBoxContent"));
        showWithSkin(skin);
        // An empty widget name stands for the dialog itself.
        QWidget* target =
            widget.isEmpty() ? &form->dialog : form->dialog.findChild<QWidget*>(widget);
        QVERIFY(target);
        QCOMPARE(showsArtwork(render(target), at, QImage(artwork)), shown);
    }

    // The option pages leave the box texture for the light pane gradient, running down.
    void metalDrawsOptionPagesOnThePaneGradient() {
        showWithSkin(QStringLiteral("metal"));
        const QImage page = render(form->generalPage());
        // Both samples are taken in one column near the right edge, so they differ only in height
        // along the gradient.
        const int x = page.width() - 8;
        const QColor top = page.pixelColor(x, 6);
        const QColor bottom = page.pixelColor(x, page.height() - 6);
        // Lightness runs from 0 to 255. With a top of 230, which passes the limit of 224, the
        // bottom must be below 220 to count as a gradient and at least 160 to count as light.
        QVERIFY2(top.lightness() >= 0xe0, qPrintable(top.name()));
        QVERIFY2(bottom.lightness() < top.lightness() - 10, qPrintable(bottom.name()));
        QVERIFY(bottom.lightness() >= 0xa0);
    }

    void metalDrawsEveryArrow_data() {
        addSkinColumn();
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<bool>("shown");
        const QString spinUp = QStringLiteral(":/dlg_mp2m/icons/spin_up.png");
        const QString spinDown = QStringLiteral(":/dlg_mp2m/icons/spin_down.png");
        const QString comboDown = QStringLiteral(":/dlg_mp2m/icons/combo_down.png");
        const QString defaultSkin = QStringLiteral("default");
        const QString metal = QStringLiteral("metal");
        QTest::newRow("default spin up") << defaultSkin << "sectorDelaySpin" << spinUp << false;
        QTest::newRow("metal spin up") << metal << "sectorDelaySpin" << spinUp << true;
        QTest::newRow("default spin down") << defaultSkin << "sectorDelaySpin" << spinDown << false;
        QTest::newRow("metal spin down") << metal << "sectorDelaySpin" << spinDown << true;
        QTest::newRow("default preset combo") << defaultSkin << "presetList" << comboDown << false;
        QTest::newRow("metal preset combo") << metal << "presetList" << comboDown << true;
        QTest::newRow("metal timestamp combo") << metal << "timestampList" << comboDown << true;
    }

    // Styled sub-controls lose the style's own arrows; the metal skin draws its images.
    void metalDrawsEveryArrow() {
        QFETCH(QString, skin);
        QFETCH(QString, widget);
        QFETCH(QString, arrow);
        QFETCH(bool, shown);
        showWithSkin(skin);
        QWidget* target = form->named<QWidget>(qPrintable(widget));
        QVERIFY(target);
        const QImage image(arrow);
        // A picture that cannot be loaded has to fail here and not pass for an arrow that was
        // looked for and not found.
        QVERIFY(!image.isNull());
        QCOMPARE(containsSprite(render(target), image), shown);
    }

    void metalTextIsReadable_data() {
        QTest::addColumn<int>("index");
        // The rows carry an index into shownTexts() because a ShownText itself is not a type that
        // test data can hold.
        for (size_t i = 0; i < shownTexts().size(); ++i) {
            QTest::newRow(shownTexts()[i].name) << int(i);
        }
    }

    // At least 4.5:1 (WCAG 2, normal text) against the pixels beneath it, in the dialog's
    // opening state with an error, a warning and information in the info window.
    void metalTextIsReadable() {
        QFETCH(int, index);
        // No DesktopLook here: this runs under whatever style and palette the application started
        // with.
        const double ratio = measuredText(shownTexts()[size_t(index)], QStringLiteral("metal"));
        // Catches the -1 of a missing widget. A text that left no trace gives 0, gets past this
        // and fails the next check.
        QVERIFY(ratio >= 0);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(ratio, 0, 'f', 2)));
    }

    void textIsReadableOnLightAndDarkPalettes_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("index");
        // Two skins, two palettes and eleven texts make 44 rows; the two greyed texts of the
        // default skin are skipped under both palettes, which leaves 40 that are measured.
        for (const char* skin : {"default", "metal"}) {
            for (const bool dark : {false, true}) {
                for (size_t i = 0; i < shownTexts().size(); ++i) {
                    QTest::addRow("%s %s %s", skin, dark ? "dark" : "light", shownTexts()[i].name)
                        << QString::fromLatin1(skin) << dark << int(i);
                }
            }
        }
    }

    // Every text at least 4.5:1 against the pixels beneath it, measured from the pixels,
    // in both skins under Fusion with a light and with a dark palette. Greyed texts of
    // the default skin are the palette's own, which only needs them told apart.
    void textIsReadableOnLightAndDarkPalettes() {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        QFETCH(int, index);
        const ShownText& text = shownTexts()[size_t(index)];
        if (skin == QLatin1String("default") && isGreyed(text)) {
            QSKIP("the desktop palette's greyed colour; see greyedTextsArePlainlyDifferent");
        }
        // Has to exist before measuredText() builds its dialog, so that the dialog is created
        // under this palette.
        const DesktopLook look(dark);
        QRgb colour = 0;
        const double ratio = measuredText(text, skin, &colour);
        QVERIFY(ratio >= 0);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("contrast %1:1 (%2)")
                                              .arg(ratio, 0, 'f', 2)
                                              .arg(QColor(colour).name())));
    }

    void greyedTextsArePlainlyDifferent_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        for (const char* skin : {"default", "metal"}) {
            for (const bool dark : {false, true}) {
                QTest::addRow("%s %s", skin, dark ? "dark" : "light")
                    << QString::fromLatin1(skin) << dark;
            }
        }
    }

    // An option that is greyed out must not look like one that can be changed: its text
    // differs from an enabled one's by a contrast of 1.5:1 at least, or by its slant.
    void greyedTextsArePlainlyDifferent() {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        const DesktopLook look(dark);
        const ShownText* enabled = nullptr;
        const ShownText* greyed = nullptr;
        for (const ShownText& text : shownTexts()) {
            // The QByteArray makes this a comparison of the characters; two plain char pointers
            // would be compared by address.
            if (text.name == QByteArray("check box")) {
                enabled = &text;
            } else if (text.name == QByteArray("greyed check box")) {
                greyed = &text;
            }
        }
        QVERIFY(enabled && greyed);
        QRgb enabledColour = 0;
        QRgb greyedColour = 0;
        // Above 0 rules out both a missing widget and a text without a trace, so the colour has
        // really been set.
        QVERIFY(measuredText(*enabled, skin, &enabledColour) > 0);
        QVERIFY(measuredText(*greyed, skin, &greyedColour) > 0);
        // Looks at the dialog of the second measurement. If the option were enabled in the opening
        // state, the comparison would say nothing about greyed texts.
        QVERIFY(!form->named<QWidget>("seqHeadCheck")->isEnabled());
        // The slant counts only when the enabled check box is upright; two italic texts would not
        // be told apart by it.
        const bool slanted = form->named<QWidget>("seqHeadCheck")->font().italic() &&
                             !form->named<QWidget>("vbrCheck")->font().italic();
        // For instance 0xf0f0f0 against 0xc0c0c0 gives 0.921 / 0.577, about 1.6, and passes
        // without a slant.
        const double apart = contrast(enabledColour, greyedColour);
        QVERIFY2(apart >= 1.5 || slanted,
                 qPrintable(QStringLiteral("%1 against %2: %3:1")
                                .arg(QColor(enabledColour).name(), QColor(greyedColour).name())
                                .arg(apart, 0, 'f', 2)));
    }

    void spinBoxDownArrowUsesTheMetalArrow_data() {
        addSkinColumn();
        QTest::addColumn<bool>("shown");
        QTest::newRow("default") << QStringLiteral("default") << false;
        QTest::newRow("metal") << QStringLiteral("metal") << true;
    }

    void spinBoxDownArrowUsesTheMetalArrow() {
        QFETCH(QString, skin);
        QFETCH(bool, shown);
        showWithSkin(skin);
        const QImage arrow(QStringLiteral(":/dlg_mp2m/icons/spin_down.png"));
        QCOMPARE(containsSprite(render(form->sectorDelaySpin()), arrow), shown);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
