#include "SkinLoader.h"
#include "Widgets/MicSpeakerDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/WidgetSkin.h"

#include <QSignalSpy>
#include <QTest>

// The volume pop-up offscreen: handle positions, the painted track and level, dragging, mute and
// the keys.

class TestMicSpeakerDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
        QVERIFY2(skin, qPrintable(error));
        UI::SetCurrentSkin(skin);
    }

    void positionsAndValues_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::newRow("maximum") << 100 << 26;
        QTest::newRow("middle") << 50 << 86;
        QTest::newRow("minimum") << 1 << 146;
    }

    void positionsAndValues()
    {
        QFETCH(int, value);
        QFETCH(int, position);
        UI::QMicSpeakerDialog dialog(nullptr, 0, 1, 100, value, false);
        QCOMPARE(dialog.size(), QSize(40, 200));
        QCOMPARE(dialog.handlePosition(), position);
        QCOMPARE(dialog.GetPos(value), position);
        QCOMPARE(dialog.GetValue(26), 100);
        QCOMPARE(dialog.GetValue(146), 1);
        // Painted: the track above the level, the level from 12 below the handle's top down to
        // 157; the handle hides the rows next to its position.
        const QImage shot = dialog.grab().toImage();
        const QColor track(40, 55, 76), level(10, 133, 235);
        for (int y : {40, 60, 80, 100, 120, 140, 157}) {
            if (y >= position - 1 && y <= position + 21)
                continue;
            for (int x : {17, 22})
                QCOMPARE(QColor(shot.pixel(x, y)), y >= position + 12 ? level : track);
        }
        QVERIFY(QColor(shot.pixel(19, 158)) != level);
        QVERIFY(QColor(shot.pixel(16, 120)) != level);
        QVERIFY(QColor(shot.pixel(23, 120)) != level);
    }

    void emptyRangeRefused()
    {
        UI::QMicSpeakerDialog dialog(nullptr, 1, 5, 5, 5, false);
        // Taken as 1..100: no division by zero, a position on the track.
        QCOMPARE(dialog.GetPos(100), 26);
        dialog.SetMinMax(10, 10);
        QCOMPARE(dialog.GetPos(1), 146);
        dialog.SetMinMax(0, 10);
        QCOMPARE(dialog.GetPos(0), 146);
        QCOMPARE(dialog.GetPos(10), 26);
    }

    void dragToTheTopGives100()
    {
        UI::QMicSpeakerDialog dialog(nullptr, 1, 1, 100, 50, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy speaker(&dialog, &UI::QMicSpeakerDialog::signalChangeSpeakerValue);
        QSignalSpy mic(&dialog, &UI::QMicSpeakerDialog::signalChangeMicValue);
        // A click beside the handle does not move it.
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(18, 140));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(18, 140));
        QCOMPARE(dialog.handlePosition(), 86);
        const QPoint grip(18, 96);
        QTest::mousePress(&dialog, Qt::LeftButton, {}, grip);
        QCOMPARE(dialog.handleState(), 4);
        QMouseEvent move(QEvent::MouseMove, QPointF(18, -50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QCOMPARE(dialog.handlePosition(), 26);
        QCOMPARE(speaker.count(), 1);
        QCOMPARE(speaker.last().at(0).toInt(), 100);
        // A move that changes nothing still reports.
        QApplication::sendEvent(&dialog, &move);
        QCOMPARE(speaker.count(), 2);
        QMouseEvent down(QEvent::MouseMove, QPointF(18, 400), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &down);
        QCOMPARE(dialog.handlePosition(), 146);
        QCOMPARE(speaker.last().at(0).toInt(), 1);
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(18, 400));
        QCOMPARE(dialog.handleState(), 0);
        QCOMPARE(mic.count(), 0);
        QCOMPARE(dialog.grab().toImage().pixel(0, 0) == 0, false);
    }

    void muteAndKeys()
    {
        UI::QMicSpeakerDialog dialog(nullptr, 0, 1, 100, 50, false);
        QVERIFY(dialog.muteButton());
        QCOMPARE(dialog.muteButton()->size(), QSize(28, 28));
        QSignalSpy mute(&dialog, &UI::QMicSpeakerDialog::signalMicClickedMute);
        QSignalSpy escape(&dialog, &UI::QBaseDialog::signalKeyPressEsc);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.muteButton(), Qt::LeftButton);
        QCOMPARE(mute.count(), 1);
        QVERIFY(dialog.isMuted());
        QTest::mouseClick(dialog.muteButton(), Qt::LeftButton);
        QCOMPARE(mute.count(), 2);
        QVERIFY(!dialog.isMuted());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(escape.count(), 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.value(), 50);
    }

    // The window manager takes no part: a pop-up window keeps the focus while open, and a press
    // outside it closes it without reaching what lies under the pointer.
    void pressOutsideClosesIt()
    {
        UI::QMicSpeakerDialog dialog(nullptr, 1, 1, 100, 50, false);
        QCOMPARE(dialog.windowType(), Qt::Popup);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(18, 96));
        QVERIFY(dialog.isVisible());
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(-20, 100));
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.testAttribute(Qt::WA_NoMouseReplay));
        QCOMPARE(dialog.value(), 50);
    }

    void toggleOpensAndCloses()
    {
        UI::QMicSpeakerDialog *slot = nullptr;
        QWidget anchor;
        anchor.resize(300, 200);
        anchor.show();
        UI::QMicSpeakerDialog *first = UI::QMicSpeakerDialog::Toggle(slot, 0, 30, false);
        QVERIFY(first && first == slot);
        first->Popup(&anchor, 5);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        const QPoint bottomLeft = anchor.mapToGlobal(QPoint(0, anchor.height()));
        QCOMPARE(first->pos(), QPoint(bottomLeft.x() + 5, bottomLeft.y() - 205));
        QVERIFY(!UI::QMicSpeakerDialog::Toggle(slot, 0, 30, false));
        QVERIFY(!slot);
    }
};

QTEST_MAIN(TestMicSpeakerDialog)
#include "tst_micspeakerdialog.moc"
