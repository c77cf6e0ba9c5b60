/*
 * Qt Test runs the private slots of one QObject, with initTestCase first to load the skin, put it
 * into the shared container and register one camera in the global configuration. The pop-up tests
 * then build their own dialog through makeView, so only the container, the camera and the global
 * singletons carry over from one test to the next. Countdowns are driven by calling the timer
 * slots directly through tick, and signal spies and getters show the outcome. The playback
 * position tests need no pop-up: they feed table rows to a static function and compare the two
 * times it fills in.
 */
#include "QuickViewDisplyaWidget.h"
#include "QuickViewDlg.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Session/XDIManager.h"
#include "Widgets/OrviaCombobox.h"
#include "vistaro/Vistaro.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The quick-view pop-up offscreen: its auto close counted tick by tick, the focus cancel, the auto
// hide that spares a focused pop-up, the keys it swallows, the device it keeps, its title and size,
// and where an instant playback starts for a recorded range.

class tst_QuickView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs a slot with its table by the _data suffix and runs the slot once per row, so
    // both names must change together.
    void autoCloseSignalsAfterItsTicks_data();
    void autoCloseSignalsAfterItsTicks();
    void repeatedAutoCloseResetsTheCount();
    void clickWithFocusCancelStopsTheAutoClose();
    void autoHideSparesAFocusedPopup();
    void keysLeaveItOpen();
    void sameOrNullDeviceDisconnectsNothing();
    void everyCloseWindowSignals();
    void aPlainCloseLetsTheDeviceGo();
    void logoutClosesIt();
    void titleAndSizeFollowTheDeviceAndSkin();
    void instantPlaybackPosition_data();
    void instantPlaybackPosition();
    void rangeWithoutARecordingIsNotPlaced_data();
    void rangeWithoutARecordingIsNotPlaced();

private:
    // The default argument is a null device, for tests that look only at timers, focus or keys.
    std::unique_ptr<QuickViewDlg> makeView(TySpDeviceInfo device = {});
    // The slot is found by its name at run time and, on the same thread, runs before this returns.
    // The result is dropped, so a renamed slot gives only a Qt warning and a tick that does
    // nothing.
    static void tick(QuickViewDlg &view, const char *slot) { QMetaObject::invokeMethod(&view, slot); }

    TestContainer m_container;
    TySpDeviceInfo m_camera;
};

void tst_QuickView::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without a skin.
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    GetXDIManager()->SetGlobalConfig(QGlobalConfig::GetInstance());
    m_camera.reset(new DEVICE_INFO);
    m_camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    m_camera->SetDeviceName(QStringLiteral("yard"));
    m_camera->SetAddress(QStringLiteral("127.0.0.1"));
    m_camera->SetDeviceIndex(1);
    QVERIFY(QGlobalConfig::GetInstance()->CreateDevice(m_camera, false, false));
}

std::unique_ptr<QuickViewDlg> tst_QuickView::makeView(TySpDeviceInfo device)
{
    std::unique_ptr<QuickViewDlg> view(new QuickViewDlg(device, &m_container, true, QDateTime::currentDateTime(),
                                                        GetXDIManager(), nullptr, Qt::WindowFlags()));
    // The unique_ptr owns the dialog. With delete on close, a test that closes it would leave the
    // pointer dangling and the dialog deleted twice.
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    return view;
}

void tst_QuickView::autoCloseSignalsAfterItsTicks_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::newRow("0 s: the first tick") << 0 << 1;
    // A tick takes 1000 ms off the count, and the tick that finds it at zero signals. Ten ticks
    // bring 10000 to 0 and the eleventh signals; with 0 s the first one does.
    QTest::newRow("10 s: the eleventh") << 10 << 11;
}

void tst_QuickView::autoCloseSignalsAfterItsTicks()
{
    QFETCH(int, seconds);
    QFETCH(int, ticks);
    std::unique_ptr<QuickViewDlg> view = makeView();
    QSignalSpy closed(view.get(), &QuickViewDlg::signalClosed);
    view->ShowAutoClose(seconds);
    QVERIFY(view->isVisible());
    QVERIFY(view->isAutoCloseRunning());
    for (int i = 1; i < ticks; ++i)
        tick(*view, "sltTimeoutClose");
    // All ticks but the last have run by now, none at all in the 0 s row, so a signal that comes
    // one tick early fails here.
    QCOMPARE(closed.size(), 0);
    tick(*view, "sltTimeoutClose");
    QCOMPARE(closed.size(), 1);
    QVERIFY(!view->isAutoCloseRunning());
    // The opener decides: the pop-up itself stays.
    QVERIFY(view->isVisible());
}

