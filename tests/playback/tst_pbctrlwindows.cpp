// The frameless playback pop-ups and the search calendar in real windows of an X server of their
// own with openbox: a drag of the title moves the dialog by as much, the closing keys close none
// of them, and a screenshot of the calendar shows the recorded days in blue.
#include "BookMarkRegisterWidget.h"
#include "ClipExportSetupDlg.h"
#include "ExportStatusDlg.h"
#include "FrameLessTitle.h"
#include "PlayBackCtrlManager.h"
#include "PlayBackCtrlWidget.h"
#include "ZUDPlayBackFuncWidget.h"
#include "ZUDSearchCalendar.h"

#include "Config/GlobalConfig.h"
#include "Playback/ExportExecuter.h"
#include "Widgets/PsButton.h"

#include "SkinLoader.h"
#include "TestRequire.h"
#include "XDrag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using ull = unsigned long long;

namespace {

ull Secs(const QDate &day)
{
    return ull(QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

int CountNear(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24
                && qAbs(c.blue() - colour.blue()) < 24;
        }
    }
    return count;
}

} // namespace

class tst_PBCtrlWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleDragMovesTheDialog_data();
    void titleDragMovesTheDialog();
    void searchCalendarShowsRecordedDays();
    void functionBarButtonsShowTheirTips();

private:
    QImage screenshot(const QRect &area, const QString &name);

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QTemporaryDir m_dir;
    QScopedPointer<ZUDPlayBackCtrlManager> m_manager;
};

void tst_PBCtrlWindows::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("xwininfo"), QStringLiteral("import"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    m_manager.reset(new ZUDPlayBackCtrlManager);
}

void tst_PBCtrlWindows::cleanupTestCase()
{
    XDICOMMON::singleton<CExportExecuter>::instance()->Stop();
    m_manager.reset();
}

// The function bar's image buttons say what they do when the pointer rests on them, as an operator
// finds them: its window active, the pointer moved there by the X server.
void tst_PBCtrlWindows::functionBarButtonsShowTheirTips()
{
    // In the control area that holds it in the program.
    PlayBackCtrlWidget area(m_manager.data(), m_skin, nullptr);
    area.resize(1200, 200);
    area.move(100, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(XDrag::run({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(area.winId())}));
    QTRY_VERIFY_WITH_TIMEOUT(area.isActiveWindow(), 10000);
    QRect where;
    QTRY_VERIFY_WITH_TIMEOUT((where = XDrag::windowGeometry(area.winId())).isValid(), 10000);
    ZUDPlayBackFuncWidget &bar = *area.getPBFuncWidget();
    // Every button that shows only a picture has a tip to say what it does.
    QStringList silent;
    for (QAbstractButton *button : area.findChildren<QAbstractButton *>())
        if (button->isVisible() && button->text().isEmpty() && button->toolTip().isEmpty())
            silent << button->objectName() + QLatin1Char('/') + QLatin1String(button->metaObject()->className());
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
    const struct
    {
        UI::PsButton *button;
        const char *tip;
    } buttons[] = {{bar.eventSearchButton(), "Event Search"},
                   {bar.exportButton(), "Export"},
                   {bar.thumbnailButton(), "Thumbnail"},
                   {bar.bookmarkButton(), "Bookmark"}};
    for (const auto &entry : buttons) {
        QVERIFY(entry.button->isVisible());
        const QPoint centre = where.topLeft() + entry.button->mapTo(&area, entry.button->rect().center());
        QVERIFY(XDrag::run({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())}));
        QTRY_VERIFY2_WITH_TIMEOUT(
            QToolTip::isVisible() && QToolTip::text() == QLatin1String(entry.tip),
            qPrintable(QStringLiteral("%1: tip \"%2\"").arg(QLatin1String(entry.tip), QToolTip::text())), 5000);
        QToolTip::hideText();
        QVERIFY(XDrag::run(
            {QStringLiteral("mousemove"), QString::number(where.right() + 50), QString::number(where.top())}));
        QTest::qWait(50);
    }
}

QImage tst_PBCtrlWindows::screenshot(const QRect &area, const QString &name)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".png"));
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return QImage();
    return QImage(path).copy(area);
}

