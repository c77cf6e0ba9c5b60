#pragma once

// What the wall tests under Xvfb and openbox share: a harness window with a device tree (the
// trees' drag format) beside a display panel of the test's kind, part of the screen as the X
// server has it, and another program's drag source (tests/widgets' pxdragsource)
// whose drops the panels must refuse.
#include "Device/DeviceInfo.h"
#include "MainFrame/MainFrameCallback.h"
#include "Widgets/PxTreeView.h"

#include "ShotWriter.h"

#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardItem>
#include <QTest>

#include <functional>

// What a display panel asks of its main panel: the side panel is the harness's tree.
class WallHarnessCallback : public MainFrame_callback
{
public:
    void callFullScreen(bool) override { }
    QWidget *getSidePanelWidget() override { return side; }
    QWidget *side = nullptr;
};

template<class Panel>
class WallHarness : public QWidget
{
public:
    // `makePanel` makes the panel with the harness as its parent and the callback it is to call.
    WallHarness(const QString &title, const std::function<Panel *(QWidget *, MainFrame_callback *)> &makePanel)
    {
        setWindowTitle(title);
        auto *layout = new QHBoxLayout(this);
        model = new UI::QPxTreeItemModel(this);
        tree = new UI::QPxTreeView;
        tree->setModel(model);
        tree->setFixedWidth(180);
        layout->addWidget(tree);
        callback.side = tree;
        panel = makePanel(this, &callback);
        layout->addWidget(panel, 1);
    }

    // A row of the tree for `device`, of the trees' `kind` (1 a device, 2 a recorder's channel).
    void addRow(const TySpDeviceInfo &device, int kind)
    {
        auto *item = new QStandardItem(device->GetDeviceName(true));
        item->setData(kind, Qt::UserRole + 1);
        item->setData(QVariant::fromValue(device), Qt::UserRole + 2);
        model->appendRow(item);
    }

    // Shows the harness at 10,10 in 1000 x 700; whether it was exposed.
    bool showPlaced()
    {
        move(10, 10);
        resize(1000, 700);
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return false;
        QTest::qWait(300); // openbox may still place the frame
        return true;
    }

    UI::QPxTreeItemModel *model = nullptr;
    UI::QPxTreeView *tree = nullptr;
    Panel *panel = nullptr;
    WallHarnessCallback callback;
};

// Waits with the event loop turning until `condition` holds; false when `ms` went by first.
inline bool WaitWithEvents(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// `rect` of the screen (global points), also written to `file` for whoever reads a failure: read
// by this process from its own X server (GrabOwnScreen), else by import; null when that failed.
inline QImage ScreenPart(const QRect &rect, const QString &file)
{
    const QImage grabbed = GrabOwnScreen(rect);
    if (!grabbed.isNull()) {
        ShotWriter::save(grabbed, file);
        return grabbed;
    }
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                  QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y()),
                  QStringLiteral("+repage"), file});
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return QImage();
    return QImage(file);
}

// pxdragsource, a window of another process that starts a drag of the trees' format (with its
// own process's addresses) when pressed. It prints "ready X Y" (where to press) and "dragged"
// when its drag ended.
class ForeignDragSource
{
public:
    ~ForeignDragSource()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    // Starts it at x, y and reads where to press it; false (with the reason) when it did not
    // come up.
    bool start(int x, int y, QPoint *pressAt, QString *failure)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TEST_BIN_DIR "/pxdragsource"), {QString::number(x), QString::number(y)});
        if (!m_process.waitForStarted(5000)) {
            *failure = m_process.errorString();
            return false;
        }
        if (!waitForLine(10000)) {
            *failure = QStringLiteral("pxdragsource did not say it is ready");
            return false;
        }
        const QList<QByteArray> ready = m_process.readLine().trimmed().split(' ');
        if (ready.size() != 3) {
            *failure = QStringLiteral("pxdragsource said: ") + QString::fromUtf8(ready.join(' '));
            return false;
        }
        *pressAt = QPoint(ready.at(1).toInt(), ready.at(2).toInt());
        return true;
    }

    // Whether it said its drag ended within `ms`.
    bool waitForDragEnd(int ms) { return waitForLine(ms); }

private:
    bool waitForLine(int ms)
    {
        return WaitWithEvents([this] { return m_process.canReadLine(); }, ms);
    }

    QProcess m_process;
};
