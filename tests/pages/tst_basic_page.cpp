#include <QTest>
class TestBasicPage : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestBasicPage)
#include "tst_basic_page.moc"