void tst_PBCtrlWindows::titleDragMovesTheDialog_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("bookmark name") << 0;
    QTest::newRow("export set-up") << 1;
    QTest::newRow("export status") << 2;
}

void tst_PBCtrlWindows::titleDragMovesTheDialog()
{
    QFETCH(int, kind);
    QScopedPointer<QDialog> dialog;
    FrameLessTitle *title = nullptr;
    if (kind == 0) {
        auto *popup = new BookMarkRegisterWidget(m_skin, nullptr);
        title = popup->title();
        dialog.reset(popup);
    } else if (kind == 1) {
        auto *setup = new ClipExportSetupDlg(m_manager.data(), m_skin, nullptr);
        title = setup->title();
        dialog.reset(setup);
    } else {
        auto *status = new ExportStatusDlg(m_manager.data(), m_skin, ZUDPlayBackFuncWidget::statusModelSlot(), nullptr);
        title = status->title();
        dialog.reset(status);
    }
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    dialog->move(60, 40);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QRect before;
    QTRY_VERIFY_WITH_TIMEOUT((before = XDrag::windowGeometry(dialog->winId())).isValid(), 10000);
    // Grab the title 120 px in, halfway down; drag it 50 px right and 30 px down.
    const QPoint from = before.topLeft() + QPoint(120, title->height() / 2);
    QVERIFY(XDrag::drag(from, from + QPoint(50, 30)));
    QRect after;
    QTRY_VERIFY_WITH_TIMEOUT(
        (after = XDrag::windowGeometry(dialog->winId())).topLeft() == before.topLeft() + QPoint(50, 30), 10000);
    QCOMPARE(after.size(), before.size());
    // The keys that close dialogs close none of these.
    // Focus by a click on the title's text, away from every button.
    QVERIFY(
        XDrag::run({QStringLiteral("mousemove"), QString::number(after.left() + 30),
                    QString::number(after.top() + title->height() / 2), QStringLiteral("click"), QStringLiteral("1")}));
    QVERIFY(XDrag::run({QStringLiteral("key"), QStringLiteral("--window"), QString::number(dialog->winId()),
                        QStringLiteral("Escape"), QStringLiteral("Return"), QStringLiteral("KP_Enter")}));
    QTest::qWait(300);
    QVERIFY(dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    QVERIFY(XDrag::windowGeometry(dialog->winId()).isValid());
}

void tst_PBCtrlWindows::searchCalendarShowsRecordedDays()
{
    ZUDSearchCalendar calendar(m_manager.data(), m_skin);
    calendar.setDate(QDate(2024, 3, 1));
    calendar.move(300, 200);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    QRect where;
    QTRY_VERIFY_WITH_TIMEOUT((where = XDrag::windowGeometry(calendar.winId())).isValid(), 10000);
    const QColor blue(24, 114, 188);
    QImage shot = screenshot(where, QStringLiteral("before"));
    QVERIFY(!shot.isNull());
    QCOMPARE(CountNear(shot, blue), 0);
    // Days 5 and 20 recorded on the second of two channels.
    std::vector<int> none(31, 0);
    std::vector<int> some(31, 0);
    some[4] = 1;
    some[19] = 3;
    m_manager->storeRecInfo(ZUDPlayBackCtrlManager::kDayGrain, Secs(QDate(2024, 3, 1)), 31, {none, some});
    int marked = 0;
    QTRY_VERIFY_WITH_TIMEOUT((marked = CountNear(shot = screenshot(where, QStringLiteral("marked")), blue)) > 10,
                             20000);
    // The rest of the month stays white: white pixels remain for the other 29 days.
    QVERIFY(CountNear(shot, Qt::white) > 10 * marked);
    m_manager->storeRecInfo(ZUDPlayBackCtrlManager::kDayGrain, Secs(QDate(2024, 3, 1)), 31, {none, none});
    QTRY_COMPARE_WITH_TIMEOUT(CountNear(screenshot(where, QStringLiteral("cleared")), blue), 0, 20000);
    if (QTest::currentTestFailed())
        shot.save(QStringLiteral(TEST_BIN_DIR "/tst_pbctrlwindows_calendar.png"));
}

QTEST_MAIN(tst_PBCtrlWindows)
#include "tst_pbctrlwindows.moc"
