/*
 * Asks CPTZToKRSApi::GetPtzActionReq for request texts and checks them mostly by parsing the XML,
 * because the request id differs from call to call and rules out comparing whole strings. One data
 * table gives accepted requests with the code and speed each must produce. A second gives requests
 * that must return false and leave the output string as it was. A last test makes the same call
 * twice on one object and compares the ids.
 */
#include "Shell/PTZToKRSApi.h"

#include <QDomDocument>
#include <QTest>

// The PTZ request text: the command table, the optional parts and what a session reads back.
class tst_PTZToKRSApi : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row that the slot of the same name plus _data adds, so the
    // paired names must stay in step.
    void requestOfCommand_data();
    void requestOfCommand();
    void refusedRequestsLeaveTheTextAlone_data();
    void refusedRequestsLeaveTheTextAlone();
    void everyRequestHasANewId();
};

void tst_PTZToKRSApi::requestOfCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("withUrl");
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("tilt");
    QTest::addColumn<uint>("channel");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("speed"); // "pan,tilt" or empty for none

    // Codes follow no fixed offset from the command: 14 gives 11 and 17 gives 14, but 19 gives 49
    // and 0 gives 1.
    QTest::newRow("event preset 5 on channel 2") << 14 << 5 << false << 8 << 8 << 2u << 11 << "8,8";
    // -1 is the lowest command accepted here, as -2 is refused below. Speeds of 0 are raised to 1,
    // not left out.
    QTest::newRow("stop with no speed counts as 1") << -1 << 0 << false << 0 << 0 << 0u << 0 << "1,1";
    QTest::newRow("command 19") << 19 << 0 << false << 3 << 4 << 0u << 49 << "3,4";
    // One negative speed drops the whole element, even when the other is valid, as with -1 and 5
    // here.
    QTest::newRow("negative pan speed: no Speed") << 0 << 0 << false << -1 << 5 << 1u << 1 << "";
    QTest::newRow("negative tilt speed: no Speed") << 2 << 0 << false << 5 << -3 << 1u << 4 << "";
    QTest::newRow("with the MPTZ address") << 30 << 0 << true << 2 << 2 << 7u << 42 << "2,2";
    QTest::newRow("negative param kept signed") << 17 << -4 << false << 1 << 1 << 0u << 14 << "1,1";
    // The upper end of the accepted commands: 33 is refused below.
    QTest::newRow("auto focus off") << 32 << 0 << false << 1 << 1 << 0u << 44 << "1,1";
}

void tst_PTZToKRSApi::requestOfCommand()
{
    QFETCH(int, command);
    QFETCH(int, param);
    QFETCH(bool, withUrl);
    QFETCH(int, pan);
    QFETCH(int, tilt);
    QFETCH(uint, channel);
    QFETCH(int, code);
    QFETCH(QString, speed);

    KRS::CPTZToKRSApi api;
    std::string out;
    QVERIFY(api.GetPtzActionReq(QStringLiteral("{stream-1}"), command, param, out, withUrl, pan, tilt, channel));
    const QString text = QString::fromStdString(out);
    // Checked on the raw text, since the exact declaration and the opening brace of the id are not
    // looked at after parsing.
    QVERIFY(text.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?><PTZActionReq req_id=\"{")));
    QVERIFY2(!text.contains(QLatin1Char('\n')), "one line");

    QDomDocument document;
    QVERIFY(document.setContent(text));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("PTZActionReq"));
    QCOMPARE(root.firstChildElement(QStringLiteral("StreamID")).text(), QStringLiteral("{stream-1}"));
    // A missing element reads as empty text, which never equals a number, so these comparisons
    // also prove that the element is there.
    QCOMPARE(root.firstChildElement(QStringLiteral("Command")).text(), QString::number(code));
    QCOMPARE(root.firstChildElement(QStringLiteral("Param")).text(), QString::number(param));
    QCOMPARE(root.firstChildElement(QStringLiteral("Channel")).text(), QString::number(channel));
    const QDomElement url = root.firstChildElement(QStringLiteral("URL"));
    QCOMPARE(!url.isNull(), withUrl);
    if (withUrl)
        QCOMPARE(url.text(), QStringLiteral("/mptz/control.php"));
    const QDomElement speedElement = root.firstChildElement(QStringLiteral("Speed"));
    QCOMPARE(!speedElement.isNull(), !speed.isEmpty());
    if (!speed.isEmpty())
        QCOMPARE(speedElement.attribute(QStringLiteral("pan")) + QLatin1Char(',')
                     + speedElement.attribute(QStringLiteral("tilt")),
                 speed);
    // The parts come in their fixed order.
    QStringList order;
    // Walking all direct children also catches an extra or repeated element, which the lookups by
    // name above would miss.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName();
    QStringList expected;
    if (withUrl)
        expected << QStringLiteral("URL");
    expected << QStringLiteral("StreamID") << QStringLiteral("Command") << QStringLiteral("Param")
             << QStringLiteral("Channel");
    if (!speed.isEmpty())
        expected << QStringLiteral("Speed");
    QCOMPARE(order, expected);
}

void tst_PTZToKRSApi::refusedRequestsLeaveTheTextAlone_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<int>("command");
    QTest::newRow("command 33") << "{s}" << 33;
    QTest::newRow("command -2") << "{s}" << -2;
    // Command 14 is accepted elsewhere, so only the empty stream id can cause this refusal.
    QTest::newRow("empty stream id") << "" << 14;
}

void tst_PTZToKRSApi::refusedRequestsLeaveTheTextAlone()
{
    QFETCH(QString, stream);
    QFETCH(int, command);
    KRS::CPTZToKRSApi api;
    // A marker rather than an empty string, so that clearing the output would also fail the test.
    std::string out = "untouched";
    QVERIFY(!api.GetPtzActionReq(stream, command, 1, out, false, 8, 8, 0));
    QCOMPARE(out, std::string("untouched"));
}

void tst_PTZToKRSApi::everyRequestHasANewId()
{
    KRS::CPTZToKRSApi api;
    std::string first;
    std::string second;
    QVERIFY(api.GetPtzActionReq(QStringLiteral("s"), 14, 1, first, false, 8, 8, 0));
    QVERIFY(api.GetPtzActionReq(QStringLiteral("s"), 14, 1, second, false, 8, 8, 0));
    QDomDocument a;
    QDomDocument b;
    QVERIFY(a.setContent(QString::fromStdString(first)));
    QVERIFY(b.setContent(QString::fromStdString(second)));
    // Without this, one request lacking the id would still count as different from the other.
    QVERIFY(!a.documentElement().attribute(QStringLiteral("req_id")).isEmpty());
    QVERIFY(a.documentElement().attribute(QStringLiteral("req_id")) != b.documentElement().attribute(QStringLiteral("req_id")));
}

QTEST_GUILESS_MAIN(tst_PTZToKRSApi)
#include "tst_ptztokrsapi.moc"
