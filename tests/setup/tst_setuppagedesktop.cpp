// The Devices page in a real window under X with openbox, loaded from a copy of a database the
// program's library wrote: two rows chosen with the mouse (a click, then Ctrl and a click), the
// "Delete" button, the question answered with a click on OK, and the rows gone from every model.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "XDrag.h"

#include <QApplication>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Handed to the setup container as its window; a request to enable or disable it changes nothing
// here.
class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

// xdotool at a point of a widget, relative to its top-level window.
QStringList at(QWidget *widget, QPoint point)
{
    // The point is mapped to the top-level window because the window id given to xdotool is that
    // window's, and xdotool counts from its corner.
    QWidget *top = widget->window();
    const QPoint p = widget->mapTo(top, point);
    // This is only the start of a command: callers append the click to it. The pause lets the
    // pointer's move arrive before the button goes down.
    return {"mousemove", "--window", QString::number(top->winId()), QString::number(p.x()), QString::number(p.y()),
            "sleep",     "0.1"};
}

bool click(QWidget *widget, QPoint point, bool ctrl = false)
{
    // Two clicks closer than the double-click interval could be taken as one double click. With an
    // interval of 400 ms this waits 600 ms, and events keep running meanwhile.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    QStringList args = at(widget, point);
    if (ctrl)
        args << "keydown"
             << "ctrl";
    // Ctrl goes down before this click and up after it within one xdotool command, so the key is
    // not left held for the next click.
    args << "click"
         << "1";
    if (ctrl)
        args << "keyup"
             << "ctrl";
    return XDrag::run(args);
}

TySpDeviceInfo camera(const QString &name, unsigned int port)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    record->SetDeviceName(name);
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(port);
    return record;
}

} // namespace

class TestSetupPageDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deleteTwoRowsWithTheMouse();

private:
    QTemporaryDir m_home;
    TestContainer m_container;
    NoWindow m_window;
};

void TestSetupPageDesktop::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before the first QGlobalConfig is made, so that a data directory looked up through XDG
    // falls inside the temporary home.
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);

    // Stored on loopback, on a port where nothing listens.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // Read while the server still listens: a closed QTcpServer reports port 0.
    const unsigned int nowhere = closed.serverPort();
    closed.close();
    QGlobalConfig writer;
    QVERIFY(writer.init());
    // The test depends on this order: it picks rows 0 and 2, Lobby and Yard, and expects Gate to
    // be left.
    for (const QString &name : {QStringLiteral("Lobby"), QStringLiteral("Gate"), QStringLiteral("Yard")}) {
        TySpDeviceInfo record = camera(name, nowhere);
        QVERIFY(writer.CreateDevice(record, true, false));
    }
}

void TestSetupPageDesktop::cleanupTestCase()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupPageDesktop::deleteTwoRowsWithTheMouse()
{
    // Declared before the page, so it is destroyed after it.
    QGlobalConfig copy;
    QVERIFY(copy.init());
    copy.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, &copy);

    QDeviceRegisterGroupDlg page(nullptr, Qt::WindowFlags());
    // The page lives on the stack, so closing it must not delete it.
    page.setAttribute(Qt::WA_DeleteOnClose, false);
    page.setWindowTitle(QStringLiteral("devices page harness"));
    QCOMPARE(page.LoadToDlgItems(&copy), 0);
    page.resize(1300, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSetupDeviceTreeView *tree = page.deviceTree();
    QSetupDeviceTreeListModel *all = tree->GetModel(page.allGroupId());
    QCOMPARE(all->rowCount(), 3);

    // The name column of the first and the third row.
    auto nameCell = [tree](int row) { return tree->visualRect(tree->model()->index(row, 1)).center(); };
    QVERIFY(click(tree->viewport(), nameCell(0)));
    QVERIFY(click(tree->viewport(), nameCell(2), true));
    // The clicks come back through the X server, so the selection is polled until it holds both
    // rows.
    QTRY_COMPARE_WITH_TIMEOUT(tree->selectionModel()->selectedRows().size(), 2, 10000);

    QString question;
    QTimer answer;
    // The question box is modal, so a timer looks for it every 100 ms from whichever event loop is
    // running. The stored text doubles as a flag: once it is filled, later ticks return at once
    // and OK is not clicked again.
    connect(&answer, &QTimer::timeout, this, [&question] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !question.isEmpty() || !QTest::qWaitForWindowExposed(box, 100))
            return;
        question = box->messageLabel()->text();
        QWidget *ok = box->firstButton();
        XDrag::run(at(ok, ok->rect().center()) << "click"
                                               << "1");
    });
    // Started before Delete is clicked, so the box finds its answer even if the page waits inside
    // its own loop.
    answer.start(100);
    QWidget *button = page.deleteButton();
    QVERIFY(button && button->isVisible());
    QVERIFY(click(button, button->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(question, QStringLiteral("Are you sure to delete the selected devices."), 20000);
    // Three rows less the two chosen leave one.
    QTRY_COMPARE_WITH_TIMEOUT(all->rowCount(), 1, 20000);
    answer.stop();
    const TySpDeviceInfo left = all->index(0, 3).data(Qt::UserRole + 10).value<TySpDeviceInfo>();
    QVERIFY(left);
    QCOMPARE(left->GetDeviceName(false), QStringLiteral("Gate"));
}

QTEST_MAIN(TestSetupPageDesktop)
#include "tst_setuppagedesktop.moc"
