// Both skins applied to a widget tree with the dialog's names and classes: they parse,
// and the rules reach the widgets they name.
#include "image_probe.h"
#include "mock_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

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

} // namespace

class SkinsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MockDialog> mock;

    void showWithSkin(const QString& name) {
        mock->dialog.setStyleSheet(skinStyleSheet(name));
        mock->dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mock->dialog));
        QApplication::processEvents();
    }

    static void addSkinColumn() { QTest::addColumn<QString>("skin"); }

private slots:
    void init() { mock = std::make_unique<MockDialog>(); }
    void cleanup() { mock.reset(); }

    void skinParsesAndRendersWithoutWarnings_data() {
        addSkinColumn();
        QTest::newRow("default") << QStringLiteral("default");
        QTest::newRow("metal") << QStringLiteral("metal");
    }

    void skinParsesAndRendersWithoutWarnings() {
        QFETCH(QString, skin);
        QVERIFY(!skinStyleSheet(skin).isEmpty());
        capturedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
        showWithSkin(skin);
        const QImage whole = render(&mock->dialog);
        mock->presetList->showPopup();
        QApplication::processEvents();
        mock->presetList->hidePopup();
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
        const QList<QPushButton*> buttons = mock->dialog.findChildren<QPushButton*>();
        QVERIFY(buttons.contains(mock->toolBox->firstToggle));
        for (QPushButton* button : buttons) {
            if (!button->isVisible())
                continue;
            QCOMPARE(button->size(), QSize(side, side));
        }
    }

    void switchingBackRestoresTheDefaultButtonSize() {
        showWithSkin(QStringLiteral("metal"));
        showWithSkin(QStringLiteral("default"));
        QCOMPARE(mock->buttonOk->size(), QSize(24, 24));
        QCOMPARE(mock->toolBox->firstToggle->size(), QSize(24, 24));
    }

    void metalButtonsHaveLightText() {
        showWithSkin(QStringLiteral("metal"));
        QCOMPARE(mock->buttonOk->palette().color(QPalette::ButtonText), QColor(0xf0, 0xf0, 0xf0));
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
        mock->toolBox->contentFrame->setObjectName(QStringLiteral("toolBoxContent"));
        showWithSkin(skin);
        QWidget* target =
            widget.isEmpty() ? &mock->dialog : mock->dialog.findChild<QWidget*>(widget);
        QVERIFY(target);
        QCOMPARE(showsArtwork(render(target), at, QImage(artwork)), shown);
    }

    // The option pages leave the box texture for the light pane gradient, running down.
    void metalDrawsOptionPagesOnThePaneGradient() {
        showWithSkin(QStringLiteral("metal"));
        const QImage page = render(mock->generalPage);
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
        QCOMPARE(containsSprite(render(mock->sectorDelaySpin), arrow), shown);
    }
};

QTEST_MAIN(SkinsTest)
#include "tst_skins.moc"
