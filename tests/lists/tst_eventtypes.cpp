/*
 * Checks how ticks in the event-kind chooser spread and are reported. A click stores the new state
 * in the table's model and then goes to slotCheckClicked; the "All Event" row is brought in line
 * with the kinds, or the kinds with it, and the chooser signals the selection as text. One skin is
 * loaded for the whole run, while each test gets a new chooser, so ticks do not carry over. The
 * last test builds a bare table over a skin that lacks a line style.
 */
#include "SkinLoader.h"
#include "TrimmedSkin.h"

#include "Lists/CommonTblListModel.h"
#include "Lists/EventTypeTblView.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// The event-kind chooser offscreen over the delivered skin.

class tst_EventTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aFreshChooserHoldsEveryKindTicked();
    void theAllRowFollowsTheKinds();
    void kindsSharingAnIdAreReportedEach();
    void aReleaseAnywhereInTheCellToggles();
    void withoutTheGridLineThereIsNoModel();

private:
    // The check role holds 2 for ticked and 0 for unticked; a missing value also reads as
    // unticked.
    bool checked(int row) const
    {
        return m_chooser->table()->model()->index(row, 0).data(QCommonTblListModel::CheckRole).toInt() == 2;
    }
    // A click on a row's box as the delegate reports it.
    void toggle(int row)
    {
        // Read before the write, since the slot needs the new state. Both steps are needed:
        // setData changes the box alone, and slotCheckClicked passes the click on.
        const bool on = !checked(row);
        m_chooser->table()->model()->setData(m_chooser->table()->model()->index(row, 0), on ? 2 : 0,
                                             QCommonTblListModel::CheckRole);
        m_chooser->table()->slotCheckClicked(row, on);
    }
    // Finds the first row with exactly this text. A result of -1 would give toggle an invalid
    // index.
    int rowOf(const QString &text) const
    {
        QAbstractItemModel *model = m_chooser->table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == text)
                return row;
        return -1;
    }

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // Has no parent, so cleanup has to delete it.
    EventTypeSelectorWidget *m_chooser = nullptr;
};

void tst_EventTypes::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
}

void tst_EventTypes::init()
{
    m_chooser = new EventTypeSelectorWidget(m_skin, nullptr);
}

void tst_EventTypes::cleanup()
{
    delete m_chooser;
    m_chooser = nullptr;
}

void tst_EventTypes::aFreshChooserHoldsEveryKindTicked()
{
    QCOMPARE(int(m_chooser->windowFlags()), 0x40809);
    QVERIFY(!m_chooser->parent());
    QEventTypeTblView *table = m_chooser->table();
    QCOMPARE(table->size(), QSize(203, 165));
    QCOMPARE(table->getRowCount(), 30);
    for (int row = 0; row < 30; ++row)
        QVERIFY(checked(row));
    QVERIFY(table->IsItemCheckAll());
    QVERIFY(table->horizontalHeader()->isHidden());
    // A text listed already adds no row.
    commonIndexData again;
    again.listText << QStringLiteral("Motion");
    again.nValue = 1;
    // The text decides what counts as a duplicate.
    table->InsertItem(-1, again);
    QCOMPARE(table->getRowCount(), 30);
}

void tst_EventTypes::theAllRowFollowsTheKinds()
{
    QSignalSpy texts(m_chooser, &EventTypeSelectorWidget::signalEventSelectChange);
    QStringList others;
    for (const auto &kind : EventTypeSelectorWidget::Kinds())
        if (kind.id != -1 && QLatin1String(kind.text) != QLatin1String("Motion"))
            others << QLatin1String(kind.text);
    // The 30 rows less "All Event" and "Motion" leave 28.
    QCOMPARE(others.size(), 28);

    toggle(rowOf(QStringLiteral("Motion")));
    QVERIFY(!checked(0));
    // The text lists the ticked kinds in the order of Kinds(). takeFirst removes each signal, so
    // the next check reads the one from the next toggle.
    QCOMPARE(texts.takeFirst().at(0).toString(), others.join(QLatin1Char(',')));
    // Ticking the last unticked kind ticks "All Event" again.
    toggle(rowOf(QStringLiteral("Motion")));
    QVERIFY(checked(0));
    QCOMPARE(texts.takeFirst().at(0).toString(), QStringLiteral("All Event"));
    // Unticking "All Event" clears everything.
    toggle(0);
    for (int row = 0; row < 30; ++row)
        QVERIFY(!checked(row));
    QCOMPARE(texts.takeFirst().at(0).toString(), QString());
    std::vector<int> events;
    m_chooser->getCheckEvents(events);
    QVERIFY(events.empty());
    // With nothing ticked, the list holds one empty string and is not itself empty.
    QCOMPARE(m_chooser->table()->getCheckStringList(), QStringList({QString()}));
}

void tst_EventTypes::kindsSharingAnIdAreReportedEach()
{
    // All kinds start ticked, so they are cleared first to leave just the two set below.
    m_chooser->table()->slotSelectAllCheckBox(false);
    toggle(rowOf(QStringLiteral("VA Zone")));
    toggle(rowOf(QStringLiteral("Tampering")));
    std::vector<int> events {7};
    m_chooser->getCheckEvents(events); // appended, not cleared
    // Both kinds have the id 1024, and it is reported once per ticked row, after the 7 already
    // there.
    QCOMPARE(events, std::vector<int>({7, 1024, 1024}));
    QCOMPARE(m_chooser->table()->getCheckStringList(), QStringList({"VA Zone", "Tampering"}));
}

void tst_EventTypes::aReleaseAnywhereInTheCellToggles()
{
    m_chooser->show();
    QEventTypeTblView *table = m_chooser->table();
    QSignalSpy texts(table, &QEventTypeTblView::selectEventString);
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    // Clicks 3 pixels from the right edge, away from the box, to show that the whole cell reacts.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    QVERIFY(!checked(1));
    QVERIFY(!checked(0));
    QCOMPARE(texts.count(), 1);
}

void tst_EventTypes::withoutTheGridLineThereIsNoModel()
{
    TrimmedSkin skin(m_skin);
    skin.lines << 1;
    // Has to be set before the table is built, as the warning comes while the table is in use or
    // being made; the test fails if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no line style 1"));
    QEventTypeTblView table(nullptr, &skin, true, 5);
    commonIndexData row;
    row.listText << QStringLiteral("Alarm");
    row.nValue = 0x40;
    // Without a model the row is dropped, and every query below must still answer as for an empty
    // list.
    table.InsertItem(-1, row);
    QCOMPARE(table.getRowCount(), 0);
    QVERIFY(!table.IsItemCheckAll());
    QCOMPARE(table.getCheckStringList(), QStringList({QString()}));
    std::vector<int> events;
    table.getCheckEvents(events);
    QVERIFY(events.empty());
    table.slotCheckClicked(0, true); // nothing to act on
}

QTEST_MAIN(tst_EventTypes)
#include "tst_eventtypes.moc"
