#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/PsButton.h"
#include "Widgets/WidgetSkin.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

using Container = TestContainer;

QImage frameImage(GUI_SKIN::CSkinEntry *skin, int index)
{
    return skin->get_pixmap_image(static_cast<unsigned int>(23 + index))
        ->image->toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLoadingDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closeButtonByConstructor();
    void closeButtonIsTheImageButton();
    void lookAndSize();
    void framesAdvanceOnWorkerTicks();
    void closeClickSignalsAndStays();
    void ownerMayCloseFromTheSignal();
    void closingDeletesIt();
    void userClosesLeaveItToItsOwner_data();
    void userClosesLeaveItToItsOwner();
    void destructionWaitsForTheWorker();
    void messageWidth();
    void withoutSkinOnlyTicks();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    Container m_container;
};

void TestLoadingDialog::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
    m_container.m_pSkinEntry = m_skin;
}

void TestLoadingDialog::closeButtonByConstructor()
{
    QScopedPointer<QLoaddingDlg> withContainer(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, &m_container));
    QScopedPointer<QLoaddingDlg> withSkin(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin));
    QVERIFY(withContainer->closeButton()->isHidden());
    QVERIFY(!withSkin->closeButton()->isHidden());
    withContainer->SetHideCloseBtn(false);
    QVERIFY(!withContainer->closeButton()->isHidden());
    QCOMPARE(withSkin->closeButton()->objectName(), QStringLiteral("Main Close Button"));
    QCOMPARE(withSkin->closeButton()->size(), QSize(22, 22));
}

// The close button is the image push button with state backgrounds but none in the normal state,
// showing the skin's close images by state.
void TestLoadingDialog::closeButtonIsTheImageButton()
{
    QScopedPointer<QLoaddingDlg> dialog(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin));
    UI::PsButton *button = dialog->closeButton();
    QVERIFY(button);
    QCOMPARE(button->styleBits(),
             static_cast<unsigned int>(UI::PsButton::PsStyle_Background | UI::PsButton::PsStyle_NoNormalBackground));
    GUI_SKIN::ButtonImages *record = m_skin->get_button_image(2);
    QVERIFY(record);
    const QPixmap *expected[5] = {record->normal, record->pressed, record->over, record->disabled, record->selected};
    for (int state = 0; state < 5; ++state) {
        if (!expected[state] || expected[state]->isNull())
            continue;
        QVERIFY2(button->image(state), qPrintable(QString::number(state)));
        QCOMPARE(button->image(state)->toImage(), expected[state]->toImage());
    }
}

void TestLoadingDialog::lookAndSize()
{
    QScopedPointer<QLoaddingDlg> dialog(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin));
    QCOMPARE(dialog->size(), QSize(234, 94));
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    const QImage shot = dialog->grab().toImage();
    GUI_SKIN::LineInfos *line = m_skin->get_skin_line_info(2);
    QCOMPARE(shot.pixelColor(233, 50), line->color);
    QCOMPARE(shot.pixelColor(0, 50), line->color);
    QCOMPARE(shot.pixelColor(5, 80), *m_skin->get_define_color(9));
}

void TestLoadingDialog::framesAdvanceOnWorkerTicks()
{
    QScopedPointer<QLoaddingDlg> dialog(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin));
    QCOMPARE(dialog->iconLabel()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             frameImage(m_skin, 0));
    // The worker's ticks step the frame on the GUI thread.
    QTRY_VERIFY(dialog->frameIndex() >= 2);
    dialog->worker()->SetStop(true);
    QVERIFY(dialog->worker()->wait(5000));
    QCoreApplication::processEvents(); // the last queued step
    // From any frame, eight steps come back to the same one, through all eight in order.
    const int start = dialog->frameIndex();
    for (int step = 1; step <= 8; ++step) {
        dialog->slotWaitTimeout();
        const int expected = (start + step) % 8;
        QCOMPARE(dialog->frameIndex(), expected);
        QCOMPARE(dialog->iconLabel()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
                 frameImage(m_skin, expected));
    }
}

