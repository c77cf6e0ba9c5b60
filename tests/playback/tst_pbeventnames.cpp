// The engine's event names: every event type number to its bit and name, the names of the bits
// no type gives, the text event's level and value forms, and the camera event codes.
#include "PBManage.h"

#include <QTest>

// Checks the static naming functions of CPBManage against tables of expected results, without
// creating a CPBManage object. Qt Test pairs each slot with the one of the same name ending in
// _data, runs that first to fill the table, then calls the test once per row. QFETCH looks a
// column up by its name and type, so a change to either has to be made in both slots of a pair.
class tst_PBEventNames : public QObject
{
    Q_OBJECT

private slots:
    void eventTypes_data();
    void eventTypes();
    void bits_data();
    void bits();
    void eventCodes_data();
    void eventCodes();
};

void tst_PBEventNames::eventTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("bit");
    QTest::addColumn<QString>("name");
    const struct
    {
        int type;
        // Unsigned because the text event uses the top bit, 0x80000000, which a signed 32-bit int
        // cannot hold.
        uint bit;
        const char *name;
    } rows[] = {
        {0, 0x40, "Alarm"},
        {1, 0x100, "Motion"},
        {2, 0x20, "On Boot"},
        {3, 0x80, "Trigger"},
        {4, 0x200, "Video Loss"},
        {5, 0x400, "Network Loss"},
        {6, 0x800, "VA Motion"},
        {7, 0x10000, "VA Tracking"},
        {8, 0x20000, "VA Cross"},
        {9, 0x40000, "VA Abandon"},
        {10, 0x80000, "VA Removal"},
        {11, 0x100000, "VA Enter"},
        {12, 0x800000, "VA Zone"},
        {13, 0x10, "PTZ"},
        {14, 0x400000, "VA Zone"},
        {15, 0x1000000, "VA Rule"},
        {16, 0x2000000, "VA Scnchg"},
        {17, 0x4000000, "VA Unfoc"},
        {18, 0x200000, "VA Alarm"},
        {19, 0x8, "Text"},
        {20, 0x8000000, "VA Tampering"},
        {21, 0x10000000, "VA Line"},
        {22, 0x20000000, "VA Area"},
        {23, 0x40000000, "VA Color"},
        // The text event: named by its level, empty without one.
        {24, 0x80000000u, ""},
        {25, 0x1000, "VA LineCount"},
        {26, 0x2000, "VA Exit"},
        {27, 0x4000, "VA Disappear"},
        {28, 0x8000, "VA Absent"},
        {29, 0x4, "Voice Recognition"},
        // Outside the table: no bit, and bit 0 is "Unknown".
        {30, 0, "Unknown"},
        {-1, 0, "Unknown"},
    };
    // Rows are tagged by number since names repeat: types 12 and 14 both read "VA Zone" but have
    // separate bits, 0x800000 and 0x400000.
    for (const auto &row : rows)
        QTest::addRow("type %d", row.type) << row.type << row.bit << QString::fromLatin1(row.name);
}

void tst_PBEventNames::eventTypes()
{
    QFETCH(int, type);
    QFETCH(uint, bit);
    QFETCH(QString, name);
    QCOMPARE(CPBManage::MatchingEventType(EVENTTYPE(type)), bit);
    // Starts from the table's bit with level 0 and no value, which is why type 24 expects an empty
    // name here.
    QCOMPARE(CPBManage::MatchingFrameType(COMMONDEFINE::_FRAME_TYPE(bit), 0, QString()), name);
}

void tst_PBEventNames::bits_data()
{
    QTest::addColumn<uint>("bit");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    // Each << fills one column, so 0x1u << 0 is bit 1 followed by level 0, not a shift.
    QTest::newRow("video") << 0x1u << 0 << QString() << "Video";
    QTest::newRow("audio") << 0x2u << 0 << QString() << "Audio";
    // The argument is matched as a whole: 0x3 holds both the video and audio bits, yet gives
    // neither name.
    QTest::newRow("two bits") << 0x3u << 0 << QString() << "Unknown Event";
    // The level picks the prefix and the value is scaled: 2500 / 1000 gives 2.5 with the suffix m.
    QTest::newRow("text, level 3, 2500") << 0x80000000u << 3 << "2500"
                                         << "Warning: 2.5m";
    QTest::newRow("text, level 2, 2000000") << 0x80000000u << 2 << "2000000"
                                            << "Caustion: 2-";
    QTest::newRow("text, level 4, no value") << 0x80000000u << 4 << QString() << "Normal: ";
    QTest::newRow("text, level 4, 7") << 0x80000000u << 4 << "7"
                                      << "Normal: 7u";
    // Level 5 yields an empty name even with a value present.
    QTest::newRow("text, level 5") << 0x80000000u << 5 << "2500"
                                   << "";
    QTest::newRow("text, level 6") << 0x80000000u << 6 << "door 3 open"
                                   << "Log: door 3 open";
}

void tst_PBEventNames::bits()
{
    QFETCH(uint, bit);
    QFETCH(int, level);
    QFETCH(QString, value);
    QFETCH(QString, name);
    QCOMPARE(CPBManage::MatchingFrameType(COMMONDEFINE::_FRAME_TYPE(bit), level, value), name);
}

void tst_PBEventNames::eventCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    const char *names[]
        = {"Alarm",       "Motion",       "Video Loss", "Pin-Interest", "Panic",  "Unknown",      "Motion",
           "Line Detect", "Field Detect", "Absent",     "Loitering",    "Tamper", "Human Detect", "Intrusion"};
    // The position in names is the code, so the bound must equal the array's length; a new name
    // also moves the "above" row, which tests the first code past the end.
    for (int code = 0; code < 14; ++code)
        QTest::addRow("code %d", code) << code << QString::fromLatin1(names[code]);
    QTest::newRow("below") << -1 << "Unknown";
    QTest::newRow("above") << 14 << "Unknown";
}

void tst_PBEventNames::eventCodes()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(CPBManage::MatchingFrameTypeToString(code, 0, QString()), name);
}

// Runs under a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(tst_PBEventNames)
#include "tst_pbeventnames.moc"
