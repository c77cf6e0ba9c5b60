// The XML parameter records of the plug-in interface: the exact text written and what a
// reader takes from texts that differ from it.
#include "Framework/XDIParams.h"

#include "Basis/Common/XmlSerializer.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTime>

// Most tests here write a record to text, read a text into a record, or do both, all through
// CXmlSerializer. Constructor values, read defaults and kept values are three different things in
// these records, so the tests often preset a field to show which of them won.
class tst_XdiParams : public QObject
{
    Q_OBJECT

private slots:
    void liveConnectionTextForm();
    void escapedTextsRoundTrip();
    void readDefaultsDifferFromConstructorValues();
    void booleanIsTrueOnlyForTrue_data();
    void booleanIsTrueOnlyForTrue();
    void otherRootChangesNothing();
    void channelStatusLists();
    void malformedTextLeavesTheRecord();
    void exportOrderTimes();
    void playbackTimeGroup();
    void recordStatusAndOverlapNarrowing();
    void eventQueryWritesOnlyFilledLists();
    void recordStatusCopyKeepsRange();
    void setupTextReadAsSearchConnection();
};

void tst_XdiParams::liveConnectionTextForm()
{
    CXDILiveStreamParam param;
    // The whole text is compared, so the order of the elements, the tabs, the CRLF line ends and
    // the one after the root are all fixed. A field moved or added in the record's writer breaks
    // this test.
    QCOMPARE(CXmlSerializer::ToXml(&param),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                            "<StreamInfo>\r\n"
                            "\t<StreamDataType>0</StreamDataType>\r\n"
                            "\t<Channel>-1</Channel>\r\n"
                            "\t<Protocol>TCP</Protocol>\r\n"
                            "\t<Port>554</Port>\r\n"
                            "\t<URL1>/1/stream1</URL1>\r\n"
                            "\t<URL2>/1/stream3</URL2>\r\n"
                            "</StreamInfo>\r\n"));
}

void tst_XdiParams::escapedTextsRoundTrip()
{
    CXDILiveConnParam param;
    param.Address = QStringLiteral("cam<1>&\"x\"");
    param.Password = QStringLiteral("p&<w>");
    const QString xml = CXmlSerializer::ToXml(&param);
    QVERIFY(xml.contains(QStringLiteral("<Address>cam&lt;1&gt;&amp;&quot;x&quot;</Address>")));
    QVERIFY(xml.contains(QStringLiteral("<Password>p&amp;&lt;w&gt;</Password>")));
    CXDILiveConnParam read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.Address, param.Address);
    QCOMPARE(read.Password, param.Password);
    // 2 is the constructor's value, and it is written out like any other field. It survives only
    // because the text contains it.
    QCOMPARE(read.ApiAuthType, 2);
}

void tst_XdiParams::readDefaultsDifferFromConstructorValues()
{
    CXDILiveConnParam conn;
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<ConnectionInfo><Address>a</Address></ConnectionInfo>"), &conn));
    // A scalar missing from the text does not keep the constructor's value: ApiAuthType falls from
    // 2 to 0.
    QCOMPARE(conn.ApiAuthType, 0);
    QCOMPARE(conn.AsyncWaitTime, 10000);
    QCOMPARE(conn.Protocol, QString());
    QVERIFY(CXmlSerializer::FromXml(
        QStringLiteral("<ConnectionInfo><Address>a</Address><AsyncWaitTime/></ConnectionInfo>"), &conn));
    // Missing and empty are different cases. Without the element the reader uses 10000, while an
    // empty one reads as 0.
    QCOMPARE(conn.AsyncWaitTime, 0);
    CXDILiveStreamParam stream;
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<StreamInfo><Port>80</Port></StreamInfo>"), &stream));
    // The constructor sets -1, but a text without a channel means channel 0.
    QCOMPARE(stream.Channel, 0);
}

void tst_XdiParams::booleanIsTrueOnlyForTrue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("1") << "1" << false;
}

void tst_XdiParams::booleanIsTrueOnlyForTrue()
{
    QFETCH(QString, text);
    CXDILiveConnParam conn;
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<ConnectionInfo><SSL>%1</SSL></ConnectionInfo>").arg(text), &conn));
    // QTEST compares with the current row's "value" column, so it needs no QFETCH for it.
    QTEST(conn.SSL, "value");
}

void tst_XdiParams::otherRootChangesNothing()
{
    CXDILiveConnParam conn;
    conn.Address = QStringLiteral("kept");
    // The call succeeds although nothing was taken over. Its result only says that the text could
    // be parsed, not that it belonged to this record.
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<StreamInfo><Address>x</Address></StreamInfo>"), &conn));
    QCOMPARE(conn.Address, QStringLiteral("kept"));
}