void tst_QuickView::repeatedAutoCloseResetsTheCount()
{
    std::unique_ptr<QuickViewDlg> view = makeView();
    QSignalSpy closed(view.get(), &QuickViewDlg::signalClosed);
    view->ShowAutoClose(3);
    tick(*view, "sltTimeoutClose");
    tick(*view, "sltTimeoutClose");
    QCOMPARE(view->autoCloseRemaining(), 1000LL);
    view->ShowAutoClose(3);
    // The second call starts again from 3000 and does not add to the 1000 left. Three more ticks
    // reach zero silently and the fourth signals, once in all.
    QCOMPARE(view->autoCloseRemaining(), 3000LL);
    QVERIFY(view->isAutoCloseRunning());
    for (int i = 0; i < 3; ++i)
        tick(*view, "sltTimeoutClose");
    QCOMPARE(closed.size(), 0);
    tick(*view, "sltTimeoutClose");
    QCOMPARE(closed.size(), 1);
}

void tst_QuickView::clickWithFocusCancelStopsTheAutoClose()
{
    std::unique_ptr<QuickViewDlg> view = makeView();
    QSignalSpy closed(view.get(), &QuickViewDlg::signalClosed);
    view->ShowAutoClose(5);
    // Without focus cancel a click changes nothing.
    QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
    // sendEvent delivers the focus event at once, whether or not the offscreen window really has
    // the focus. The event's reason is what tells a click from a Tab.
    QApplication::sendEvent(view.get(), &click);
    QVERIFY(view->isAutoCloseRunning());
    view->SetEnableFocusCancel(true);
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(view.get(), &tab);
    QVERIFY(view->isAutoCloseRunning());
    QApplication::sendEvent(view.get(), &click);
    QVERIFY(view->isAutoCloseCancelled());
    QVERIFY(!view->isAutoCloseRunning());
    // For good: later calls only show it.
    view->hide();
    // Zero seconds is the strictest case: a count started in spite of the cancel would signal on
    // its very first tick.
    view->ShowAutoClose(0);
    QVERIFY(view->isVisible());
    QVERIFY(!view->isAutoCloseRunning());
    QCOMPARE(closed.size(), 0);
}

void tst_QuickView::autoHideSparesAFocusedPopup()
{
    std::unique_ptr<QuickViewDlg> view = makeView(m_camera);
    view->ShowAutoHide(1000);
    QVERIFY(view->isAutoHideRunning());
    view->activateWindow();
    view->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(view->hasFocus(), 10000);
    // Focus stops the hide timer; a hide that comes anyway spares the focused pop-up.
    QVERIFY(!view->isAutoHideRunning());
    tick(*view, "sltTimeoutHide");
    QVERIFY(view->isVisible());
    QCOMPARE(view->getDeviceInfo(), m_camera);

    std::unique_ptr<QuickViewDlg> other = makeView(m_camera);
    // Without a focus policy the pop-up itself is not given the focus when its window is
    // activated, which would stop the hide timer as it did for the first one.
    other->setFocusPolicy(Qt::NoFocus);
    other->ShowAutoHide(1000);
    // 1000 lasts two ticks here: the first uses up the count, the second hides the pop-up and lets
    // its device go.
    tick(*other, "sltTimeoutHide");
    QVERIFY(other->isVisible());
    tick(*other, "sltTimeoutHide");
    QVERIFY(!other->isVisible());
    QVERIFY(!other->getDeviceInfo());
    QVERIFY(!other->isAutoHideRunning());
}

void tst_QuickView::keysLeaveItOpen()
{
    std::unique_ptr<QuickViewDlg> view = makeView();
    view->show();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(view.get(), key);
    QVERIFY(view->isVisible());
    // Rejecting a dialog also gives 0, so the visibility check is the one that notices Escape;
    // this one notices an accept, which gives 1.
    QCOMPARE(view->result(), 0);
}

