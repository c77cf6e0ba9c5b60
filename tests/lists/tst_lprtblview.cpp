// The plate-recognition tables offscreen with the real skin: how a hit card is drawn, which
// double-clicks ask to play, the gate rows' links and link buttons, and the column shares.
#include "Lists/LPRSetupTblView.h"
#include "Lists/LPRTblView.h"
#include "Widgets/WidgetSkin.h"

#include "SkinLoader.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// Hits differ only in plate and kind; time and equipment are fixed. Kind 2 is named "Exit", and
// any other number, such as 1 or 5, "Other".
_VortaExEnInfo hit(const QString &carNo, int kind)
{
    _VortaExEnInfo record;
    record.CarNo = carNo;
    record.EnExDT = QDateTime(QDate(2026, 3, 2), QTime(10, 20), Qt::UTC);
    record.EnExType = _VortaEnExType {kind == 2 ? QStringLiteral("Exit") : QStringLiteral("Other"), kind};
    record.EqInfo.EqNo = QStringLiteral("1");
    record.EqInfo.Name = QStringLiteral("North Gate");
    return record;
}

// No recorder key or name is filled in, so a gate starts out unlinked.
_VortaEqInfo gate(const QString &number)
{
    _VortaEqInfo record;
    record.EqNo = number;
    record.Name = QStringLiteral("Gate ") + number;
    return record;
}

// Pixels of the row that are plainly orange (the exit colour, antialiased text included).
int orangePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The condition adds 1 or 0. White fails on its green and blue, and pure red (255, 0,
            // 0) fails because its green is not above 40.
            count += c.red() > 140 && c.green() > 40 && c.green() < 110 && c.blue() < 40;
        }
    return count;
}

} // namespace

class TestLPRTblView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitKindIsDrawnOrangeOthersNot();
    void selectedCardShowsBrightPictureBox();
    void doubleClickAsksToPlayItsHit();
    void gateRowTakesALinkedRecorder();
    void onlyTheLinkButtonAnnouncesItself();
    void columnsShareTheWidth();
};

void TestLPRTblView::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The tables below are given only a parent, so the skin reaches them through this global
    // setting, which must be made before the first one is built.
    UI::SetCurrentSkin(skin);
}

void TestLPRTblView::exitKindIsDrawnOrangeOthersNot()
{
    LPRTblView table(nullptr);
    table.resize(268, 300);
    table.AddItem(hit(QStringLiteral("O'12AB"), 2));
    table.AddItem(hit(QStringLiteral("XO'123"), 5));
    table.show();
    const QImage image = table.viewport()->grab().toImage();
    // Cards are 72 pixels high: the exit card fills y 0 to 71 and the other y 72 to 143. More than
    // ten pixels are asked for, so a few stray ones do not pass as drawn text.
    QVERIFY(orangePixels(image.copy(0, 0, image.width(), 72)) > 10);
    QCOMPARE(orangePixels(image.copy(0, 72, image.width(), 72)), 0);
}

void TestLPRTblView::selectedCardShowsBrightPictureBox()
{
    LPRTblView table(nullptr);
    table.resize(268, 300);
    // Both hits have the same kind, so the selection is what sets the two picture boxes apart.
    table.AddItem(hit(QStringLiteral("O'12AB"), 1));
    table.AddItem(hit(QStringLiteral("O12"), 1));
    table.show();
    table.selectRow(1);
    const QImage image = table.viewport()->grab().toImage();
    // The corner of the picture box, clear of the play icon in its middle.
    QCOMPARE(image.pixelColor(10, 72 + 10), QColor(8, 136, 240));
    QCOMPARE(image.pixelColor(10, 10), QColor(16, 40, 64));
}

