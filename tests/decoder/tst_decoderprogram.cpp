// The decoder tab of the real program under Xvfb and openbox, the administrator logged in:
// xdotool opens the main window's tab menu and picks "Add DEC", import reads the tab strip back
// (found by the skin's colour of the current tab), and the tab widget's log names the panel made.
#include "ProgramDriver.h"
#include "ProgramTabs.h"
#include "SkinLoader.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QThread>

namespace {

const QString kId = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");

} // namespace

class TestDecoderProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addDecoderFromTheTabMenu();

private:
    // The current tab of the main window's bar in a fresh screenshot: the first run of its colour
    // at least 40 pixels long; null when none is seen.
    QRect currentTab(const QString &shotName);

    ProgramDriver *m_driver = nullptr;
    QProcess m_program;
    WindowGeometry m_main;
    QRgb m_current = 0;
};

void TestDecoderProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    GUI_SKIN::ButtonImages *header = skin->get_button_image(0);
    QVERIFY(header && header->colors);
    m_current = header->colors->selected.rgb() | 0xff000000u;
}

void TestDecoderProgram::init()
{
    delete m_driver;
    m_driver = new ProgramDriver(QStringLiteral("tst_decoderprogram"));
    QVERIFY(m_driver->prepareHome(kId, kPassword));
    m_driver->setLoggingRules(QStringLiteral("ruridure.mainframe.tabs.debug=true"));
    QString error;
    m_main = m_driver->startAndLogIn(m_program, kId, kPassword, &error);
    QVERIFY2(m_main.width > 0, qPrintable(error));
}

void TestDecoderProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

QRect TestDecoderProgram::currentTab(const QString &shotName)
{
    return currentTabIn(m_driver->shot(shotName), m_main.rect(), m_current);
}

void TestDecoderProgram::addDecoderFromTheTabMenu()
{
    const QRect first = currentTab(QStringLiteral("start"));
    QVERIFY2(!first.isNull(), "no tab in the main window");

    // The bar's menu right of the tabs offers, to the administrator, "Add Live", the kinds whose
    // panels are built, and "Add DEC" last: Up from the top reaches it.
    const QPoint bar(first.right() + 200, first.center().y());
    const QStringList before = m_driver->windowsOf(m_program.processId());
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y()),
                       QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("3")});
    m_driver->waitForNewWindowOf(m_program.processId(), before);
    m_driver->shot(QStringLiteral("menu"));
    m_driver->key(QStringLiteral("Up"));
    m_driver->key(QStringLiteral("Return"));

    // The decoder panel is made and added, and its tab, right of the first, is the current one.
    const QString added = QStringLiteral("panel added 17 DEC");
    QDeadlineTimer deadline(15000);
    while (!m_driver->programLog().contains(added) && !deadline.hasExpired())
        QThread::msleep(200);
    QVERIFY2(m_driver->programLog().contains(added), qPrintable(m_driver->programLog().right(2000)));
    QRect now;
    deadline.setRemainingTime(10000);
    do {
        now = currentTab(QStringLiteral("decoder-tab"));
        if (!now.isNull() && now.left() >= first.right())
            break;
        QThread::msleep(300);
    } while (!deadline.hasExpired());
    QVERIFY2(!now.isNull() && now.left() >= first.right(),
             qPrintable(QStringLiteral("current tab at %1, the first at %2").arg(now.left()).arg(first.left())));
    QCOMPARE(now.top(), first.top());
    QVERIFY(!m_driver->programLog().contains(QStringLiteral("panel refused")));
}

QTEST_MAIN(TestDecoderProgram)
#include "tst_decoderprogram.moc"