void tst_QuickView::sameOrNullDeviceDisconnectsNothing()
{
    std::unique_ptr<QuickViewDlg> view = makeView(m_camera);
    REZEZIVED2::QuickViewDisplyaWidget *widget = view->displayWidget();
    QVERIFY(widget);
    // The ID is put on tile 0 by hand, so its loss shows that the pop-up disconnected the tile.
    widget->SetDeviceID(0, m_camera->GetGuid());
    view->setDeviceInfo(m_camera);
    // A null device is ignored and does not clear the pop-up; clearDeviceInfo is the call that
    // empties it.
    view->setDeviceInfo(TySpDeviceInfo());
    QCOMPARE(widget->GetDeviceID(0), m_camera->GetGuid());
    QCOMPARE(view->getDeviceInfo(), m_camera);
    TySpDeviceInfo other(new DEVICE_INFO);
    other->SetDeviceName(QStringLiteral("gate"));
    view->setDeviceInfo(other);
    QCOMPARE(widget->GetDeviceID(0), QString());
    QCOMPARE(view->getDeviceInfo(), other);
    view->clearDeviceInfo();
    QVERIFY(!view->getDeviceInfo());
}

void tst_QuickView::everyCloseWindowSignals()
{
    std::unique_ptr<QuickViewDlg> view = makeView(m_camera);
    QSignalSpy closed(view.get(), &QuickViewDlg::signalClosed);
    QSignalSpy hidden(view.get(), &QuickViewDlg::signalHidden);
    view->ShowAutoClose(5);
    view->closeWindow();
    QVERIFY(!view->isVisible());
    QVERIFY(!view->isAutoCloseRunning());
    QVERIFY(!view->getDeviceInfo());
    view->closeWindow();
    // closeWindow signals closed even when the pop-up is already hidden, while the hidden signal
    // comes only from the one real change from visible to hidden.
    QCOMPARE(closed.size(), 2);
    QCOMPARE(hidden.size(), 1);
}

// The fault: a pop-up closed by its caller (close(), hide()) kept its tile's stream and own session,
// which went on pulling the device's events.
void tst_QuickView::aPlainCloseLetsTheDeviceGo()
{
    for (const bool byClose : {true, false}) {
        std::unique_ptr<QuickViewDlg> view = makeView(m_camera);
        REZEZIVED2::QuickViewDisplyaWidget *widget = view->displayWidget();
        QVERIFY(widget);
        view->show();
        widget->SetDeviceID(0, m_camera->GetGuid());
        if (byClose)
            view->close();
        else
            view->hide();
        QCOMPARE(widget->GetDeviceID(0), QString());
        QVERIFY(!view->getDeviceInfo());
    }
}

// The fault: the pop-up stayed open after a log-out and showed the last user's camera to the next.
void tst_QuickView::logoutClosesIt()
{
    std::unique_ptr<QuickViewDlg> view = makeView(m_camera);
    QSignalSpy closed(view.get(), &QuickViewDlg::signalClosed);
    view->ShowAutoClose(30);
    QVERIFY(view->isVisible());
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(true);
    QVERIFY(view->isVisible());
    // The checks follow the emit with no event loop between, so the pop-up has to handle the
    // signal directly; a queued connection would fail here.
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(false);
    QVERIFY(!view->isVisible());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!view->getDeviceInfo());
}

void tst_QuickView::titleAndSizeFollowTheDeviceAndSkin()
{
    std::unique_ptr<QuickViewDlg> view = makeView(m_camera);
    QCOMPARE(view->size(), QSize(527, 484));
    // The device's name and address replace this general title only when the pop-up is shown.
    QCOMPARE(view->titleText(), QStringLiteral("Quick View"));
    view->show();
    QCOMPARE(view->titleText(), QStringLiteral("yard - 127.0.0.1"));
    QCOMPARE(view->windowTitle(), QStringLiteral("yard - 127.0.0.1"));
    QVERIFY(view->streamSelector());
    QCOMPARE(view->streamSelector()->currentIndex(), 1);
    QCOMPARE(view->displayWidget()->GetPlayMode(), 0);
    QCOMPARE(view->displayWidget()->m_pDisplay->GetViewLayout(), 10000);
    // Without a plug-in for the record nothing connects; the selector then changes nothing.
    view->streamSelector()->selectIndex(0);
    view->slotStreamChanged();

    TestContainer bare;
    // This container was given no skin entry. The dialog then has no display widget, so
    // displayWidget() can return null, yet showing it with an auto close must still work. Being
    // declared after the container, the dialog is destroyed before it.
    QuickViewDlg empty(m_camera, &bare, true, QDateTime(), GetXDIManager(), nullptr, Qt::WindowFlags());
    // The dialog lives on the stack, so Qt must not delete it on close.
    empty.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!empty.displayWidget());
    QSignalSpy closed(&empty, &QuickViewDlg::signalClosed);
    empty.ShowAutoClose(0);
    QVERIFY(empty.isVisible());
}