void TestLPRTblView::doubleClickAsksToPlayItsHit()
{
    LPRTblView table(nullptr);
    table.resize(268, 300);
    table.AddItem(hit(QStringLiteral("O'12AB"), 1));
    table.AddItem(hit(QStringLiteral("XO'123"), 2));
    table.show();
    QSignalSpy play(&table, &LPRTblView::sigLPRPlayStart);
    // y = 102 falls within 72 to 143, the second card, so the signal must carry the plate XO'123.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, QPoint(100, 72 + 30));
    QCOMPARE(play.count(), 1);
    QCOMPARE(play.at(0).at(0).value<_VortaExEnInfo>().CarNo, QStringLiteral("XO'123"));
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, QPoint(100, 250)); // below the rows
    // Neither the click below the rows nor Escape may ask for playback, so the count stays at 1.
    QTest::keyClick(&table, Qt::Key_Escape);
    QCOMPARE(play.count(), 1);
    table.RemoveAllItem();
    QCOMPARE(table.model()->rowCount(), 0);
}

void TestLPRTblView::gateRowTakesALinkedRecorder()
{
    LPRSetupTblView table(nullptr);
    table.AddItem(gate(QStringLiteral("1")), false);
    // A plain QModelIndex is reused across the updates below, which holds only while no row is
    // added or removed.
    const QModelIndex recorder = table.model()->index(0, 2);
    QVERIFY(!recorder.data(LPRSetupTblView::NormalTextRole).toBool());
    // An empty device pointer must leave the gate unlinked, with its key still empty.
    table.UpdateItem(recorder, {});
    QVERIFY(table.GetVortaList().at(0).strNvrKey.isEmpty());

    TySpDeviceInfo device(new DEVICE_INFO);
    // The MAC address comes back as the gate's strNvrKey. The address is both the text shown in
    // the cell and strNvrName; this device is given no name.
    device->SetMACAddress(QStringLiteral("00:1A:2B:3C:4D:5E"));
    device->SetAddress(QStringLiteral("10.0.0.5"));
    table.UpdateItem(recorder, device);
    QVERIFY(recorder.data(LPRSetupTblView::NormalTextRole).toBool());
    QCOMPARE(recorder.data(Qt::DisplayRole).toString(), QStringLiteral("10.0.0.5"));
    const QList<_VortaEqInfo> gates = table.GetVortaList();
    QCOMPARE(gates.size(), 1);
    QCOMPARE(gates.at(0).strNvrKey, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(gates.at(0).strNvrName, QStringLiteral("10.0.0.5"));
    QCOMPARE(table.GetSelectItem(recorder).value<_VortaEqInfo>().EqNo, QStringLiteral("1"));
}

void TestLPRTblView::onlyTheLinkButtonAnnouncesItself()
{
    LPRSetupTblView table(nullptr);
    table.resize(320, 237);
    table.AddItem(gate(QStringLiteral("1")), true);
    table.show();
    // The signal belongs to the delegate, so the spy watches that and not the table.
    QSignalSpy pressed(table.delegate(), &LPRSetupTblDelegate::sigExtButtonClicked);
    const QRect cell = table.visualRect(table.model()->index(0, 2));
    const QRect button = table.delegate()->linkButtonRect(cell);
    // An empty rectangle would make the click on its centre meaningless, so the button's size is
    // checked first.
    QVERIFY(button.width() > 2);
    // Four pixels in from the cell's left edge is inside the cell but off the button, so nothing
    // may be announced.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    QCOMPARE(pressed.count(), 0);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, button.center());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).toModelIndex().row(), 0);
}

void TestLPRTblView::columnsShareTheWidth()
{
    LPRSetupTblView table(nullptr);
    table.resize(500, 237);
    table.AddItem(gate(QStringLiteral("1")), true);
    table.show();
    // The columns share the width 1:2:2. Of 500 pixels that is 100, 200 and 200, which use up the
    // whole width.
    QCOMPARE(table.columnWidth(0), 100);
    QCOMPARE(table.columnWidth(1), 200);
    QCOMPARE(table.columnWidth(2), 200);
}

QTEST_MAIN(TestLPRTblView)
#include "tst_lprtblview.moc"