void tst_XdiParams::channelStatusLists()
{
    CXDIChannelStatusParam param;
    param.ChannelType = 1;
    // An empty list leaves no element behind, not even an empty one.
    QVERIFY(!CXmlSerializer::ToXml(&param).contains(QStringLiteral("ReqChannels")));
    param.ReqChannels = {0, 3};
    CXDIChannelStatus item;
    item.Channel = 3;
    item.StatusType = 0x10000;
    item.Value = QStringLiteral("on");
    param.StatusItems.push_back(item);
    const QString xml = CXmlSerializer::ToXml(&param);
    QVERIFY(xml.contains(QStringLiteral("\t<ReqChannels>\r\n\t\t<Channel>\r\n\t\t\t<Value>0</Value>\r\n")));
    QVERIFY(xml.contains(QStringLiteral("\t\t<StatusItem>\r\n\t\t\t<Channel>3</Channel>\r\n")));

    CXDIChannelStatusParam read;
    // The 9 must be gone after reading: a list found in the text replaces the old one and is not
    // appended to it.
    read.ReqChannels = {9};
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.ReqChannels, std::list<int>({0, 3}));
    QCOMPARE(int(read.StatusItems.size()), 1);
    QCOMPARE(read.StatusItems.front().Value, QStringLiteral("on"));

    // An item of another name is skipped; a scalar after a group is not seen; a text without
    // the list keeps what the record had.
    CXDIChannelStatusParam other;
    other.ReqChannels = {5};
    QVERIFY(CXmlSerializer::FromXml(
        QStringLiteral("<ChannelStatusParam><ChannelType>2</ChannelType><ReqChannels><Other><Value>1</Value></Other>"
                       "<Channel><Value>4</Value></Channel></ReqChannels><MaxChannel>8</MaxChannel>"
                       "</ChannelStatusParam>"),
        &other));
    QCOMPARE(other.ReqChannels, std::list<int>({4}));
    // The text says 8, but MaxChannel comes after a group and therefore reads as its default.
    // Texts for these records have to put their scalars before the first group.
    QCOMPARE(other.MaxChannel, 0);
    CXDIChannelStatusParam keep;
    keep.ReqChannels = {5};
    QVERIFY(CXmlSerializer::FromXml(
        QStringLiteral("<ChannelStatusParam><ChannelType>2</ChannelType></ChannelStatusParam>"), &keep));
    // Lists and scalars differ here: a missing list keeps its old content, whereas a missing
    // scalar is set to its read default.
    QCOMPARE(keep.ReqChannels, std::list<int>({5}));
}

void tst_XdiParams::malformedTextLeavesTheRecord()
{
    CXDILiveRelayParam relay;
    relay.Relay = 3;
    // Only the closing root tag is missing, and the Relay element itself is complete. The record
    // still keeps 3, so no value is applied from a text that turns out to be broken.
    QVERIFY(!CXmlSerializer::FromXml(QStringLiteral("<LiveRelayParam><Relay>1</Relay>"), &relay));
    QCOMPARE(relay.Relay, 3);
}

void tst_XdiParams::exportOrderTimes()
{
    CXDIExportInfoParam order;
    // The 123 milliseconds show that the time is written in full and not cut to seconds.
    order.StartTime = QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC);
    order.EndTime = order.StartTime.addSecs(60);
    order.Channels = {1, 2};
    const QString xml = CXmlSerializer::ToXml(&order);
    QVERIFY(xml.contains(QStringLiteral("<StartTime>1700000000123</StartTime>")));
    CXDIExportInfoParam read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    // QDateTime compares points in time, so the two are equal even if one is held in UTC and the
    // other in local time.
    QCOMPARE(read.StartTime, order.StartTime);
    QCOMPARE(read.Channels, std::list<int>({1, 2}));
    // One-way check: if the record read back says true, the text must have said so.
    QVERIFY(!read.IncludeViewer || xml.contains(QStringLiteral("<IncludeViewer>true</IncludeViewer>")));

    const QDateTime before = QDateTime::currentDateTime();
    // A start time of 0 and a missing end time both become the current time. The second of slack
    // below allows for small clock differences, and the old values in the record are too early to
    // pass.
    QVERIFY(CXmlSerializer::FromXml(QStringLiteral("<ExportInfo><StartTime>0</StartTime></ExportInfo>"), &read));
    QVERIFY(read.StartTime >= before.addSecs(-1));
    QVERIFY(read.EndTime >= before.addSecs(-1));
    CXDIExportCalcSizeParam size;
    QVERIFY(CXmlSerializer::ToXml(&size).contains(QStringLiteral("<ExportCalcSize>")));
}

