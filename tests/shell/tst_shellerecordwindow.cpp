// The main window's side of emergency recording: which display panels hear that a device
// records, on which thread, and what a recording's end tells them.
#include "Config/GlobalConfig.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Shell/AppCommon.h"
#include "Shell/Ruridure.h"

#include <QThread>
#include <QTest>

#include <thread>

namespace {

// A display panel that notes every recording mark it is given, with the thread it came on.
class CMarkedPanel : public REZEZIVED2::DispPanel
{
public:
    explicit CMarkedPanel(int kind)
        : DispPanel(QGlobalConfig::GetInstance(), nullptr, nullptr, nullptr, 0)
    {
        SetPrimaryClassification(kind);
    }
    void SetEnableERecord(QString &key, bool enable) override
    {
        marks << QStringLiteral("%1 %2").arg(key).arg(enable);
        threads << QThread::currentThread();
    }
    QStringList marks;
    QList<QThread *> threads;
};

} // namespace

class TestShellERecordWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void marksReachLiveDisplaysOnTheGuiThread();
    void recordingEndClearsTheMark();

private:
    CMarkedPanel *m_live = nullptr;
    CMarkedPanel *m_playback = nullptr;
};

void TestShellERecordWindow::initTestCase()
{
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    REZEZIVED2::MainPanel *main = window->AddMainPanel(nullptr);
    QVERIFY(main);
    m_live = new CMarkedPanel(0);
    m_playback = new CMarkedPanel(5);
    QVERIFY(main->GetTabWidget()->AttachDisplay(m_live));
    QVERIFY(main->GetTabWidget()->AttachDisplay(m_playback));
}

void TestShellERecordWindow::marksReachLiveDisplaysOnTheGuiThread()
{
    Ruridure *window = Ruridure::GetInstance();
    // The event worker marks a recording it started; the panels are the GUI thread's.
    std::thread worker([window] { window->SetEnableERecord(QStringLiteral("{cam}"), true); });
    worker.join();
    QVERIFY2(m_live->marks.isEmpty(), "a panel was called on the worker's thread");
    QTRY_COMPARE(m_live->marks, QStringList {QStringLiteral("{cam} 1")});
    QCOMPARE(m_live->threads.first(), QThread::currentThread());
    QVERIFY(m_playback->marks.isEmpty());
}

void TestShellERecordWindow::recordingEndClearsTheMark()
{
    m_live->marks.clear();
    // Code 6 writes its log entry and shows no box, then the mark goes in every live display.
    Ruridure::GetInstance()->slotERecordError(6, QStringLiteral("{cam}"), QStringLiteral("file"));
    QCOMPARE(m_live->marks, QStringList {QStringLiteral("{cam} 0")});
    QVERIFY(m_playback->marks.isEmpty());
}

QTEST_MAIN(TestShellERecordWindow)
#include "tst_shellerecordwindow.moc"
