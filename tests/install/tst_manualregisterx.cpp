// The manual registration window on an X server of its own with openbox, placed over its owner
// before it is shown as the Setup window places it: its pop-ups (the type list, the message boxes)
// open over it, and it stays where it is when its type changes. Places are read back from the X
// server (xwininfo), not from Qt, whose idea of them was what went wrong.
#include "Install/ManualRegisterDlg.h"

#include "SkinLoader.h"
#include "TestContainer.h"
#include "XWinInfo.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/WidgetSkin.h"
#include "Widgets/WindowPlaceKeeper.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

using Dialog = QManualRegisterDlg;

bool xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QRect xGeometry(QWidget *window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    if (!process.waitForFinished(15000))
        return QRect();
    return XWinInfo::parseWindowGeometry(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool click(const QPoint &global)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())}) && xdotool({"click", "1"});
}

// Where `widget` of `dialog` really is: its place in the window added to the window's place as
// the X server has it.
QRect realRect(QWidget *widget, QWidget *dialog)
{
    return QRect(xGeometry(dialog).topLeft() + widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

} // namespace

class tst_ManualRegisterX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void popupsOpenOverTheWindow();

private:
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void tst_ManualRegisterX::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(xdotool({"version"}), "xdotool is missing");
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_container.m_pSkinEntry = m_skin;
    UI::SetCurrentSkin(m_skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = m_skin;
    // As the program's main does.
    QWindowPlaceKeeper::Install();
}

// Seen in the program: the type list opened at the screen's corner the first time, the "Successfully
// Connected" box over the side panel, and the window jumped to the corner at a change of type.
void tst_ManualRegisterX::popupsOpenOverTheWindow()
{
    QDialog owner;
    owner.setWindowFlags(owner.windowFlags() | Qt::FramelessWindowHint);
    owner.setWindowTitle(QStringLiteral("owner"));
    owner.resize(1200, 900);
    owner.move(300, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QPointer<Dialog> dialog = new Dialog(&owner, {}, Dialog::AddMode);
    dialog->LoadToDlgItems(TySpDeviceInfo());
    dialog->setModal(true);
    const QPoint centre = owner.mapToGlobal(QPoint(owner.width() / 2, owner.height() / 2));
    const QPoint asked = centre - QPoint(dialog->width() / 2, dialog->height() / 2);
    dialog->move(asked);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTRY_VERIFY_WITH_TIMEOUT(xGeometry(dialog).isValid(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(xGeometry(dialog).topLeft(), asked, 10000);

    // Test Connection with no address: its box ("The connection failed.") over the window.
    QRect boxAt;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const QRect at = xGeometry(box);
        if (!at.isValid())
            return;
        answer.stop();
        boxAt = at;
        box->done(0);
    });
    answer.start(100);
    QVERIFY(click(realRect(dialog->button(Dialog::TestButton), dialog).center()));
    QTRY_VERIFY_WITH_TIMEOUT(boxAt.isValid(), 30000);
    const QRect window = xGeometry(dialog);
    QVERIFY2((boxAt.center() - window.center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box at %1, window at %2").arg(text(boxAt), text(window))));

    // The type list under its face, the first time and the next.
    QOrviaCombobox *box = dialog->typeBox();
    QOrviaDroplist *list = box->dropList();
    for (int round = 0; round < 2; ++round) {
        const QRect face = realRect(box->face(), dialog);
        QVERIFY(click(face.center()));
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(xGeometry(list).isValid(), 10000);
        const QRect shown = xGeometry(list);
        QVERIFY2(
            qAbs(shown.x() - face.x() - 1) <= 1 && qAbs(shown.y() - face.bottom() - 1) <= 1,
            qPrintable(QStringLiteral("round %1: list at %2, face at %3").arg(round).arg(text(shown), text(face))));
        if (round == 0) {
            QVERIFY(xdotool({"key", "Escape"}));
            QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 10000);
            continue;
        }
        // "IP Camera", the second row: the window grows and stays where it stood.
        const int before = dialog->currentDeviceType();
        QVERIFY(click(shown.topLeft() + QPoint(shown.width() / 2, 22 + 11)));
        QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->currentDeviceType() != before, 10000);
    }
    QTest::qWait(300);
    QCOMPARE(xGeometry(dialog).topLeft(), asked);
    delete dialog.data();
}

QTEST_MAIN(tst_ManualRegisterX)
#include "tst_manualregisterx.moc"
