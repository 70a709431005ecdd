// Linking the resource object library into a shared library registers the resources
// when that library loads, a second registration changes nothing, and unloading takes
// them away again.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QTest>

namespace {

const QString skinPath = QStringLiteral(":/dlg_mp2m/skins/default.qss");

QStringList resourceTree() {
    QStringList entries;
    for (const char* folder : {"backgrounds", "banners", "icons", "skins"}) {
        for (const QString& name :
             QDir(QStringLiteral(":/dlg_mp2m/") + QLatin1String(folder)).entryList()) {
            entries << QLatin1String(folder) + QLatin1Char('/') + name;
        }
    }
    return entries;
}

} // namespace

class ResourceRegistrationTest : public QObject {
    Q_OBJECT

private slots:
    void loadingRegistersAndUnloadingReleases() {
        QVERIFY(!QFile::exists(skinPath));

        QLibrary library(QStringLiteral(RESOURCE_PROBE_PATH));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        QVERIFY(QFile::exists(skinPath));
        QVERIFY(!QImage(QStringLiteral(":/dlg_mp2m/banners/banner.png")).isNull());
        const QStringList registered = resourceTree();
        // 14 PNGs, 9 of them also ready to draw, each also @2x; 2 skins
        QCOMPARE(registered.size(), 48);

        using Register = void (*)();
        const auto registerAgain =
            reinterpret_cast<Register>(library.resolve("probeRegisterAgain"));
        QVERIFY(registerAgain);
        registerAgain();
        QCOMPARE(resourceTree(), registered);

        QVERIFY(library.unload());
        QVERIFY(!QFile::exists(skinPath));
    }
};

QTEST_GUILESS_MAIN(ResourceRegistrationTest)
#include "tst_resource_registration.moc"
