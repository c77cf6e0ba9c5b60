// The recorder plug-in's event, VA-event and POS searches as the program reaches them, through
// the session's search adapter against the test recorder tests/peers/rzt_recorder.py (45 events,
// 12 VA events and 5 POS records in its recording of 2026-03-02 10:00-11:00): counts, the first
// page served by the count, the next page asked, and the texts as the plug-in gives them.
#include "DevicePeer.h"
#include "XDISearchAdapter.h"

#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <cstring>

namespace {

auto control(int code)
{
    return [code](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("control")
            && r.value(QStringLiteral("code")).toInt() == code;
    };
}

// The bytes of the `index`th request of `code`, once the recorder logged it.
QByteArray request(DevicePeer &recorder, int code, int index = 0)
{
    recorder.waitFor(control(code), index + 1);
    const QString hex = recorder.select(control(code)).value(index).value(QStringLiteral("raw")).toString();
    return QByteArray::fromHex(hex.toLatin1()).leftJustified(76, '\0');
}

uint32_t u32(const QByteArray &bytes, int offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

} // namespace

class tst_RztSearchPages : public QObject
{
    Q_OBJECT

private:
    bool connect(CXDISearchAdapter &adapter, DevicePeer &recorder, const QStringList &options)
    {
        QString error;
        if (!recorder.start(options, &error)) {
            qWarning() << error;
            return false;
        }
        if (!adapter.LoadBy(QString(), QStringLiteral("DevProto3"), QString()))
            return false;
        adapter.Connect(QStringLiteral("127.0.0.1"), recorder.webPort(), recorder.port(), 0, false, 0, 2,
                        QStringLiteral("admin"), QStringLiteral("secret"), QString(), 0, false, 5000);
        QDeadlineTimer deadline(15000);
        while (!adapter.IsConnected() && !deadline.hasExpired())
            QTest::qWait(20);
        return adapter.IsConnected();
    }

    std::list<int> m_channels {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QDateTime m_from {QDate(2026, 3, 2), QTime(10, 0)};
    QDateTime m_to {QDate(2026, 3, 2), QTime(11, 0)};

private slots:
    void eventPages();
    void vaEventsAndPosRecords();
    void withoutTheSearches();
};

void tst_RztSearchPages::eventPages()
{
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    CXDISearchAdapter adapter;
    QVERIFY(connect(adapter, recorder, {}));
    std::vector<int> types {0, 1, 2, 3, 4};
    int count = 0;
    QVERIFY(adapter.GetEventCount(&m_channels, types, 0, m_from, m_to, false, false, count));
    QCOMPARE(count, 45);
    QCOMPARE(u32(request(recorder, 68), 24), 0x3Du);
    // The first window is the count's page: nothing sent.
    QString text;
    QVERIFY(adapter.GetEvents(&m_channels, types, 0, m_from, m_to, false, false, 0, 29, text));
    QVERIFY2(text.startsWith(QStringLiteral("1|1|2026-03-02|10:20:00,")), qPrintable(text.left(60)));
    QVERIFY(!text.endsWith(QLatin1Char(',')));
    QCOMPARE(text.split(QLatin1Char(',')).size(), 30);
    QCOMPARE(recorder.select(control(68)).size(), 1);
    text.clear();
    QVERIFY(adapter.GetEvents(&m_channels, types, 0, m_from, m_to, false, false, 30, 44, text));
    const QByteArray next = request(recorder, 68, 1);
    QCOMPARE(u32(next, 36), 30u);
    QCOMPARE(u32(next, 40), 44u);
    QCOMPARE(text.split(QLatin1Char(',')).size(), 15);
    QVERIFY2(text.startsWith(QStringLiteral("15|1|2026-03-02|10:25:00,")), qPrintable(text.left(60)));
    // A filter of 0 and 5 passes only motion (interface type 6, the recorder's bit 8).
    types = {0, 5};
    QVERIFY(adapter.GetEventCount(&m_channels, types, 0, m_from, m_to, false, false, count));
    QCOMPARE(u32(request(recorder, 68, 2), 24), 8u);
    QCOMPARE(count, 9);
    adapter.Disconnect();
    adapter.Unload();
}

void tst_RztSearchPages::vaEventsAndPosRecords()
{
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    CXDISearchAdapter adapter;
    QVERIFY(connect(adapter, recorder, {}));
    std::vector<int> types {6, 7, 8, 9, 10, 11, 12, 13};
    int count = 0;
    QVERIFY(adapter.GetVAEventCount(&m_channels, types, 0, m_from, m_to, false, false, count));
    QCOMPARE(count, 12);
    QString text;
    QVERIFY(adapter.GetVAEvents(&m_channels, types, 0, m_from, m_to, false, false, 0, 29, text));
    const QStringList entries = text.split(QLatin1Char(','));
    QCOMPARE(entries.size(), 12);
    QSet<int> values;
    for (const QString &entry : entries)
        values << entry.section(QLatin1Char('|'), 1, 1).toInt();
    QCOMPARE(values, (QSet<int> {6, 7, 8, 9, 10, 11, 12, 13}));

    QString filter = QStringLiteral("Keyword=COFFEE,CaseSensitive=1,WholeWord=0");
    QVERIFY(adapter.GetPosEventCount(&m_channels, m_from, m_to, false, false, filter, 30, count));
    QCOMPARE(count, 5);
    const QByteArray pos = request(recorder, 73);
    QCOMPARE(pos.size(), 360);
    QCOMPARE(pos.mid(76, 7), QByteArray("COFFEE\0", 7));
    QCOMPARE(u32(pos, 76 + 256), 1u);
    QCOMPARE(u32(pos, 76 + 260), 0u);
    QCOMPARE(u32(pos, 76 + 264), 1u);
    QCOMPARE(u32(pos, 76 + 276), 30u);
    text.clear();
    QVERIFY(adapter.GetPosEvents(&m_channels, m_from, m_to, false, false, 0, 29, filter, 30, text));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), QStringLiteral("3;COFFEE 2.50;2026-03-02 10:30:00"));
    QCOMPARE(lines.last(), QStringLiteral("3;COFFEE 2.50;2026-03-02 10:34:00"));
    adapter.Disconnect();
    adapter.Unload();
}

// A recorder that announces neither search: counts give -1, lists nothing.
void tst_RztSearchPages::withoutTheSearches()
{
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    CXDISearchAdapter adapter;
    QVERIFY(connect(adapter, recorder, {QStringLiteral("--search-info"), QStringLiteral("V9_INTERFACE=Y")}));
    std::vector<int> types {0};
    int count = 0;
    QVERIFY(adapter.GetEventCount(&m_channels, types, 0, m_from, m_to, false, false, count));
    QCOMPARE(count, -1);
    QString text;
    QVERIFY(!adapter.GetEvents(&m_channels, types, 0, m_from, m_to, false, false, 0, 29, text));
    QString filter = QStringLiteral("Keyword=COFFEE");
    count = 0;
    QVERIFY(adapter.GetPosEventCount(&m_channels, m_from, m_to, false, false, filter, 30, count));
    QCOMPARE(count, -1);
    QVERIFY(!adapter.GetPosEvents(&m_channels, m_from, m_to, false, false, 0, 29, filter, 30, text));
    QVERIFY(text.isEmpty());
    QTest::qWait(200);
    QCOMPARE(recorder.select(control(68)).size() + recorder.select(control(73)).size(), 0);
    adapter.Disconnect();
    adapter.Unload();
}

QTEST_GUILESS_MAIN(tst_RztSearchPages)
#include "tst_rztsearchpages.moc"
