/*
 * Drives QExportTblView through insertion, refresh, painting and key input, and reads the results
 * back from its model, its checked-channel set and a grab of its viewport. The initTestCase slot
 * loads one skin into m_skin, which the other cases share, so Qt Test runs none of them if it
 * fails. Each case builds its own tables, on that skin or on a TrimmedSkin wrapped around it.
 * Expected warnings are registered before the call that logs them, and one that never arrives
 * fails its case.
 */
#include "SkinLoader.h"
#include "TrimmedSkin.h"

#include "Lists/CommonTblListModel.h"
#include "Lists/ExportTblView.h"
#include "Widgets/FlatStyle.h"
#include "skin/SkinEntry.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

// The export table offscreen, over the delivered skin and over skins with parts taken away.

namespace {

// The state follows from the progress: 100 gives EXPORT_ROW_COMPLETED, while 99 and 0 both give
// EXPORT_ROW_RUNNING.
ExportTaskInfo Task(quint64 id, int progress)
{
    ExportTaskInfo task;
    task.nTaskId = id;
    task.strFileName = QStringLiteral("clip%1.mp4").arg(id);
    task.nProgress = progress;
    task.eStatus = progress >= 100 ? EXPORT_ROW_COMPLETED : EXPORT_ROW_RUNNING;
    return task;
}

TySpDeviceInfo Camera(const QString &name, int channel)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
    device->SetDeviceName(name);
    device->SetDeviceChannel(channel);
    // The GUID depends on the channel alone, so two cameras built with the same channel carry the
    // same GUID whatever their names.
    device->SetGuid(QStringLiteral("{cam-%1}").arg(channel));
    return device;
}

} // namespace

class tst_ExportTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void completedTasksLeaveTheOthersStay();
    void channelsBeyondTheSetAreSkippedWithAWarning();
    void anEmptyTableIsRuledEveryRow();
    void aSkinWithoutTheGridLineLeavesNoModel();
    void aSkinWithoutCheckImagesKeepsThePlatformStyle();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void tst_ExportTable::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
}

void tst_ExportTable::completedTasksLeaveTheOthersStay()
{
    QExportTblView view(nullptr, m_skin, true, 1);
    // Ids run from 1 to 5 in this order, so tasks 2 and 4 stand at 100 and have to go, leaving
    // clips 1, 3 and 5.
    const int progress[] = {10, 100, 50, 100, 0};
    for (int i = 0; i < 5; ++i)
        view.InsertItem(-1, Task(quint64(i + 1), progress[i]));
    view.InsertItem(-1, Task(3, 70)); // held already
    QCOMPARE(view.getRowCount(), 5);
    view.RefreshCompleteItem();
    QStringList left;
    for (int row = 0; row < view.getRowCount(); ++row)
        left << view.model()->index(row, 0).data().toString();
    QCOMPARE(left, QStringList({"clip1.mp4", "clip3.mp4", "clip5.mp4"}));
    QVERIFY(view.getCheckListToDevice().none()); // the task mode has no channels
}

void tst_ExportTable::channelsBeyondTheSetAreSkippedWithAWarning()
{
    QExportTblView view(nullptr, m_skin, true, 0);
    view.InsertItem(-1, Camera(QStringLiteral("low"), 5), true);
    view.InsertItem(-1, Camera(QStringLiteral("edge"), 127), true);
    view.InsertItem(-1, Camera(QStringLiteral("high"), 130), true);
    // Registered after the three insertions, so the warning has to come from getCheckListToDevice,
    // not from InsertItem.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("camera high channel 130 is beyond the channel set"));
    const QExportTblView::ChannelSet set = view.getCheckListToDevice();
    QCOMPARE(set.count(), size_t(2));
    QVERIFY(set.test(5) && set.test(127));
}

void tst_ExportTable::anEmptyTableIsRuledEveryRow()
{
    QExportTblView view(nullptr, m_skin, false, 0);
    view.resize(347, 195);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage picture = view.viewport()->grab().toImage();
    const QColor line = *m_skin->get_define_color(9);
    const QColor background = *m_skin->get_define_color(10);
    const int x = picture.width() / 2;
    // Row k ends at pixel k * kRowHeight - 1, where its line is drawn. Were the height 20, k = 1
    // would read the line at y = 19 and the background at y = 9. The division drops a partly
    // visible last row.
    for (int k = 1; k <= picture.height() / QExportTblView::kRowHeight; ++k) {
        const int y = k * QExportTblView::kRowHeight - 1;
        QCOMPARE(picture.pixelColor(x, y).rgb(), line.rgb());
        QCOMPARE(picture.pixelColor(x, y - 10).rgb(), background.rgb());
    }
}

void tst_ExportTable::aSkinWithoutTheGridLineLeavesNoModel()
{
    TrimmedSkin skin(m_skin);
    // The style has to be taken away before the table is built, because the constructor is what
    // logs the warning.
    skin.lines << 1;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no line style 1"));
    QExportTblView own(nullptr, &skin, true, 0);
    QVERIFY(!own.tableModel());
    own.InsertItem(-1, Camera(QStringLiteral("one"), 1), true);
    own.UpdateItem(Camera(QStringLiteral("one"), 1), true);
    QCOMPARE(own.getRowCount(), 0);
    QVERIFY(own.getCheckListToDevice().none());

    // The second form leaves the caller's slot empty.
    QCommonTblListModel *slot = nullptr;
    // Each ignoreMessage call covers one message, so the second table needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no line style 1"));
    QExportTblView kept(&slot, nullptr, &skin, true, 1);
    QVERIFY(!slot);
    kept.InsertItem(-1, Task(1, 10));
    QCOMPARE(kept.getRowCount(), 0);
}

void tst_ExportTable::aSkinWithoutCheckImagesKeepsThePlatformStyle()
{
    TrimmedSkin skin(m_skin);
    skin.buttonImages << 80;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no check box images"));
    QExportTblView view(nullptr, &skin, true, 0);
    QVERIFY(view.tableModel());
    QVERIFY(!qobject_cast<QFlatStyle *>(view.style()));
    // No Escape handling either: the selection stays, where the whole skin's table clears it.
    QExportTblView whole(nullptr, m_skin, true, 0);
    QVERIFY(qobject_cast<QFlatStyle *>(whole.style()));
    for (QExportTblView *table : {&view, &whole}) {
        table->InsertItem(-1, Camera(QStringLiteral("one"), 1), true);
        table->show();
        table->activateWindow();
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        table->selectAll();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &release);
        // The expected value differs by table: true (nothing selected) for whole, false for view.
        QCOMPARE(table->selectionModel()->selectedIndexes().isEmpty(), table == &whole);
        table->hide();
    }
}

QTEST_MAIN(tst_ExportTable)
#include "tst_exporttable.moc"