void TestLoadingDialog::closeClickSignalsAndStays()
{
    QScopedPointer<QLoaddingDlg> dialog(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy exit(dialog.data(), &QLoaddingDlg::signalExitLoading);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QCOMPARE(exit.count(), 1);
    QVERIFY(dialog->isVisible());
}

// The close button emitted its signal while holding the dialog's lock, so an owner that closed the
// dialog from its receiver took the same lock again and hung.
void TestLoadingDialog::ownerMayCloseFromTheSignal()
{
    QPointer<QLoaddingDlg> dialog = new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin);
    connect(dialog.data(), &QLoaddingDlg::signalExitLoading, dialog.data(), &QLoaddingDlg::slotClickedButton);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
}

void TestLoadingDialog::closingDeletesIt()
{
    QPointer<QLoaddingDlg> dialog = new QLoaddingDlg(QStringLiteral("Wait"), nullptr, &m_container);
    dialog->show();
    dialog->slotClickedButton();
    QTRY_VERIFY(!dialog);
}

// Escape and the desktop's close (Alt+F4) closed the dialog, which deleted itself under the owner
// whose work waited below it and went on with it: they ask what the close button asks, where it
// shows, and the dialog stays until its owner closes it.
void TestLoadingDialog::userClosesLeaveItToItsOwner_data()
{
    QTest::addColumn<bool>("closeShown");
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape, no close button") << false << true;
    QTest::newRow("desktop's close, no close button") << false << false;
    QTest::newRow("escape, close button") << true << true;
    QTest::newRow("desktop's close, close button") << true << false;
}

void TestLoadingDialog::userClosesLeaveItToItsOwner()
{
    QFETCH(bool, closeShown);
    QFETCH(bool, escape);
    QPointer<QLoaddingDlg> dialog = new QLoaddingDlg(QStringLiteral("Wait"), nullptr, &m_container);
    dialog->SetHideCloseBtn(!closeShown);
    dialog->setModal(true);
    QSignalSpy exit(dialog.data(), &QLoaddingDlg::signalExitLoading);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    if (escape)
        QTest::keyClick(dialog.data(), Qt::Key_Escape);
    else
        QVERIFY(!dialog->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(exit.count(), closeShown ? 1 : 0);
    dialog->slotClickedButton();
    QTRY_VERIFY(!dialog);
}

// The destructor gave up on the worker after 500 ms and deleted the thread while it still ran,
// which aborts the program.
void TestLoadingDialog::destructionWaitsForTheWorker()
{
    auto *dialog = new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin);
    QLoadingWorker *worker = dialog->worker();
    worker->SetTickInterval(1500);
    QTRY_VERIFY(dialog->frameIndex() >= 1); // past the first 150 ms pause: now in the long one
    QTest::qWait(200);
    QVERIFY(worker->isRunning());
    delete dialog;
}

void TestLoadingDialog::messageWidth()
{
    QScopedPointer<QLoaddingDlg> empty(new QLoaddingDlg(QString(), nullptr, m_skin));
    QCOMPARE(empty->messageLabel()->minimumWidth(), 0);
    QScopedPointer<QLoaddingDlg> dialog(new QLoaddingDlg(QStringLiteral("Wait"), nullptr, m_skin));
    const QFontMetrics metrics(dialog->messageLabel()->font());
    QCOMPARE(dialog->messageLabel()->minimumWidth(), metrics.horizontalAdvance(QStringLiteral("Wait")) + 5);
    dialog->setMessage(QStringLiteral("Applying"));
    QCOMPARE(dialog->messageLabel()->text(), QStringLiteral("Applying"));
    const int width = metrics.horizontalAdvance(QStringLiteral("Applying")) + 5;
    QCOMPARE(dialog->messageLabel()->minimumWidth(), width);
    dialog->setMessage(QString());
    QCOMPARE(dialog->messageLabel()->minimumWidth(), width);
}

void TestLoadingDialog::withoutSkinOnlyTicks()
{
    QScopedPointer<QLoaddingDlg> dialog(
        new QLoaddingDlg(QStringLiteral("Wait"), nullptr, static_cast<GUI_SKIN::CSkinEntry *>(nullptr)));
    QVERIFY(!dialog->closeButton());
    QVERIFY(!dialog->iconLabel());
    dialog->worker()->SetTickInterval(10);
    QTRY_VERIFY(dialog->frameIndex() >= 2);
    dialog->setMessage(QStringLiteral("x"));
    dialog->SetHideCloseBtn(false);
}

QTEST_MAIN(TestLoadingDialog)
#include "tst_loadingdialog.moc"