void tst_XdiParams::playbackTimeGroup()
{
    CXDISearchPlaybackParam command;
    // An unset time is still written as a group. An invalid QDate answers 0 for its parts and an
    // invalid QTime answers -1, which gives the mixed zeros and minus ones.
    QString xml = CXmlSerializer::ToXml(&command);
    QVERIFY(xml.contains(QStringLiteral("\t<PlaybackTime>\r\n\t\t<Year>0</Year>\r\n\t\t<Month>0</Month>\r\n"
                                        "\t\t<Day>0</Day>\r\n\t\t<Hour>-1</Hour>")));
    QVERIFY(xml.contains(QStringLiteral("<MSecond>-1</MSecond>")));
    command.PlaybackTime = QDateTime(QDate(2024, 3, 9), QTime(13, 4, 5, 678));
    // 0.5 has an exact binary form, so both the text and the value read back can be compared
    // without a tolerance.
    command.Speed = 0.5f;
    xml = CXmlSerializer::ToXml(&command);
    QVERIFY(xml.contains(QStringLiteral("<Speed>0.5</Speed>")));
    CXDISearchPlaybackParam read;
    QVERIFY(CXmlSerializer::FromXml(xml, &read));
    QCOMPARE(read.PlaybackTime, command.PlaybackTime);
    QCOMPARE(read.Speed, 0.5f);
}

void tst_XdiParams::recordStatusAndOverlapNarrowing()
{
    CXDISearchRecStatusParam status;
    // The largest 32-bit unsigned value; written as a signed number it would appear as -1.
    QVERIFY(CXmlSerializer::ToXml(&status).contains(QStringLiteral("<RequestTime>4294967295</RequestTime>")));
    QVERIFY(
        CXmlSerializer::FromXml(QStringLiteral("<RecordStatus><Channel>1</Channel><Status><Item><Value>1</Value></Item>"
                                               "<Item><Value>70000</Value></Item></Status></RecordStatus>"),
                                &status));
    // The items are stored in 16 bits and too large a value is wrapped, not refused: 70000 - 65536
    // = 4464.
    QCOMPARE(status.Status, std::vector<unsigned short>({1, 4464}));
    CXDISearchOverlappedInfoParam overlap;
    QVERIFY(CXmlSerializer::FromXml(
        QStringLiteral("<OverlappedInfo><Dst>true</Dst><OverlappedIDs><OverlappedID><Value>300</Value></OverlappedID>"
                       "</OverlappedIDs></OverlappedInfo>"),
        &overlap));
    // The same happens in 8 bits: 300 - 256 = 44. An ID above 255 can therefore end up equal to
    // another one.
    QCOMPARE(overlap.OverlappedIDs, std::list<unsigned char>({44}));
}

void tst_XdiParams::eventQueryWritesOnlyFilledLists()
{
    CXDISearchEventParam query;
    query.Channels = {1};
    QString xml = CXmlSerializer::ToXml(&query);
    QVERIFY(xml.contains(QStringLiteral("<Channels>")));
    QVERIFY(!xml.contains(QStringLiteral("<EventTypes>")));
    // Emptying the list has to remove the whole element from the next text, so that just the event
    // types remain.
    query.Channels.clear();
    query.EventTypes = {5};
    xml = CXmlSerializer::ToXml(&query);
    QVERIFY(!xml.contains(QStringLiteral("<Channels>")));
    QVERIFY(xml.contains(QStringLiteral("\t<EventTypes>\r\n\t\t<EventType>\r\n\t\t\t<Value>5</Value>")));
}

void tst_XdiParams::recordStatusCopyKeepsRange()
{
    CXDISearchRecStatusParam source;
    source.Range = 5;
    source.Channel = 2;
    source.Status = {7};
    CXDISearchRecStatusParam target;
    target.Range = 9;
    // CopyFrom is not a full assignment: channel and status come over, but the target keeps its
    // own range of 9 instead of the source's 5.
    target.CopyFrom(source);
    QCOMPARE(target.Range, 9);
    QCOMPARE(target.Channel, 2);
    QCOMPARE(target.Status, source.Status);
}

void tst_XdiParams::setupTextReadAsSearchConnection()
{
    CXDISetupConnParam setup;
    setup.Address = QStringLiteral("10.1.1.1");
    setup.Port = 80;
    CXDISearchConnParam search;
    // Preset to a value the setup record never had, to show that reading resets the port to 0 and
    // does not keep it.
    search.StreamPort = 99;
    QVERIFY(CXmlSerializer::FromXml(CXmlSerializer::ToXml(&setup), &search));
    QCOMPARE(search.Address, setup.Address);
    QCOMPARE(search.Port, 80);
    QCOMPARE(search.StreamPort, 0);
    // The setup record's constructor value, carried over by the text. In the live connection
    // record, a missing ApiAuthType would read as 0.
    QCOMPARE(search.ApiAuthType, 2);
    QCOMPARE(search.Stream1, false);
}

// No application object is created, so nothing tested here may depend on one or on an event loop.
QTEST_APPLESS_MAIN(tst_XdiParams)
#include "tst_xdiparams.moc"
