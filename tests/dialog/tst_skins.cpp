// Both skins applied to the real dialog, as the function keys apply them: they parse, and
// the rules reach the widgets they name.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"
#include "image_probe.h"

#include "pages/tool_box.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

QStringList capturedWarnings;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform's own notes on what it cannot do are no skin's fault.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.startsWith(QLatin1String("This plugin does not support")))
        capturedWarnings << message;
}

QImage render(QWidget* widget) {
    return widget->grab().toImage();
}

const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// The real dialog with the handles the skin checks look at.
struct SkinnedDialog {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    MPEG2MuxerDlg dialog{&settings, everything, nullptr};

    template <class T> T* named(const char* name) {
        return dialog.findChild<T*>(QLatin1String(name));
    }
    QComboBox* presetList() { return named<QComboBox>("presetList"); }
    QPushButton* buttonOk() { return named<QPushButton>("buttonOk"); }
    QFrame* generalPage() { return named<QFrame>("IGeneralOptionPage"); }
    QSpinBox* sectorDelaySpin() { return named<QSpinBox>("sectorDelaySpin"); }
    ToolBox* toolBox() { return dialog.findChild<ToolBox*>(); }
    QWidget* toolBoxContent() { return toolBox()->findChild<QScrollArea*>()->widget(); }
    QPushButton* firstToggle() { return toolBoxContent()->findChild<QPushButton*>(); }
};

} // namespace

class SkinsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SkinnedDialog> form;

    // F5 and F6, as a user switches skins; the dialog opens with "default".
    void showWithSkin(const QString& name) {
        form->dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form->dialog));
        QTest::keyClick(&form->dialog, name == QLatin1String("metal") ? Qt::Key_F6 : Qt::Key_F5);
        QApplication::processEvents();
    }

    static void addSkinColumn() { QTest::addColumn<QString>("skin"); }

private slots:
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
        const QImage whole = render(&form->dialog);
        form->presetList()->showPopup();
        QApplication::processEvents();
        form->presetList()->hidePopup();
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
        QVERIFY(buttons.contains(form->firstToggle()));
        for (QPushButton* button : buttons) {
            if (!button->isVisible())
                continue;
            QCOMPARE(button->size(), QSize(side, side));
        }
    }

    void switchingBackRestoresTheDefaultButtonSize() {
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
        form->toolBoxContent()->setObjectName(QStringLiteral("toolBoxContent"));
        showWithSkin(skin);
        QWidget* target =
            widget.isEmpty() ? &form->dialog : form->dialog.findChild<QWidget*>(widget);
        QVERIFY(target);
        QCOMPARE(showsArtwork(render(target), at, QImage(artwork)), shown);
    }

    // The option pages leave the box texture for the light pane gradient, running down.
    void metalDrawsOptionPagesOnThePaneGradient() {
        showWithSkin(QStringLiteral("metal"));
        const QImage page = render(form->generalPage());
        const int x = page.width() - 8;
        const QColor top = page.pixelColor(x, 6);
        const QColor bottom = page.pixelColor(x, page.height() - 6);
        QVERIFY2(top.lightness() >= 0xe0, qPrintable(top.name()));
        QVERIFY2(bottom.lightness() < top.lightness() - 10, qPrintable(bottom.name()));
        QVERIFY(bottom.lightness() >= 0xa0);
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

QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