void tst_QuickView::instantPlaybackPosition_data()
{
    QTest::addColumn<QDateTime>("wanted");
    QTest::addColumn<QDateTime>("barStart");
    QTest::addColumn<QDateTime>("current");
    const QDateTime end(QDate(2026, 12, 17), QTime(12, 40, 25), Qt::UTC);
    const QDateTime endMinute(QDate(2026, 12, 17), QTime(12, 40, 0), Qt::UTC);
    const QDateTime early = end.addSecs(-3 * 3600);
    // Wanted 09:40:25 is kept as the position, and the bar starts half an hour earlier, at
    // 09:10:25.
    QTest::newRow("inside, over an hour before the end") << early << early.addSecs(-1800) << early;
    // Wanted 12:30:25 is kept, but the bar starts one hour before the end's full minute: 12:40:25
    // is cut to 12:40:00, which gives 11:40:00.
    QTest::newRow("inside the last hour") << end.addSecs(-600) << endMinute.addSecs(-3600) << end.addSecs(-600);
    // A time outside the recording, on either side, is replaced by ten seconds before its end,
    // 12:40:15, with the bar again at 11:40:00.
    QTest::newRow("after the end") << end.addSecs(60) << endMinute.addSecs(-3600) << end.addSecs(-10);
    QTest::newRow("before the start") << end.addDays(-3) << endMinute.addSecs(-3600) << end.addSecs(-10);
}

void tst_QuickView::instantPlaybackPosition()
{
    QFETCH(QDateTime, wanted);
    QFETCH(QDateTime, barStart);
    QFETCH(QDateTime, current);
    // This must equal the end time in the data function, as the expected values are worked out
    // from it. The recording lasts one day, which puts the row of three days earlier before its
    // start.
    const QDateTime recordEnd(QDate(2026, 12, 17), QTime(12, 40, 25), Qt::UTC);
    const QDateTime recordStart = recordEnd.addDays(-1);
    QDateTime bar;
    QDateTime now;
    QVERIFY(REZEZIVED2::QuickViewDisplyaWidget::PositionInstantPlayback(wanted, recordStart, recordEnd, bar, now));
    QCOMPARE(now, current);
    QCOMPARE(bar, barStart);
}

// A recorder answers the range with zero times before it knows its recording: placed by them,
// the playback jumped to before 1970 (the device read the position as 2106).
void tst_QuickView::rangeWithoutARecordingIsNotPlaced_data()
{
    QTest::addColumn<QDateTime>("recordStart");
    QTest::addColumn<QDateTime>("recordEnd");
    const QDateTime zero = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime end(QDate(2026, 12, 17), QTime(12, 40, 25), Qt::UTC);
    // The epoch is a valid QDateTime, so a check with isValid() alone would let this row through;
    // the default-made end in the next row is the invalid one.
    QTest::newRow("zero times") << zero << zero;
    QTest::newRow("no end") << end.addDays(-1) << QDateTime();
    QTest::newRow("start after the end") << end.addSecs(1) << end;
}

void tst_QuickView::rangeWithoutARecordingIsNotPlaced()
{
    QFETCH(QDateTime, recordStart);
    QFETCH(QDateTime, recordEnd);
    QDateTime bar;
    QDateTime now;
    const QDateTime wanted(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    QVERIFY(!REZEZIVED2::QuickViewDisplyaWidget::PositionInstantPlayback(wanted, recordStart, recordEnd, bar, now));
    // A refused range must leave both outputs untouched, here still invalid as they were made.
    QVERIFY(!bar.isValid() && !now.isValid());
}

// The macro's main creates the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_QuickView)
#include "tst_quickview.moc"
