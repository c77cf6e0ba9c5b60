// Skin colours made to read on their grounds: the skin's dim texts of the windows a newcomer saw
// (its accent, its red note, its grey check box text on the dialogs' navy; white on the backup
// page's blue button) reach the ratio asked, keep their hue, and a colour that reads stays as it is.
#include "Widgets/ReadableColour.h"

#include <QColor>
#include <QTest>

class TestReadableColour : public QObject
{
    Q_OBJECT

private slots:
    void ratiosOfKnownPairs();
    void dimTextsReachTheRatio_data();
    void dimTextsReachTheRatio();
};

void TestReadableColour::ratiosOfKnownPairs()
{
    QCOMPARE(qRound(UI::ContrastRatio(Qt::black, Qt::white) * 10), 210);
    QCOMPARE(UI::ContrastRatio(QColor(17, 33, 48), QColor(17, 33, 48)), 1.0);
    // The skin's accent on the dialogs' ground: 4.3:1, under the 4.5 text needs.
    QCOMPARE(qRound(UI::ContrastRatio(QColor(10, 133, 235), QColor(17, 33, 48)) * 10), 43);
}

void TestReadableColour::dimTextsReachTheRatio_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("accent on navy") << QColor(10, 133, 235) << QColor(17, 33, 48) << 5.5 << false;
    QTest::newRow("red note on navy") << QColor(176, 22, 23) << QColor(17, 33, 48) << 4.5 << false;
    QTest::newRow("grey box text on navy") << QColor(89, 106, 119) << QColor(17, 33, 48) << 5.5 << false;
    QTest::newRow("blue ground under white") << QColor(10, 133, 235) << QColor(255, 255, 255) << 4.5 << false;
    QTest::newRow("light text stays") << QColor(170, 190, 206) << QColor(17, 33, 48) << 4.5 << true;
}

void TestReadableColour::dimTextsReachTheRatio()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    QFETCH(bool, unchanged);
    const QColor readable = UI::ReadableOn(text, ground, ratio);
    QVERIFY2(
        UI::ContrastRatio(readable, ground) >= ratio,
        qPrintable(QStringLiteral("%1 reads at %2").arg(readable.name()).arg(UI::ContrastRatio(readable, ground))));
    if (unchanged) {
        QCOMPARE(readable.rgb(), text.rgb());
        return;
    }
    // It needed the change, and the hue is still the skin's.
    QVERIFY(UI::ContrastRatio(text, ground) < ratio);
    QCOMPARE(readable.hue() / 10, text.hue() / 10);
}

QTEST_MAIN(TestReadableColour)
#include "tst_readablecolour.moc"
