#include "Basis/Common/EnumString.h"
#include "Device/DeviceType.h"

#include <QTest>

namespace {

// Predicates by short name, so each row of the table lists the ones that hold for its kind.
struct Predicate
{
    const char *name;
    bool (*test)(PX_DEVICE_TYPE const &);
};

const Predicate predicates[] = {
    {"Camera", IsCameraDevice},
    {"Onvif", IsOnvifDevice},
    {"Rtsp", IsRtspDevice},
    {"Sdk", IsSdKDevice},
    {"NvrCamera", IsNvrCamera},
    {"IP", IsIPDevice},
    {"QuickView", IsQuickViewSupportDevice},
    {"IDIS", IsIDISDevice},
    {"3R", Is3RDevice},
    {"3rdParty", Is3thPartyecorderDevice},
    {"NVRecorder", IsNVRecorderDevice},
    {"PTIRecorder", IsPTIRecorderDevice},
    {"SDKRecorder", IsSDKRecorderDevice},
    {"Standalone", IsNVStandaloneCamera},
    {"DorozeCamera", IsDorozeCamera},
    {"HasChild", HasChildDevice},
    {"Decoder", IsDecoderDevice},
    {"Doroze", IsDorozeDevice},
};

// A small enumeration whose table has two names for one value, as the registry allows.
enum TestColour : int { TestRed = 1, TestGreen = 2 };

} // namespace

template<>
struct EnumString<TestColour> : EnumStringBase<TestColour>
{
    static void RegisterEnumerators()
    {
        RegisterEnumerator(TestRed, QStringLiteral("red"));
        RegisterEnumerator(TestGreen, QStringLiteral("green"));
        RegisterEnumerator(TestGreen, QStringLiteral("vert"));
    }
};

class tst_DeviceType : public QObject
{
    Q_OBJECT

private slots:
    void kindsHaveStoredNamesAndPredicates_data();
    void kindsHaveStoredNamesAndPredicates();
    void namesMatchExactly_data();
    void namesMatchExactly();
    void registryHoldsEveryKindOnce();
    void registryNamesNoValueThatSeveralNamesShare();
    void discoveryResultBecomesKind_data();
    void discoveryResultBecomesKind();
};

void tst_DeviceType::kindsHaveStoredNamesAndPredicates_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("holds"); // predicates that answer true, blank-separated

    QTest::newRow("-1") << -1 << ""
                        << "";
    QTest::newRow("0") << 0 << "UNKNOWN"
                       << "";
    QTest::newRow("1") << 1 << "ZUDODEZU"
                       << "";
    QTest::newRow("2") << 2 << "DOROZE_CAMERA"
                       << "Camera IP QuickView Standalone DorozeCamera Doroze";
    QTest::newRow("3") << 3 << "ONVIF_CAMERA"
                       << "Camera Onvif IP QuickView";
    QTest::newRow("4") << 4 << "DOROZE_NVR"
                       << "IP NVRecorder PTIRecorder HasChild Doroze";
    QTest::newRow("5") << 5 << "DOROZE_NVR_CAM"
                       << "NvrCamera QuickView";
    QTest::newRow("6") << 6 << "NVR"
                       << "IP NVRecorder PTIRecorder HasChild Doroze";
    QTest::newRow("7") << 7 << "DVR"
                       << "IP NVRecorder PTIRecorder HasChild Doroze";
    QTest::newRow("8") << 8 << "CHILD_CAMERA"
                       << "NvrCamera QuickView";
    QTest::newRow("9") << 9 << "UDP"
                       << "Camera IP";
    QTest::newRow("10") << 10 << "NEXREAL"
                        << "Camera IP";
    QTest::newRow("11") << 11 << "IDIS"
                        << "IP IDIS 3rdParty HasChild";
    QTest::newRow("12") << 12 << "IDIS_NVR_CAM"
                        << "NvrCamera QuickView IDIS 3rdParty";
    QTest::newRow("13") << 13 << "3R_RECODER"
                        << "IP 3R 3rdParty HasChild";
    QTest::newRow("14") << 14 << "3R_RECODER_CAM"
                        << "NvrCamera QuickView 3R 3rdParty";
    QTest::newRow("15") << 15 << "PX_DEVICE_VAROD_SDK_NVR"
                        << "Sdk IP NVRecorder SDKRecorder HasChild Doroze";
    QTest::newRow("16") << 16 << "PX_DEVICE_VAROD_SDK_NVR_CAM"
                        << "Sdk NvrCamera QuickView Doroze";
    QTest::newRow("17") << 17 << "PX_DEVICE_VAROD_SDK_CAMERA"
                        << "Camera Sdk IP QuickView Standalone DorozeCamera Doroze";
    // The SDK digital recorder holds channels but is in neither recorder set.
    QTest::newRow("18") << 18 << "PX_DEVICE_DOROZE_SDK_DVR"
                        << "Sdk IP HasChild Doroze";
    QTest::newRow("19") << 19 << "PX_DEVICE_DOROZE_SDK_HYBRID"
                        << "Sdk IP NVRecorder SDKRecorder HasChild Doroze";
    QTest::newRow("20") << 20 << "PX_DEVICE_DOROZE_SDK_MATRIX"
                        << "Sdk IP NVRecorder SDKRecorder HasChild Doroze";
    QTest::newRow("21") << 21 << "PX_DEVICE_DOROZE_SDK_SATELLITE"
                        << "Sdk IP HasChild Doroze";
    QTest::newRow("22") << 22 << "PX_DEVICE_DOROZE_SDK_DECODER"
                        << "Sdk IP HasChild Decoder Doroze";
    // The monitor output is a decoder kind, a channel kind and offers quick view.
    QTest::newRow("23") << 23 << "PX_DEVICE_DOROZE_SDK_MONITOR"
                        << "Sdk NvrCamera QuickView Decoder Doroze";
    // Network storage: SDK and IP, but no camera and no children.
    QTest::newRow("24") << 24 << "PX_DEVICE_DOROZE_SDK_NAS"
                        << "Sdk IP Doroze";
    QTest::newRow("25") << 25 << "PX_DEVICE_DOROZE_SDK_ENCODER"
                        << "Sdk IP HasChild Doroze";
    QTest::newRow("26") << 26 << "RTSP_CAMERA"
                        << "Camera Rtsp IP QuickView";
    QTest::newRow("27") << 27 << ""
                        << "";
}

void tst_DeviceType::kindsHaveStoredNamesAndPredicates()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, holds);

    const PX_DEVICE_TYPE type = PX_DEVICE_TYPE(value);
    const QStringList expected = holds.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList actual;
    for (const Predicate &predicate : predicates) {
        if (predicate.test(type))
            actual << QString::fromLatin1(predicate.name);
    }
    QCOMPARE(actual, expected);

    QCOMPARE(DeviceType2String(type), name);
    QCOMPARE(DeviceType2String(type).isEmpty(), name.isEmpty());
    if (!name.isEmpty())
        QCOMPARE(int(String2DeviceType(name)), value);
}

void tst_DeviceType::namesMatchExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("registered") << "DOROZE_CAMERA" << 2;
    QTest::newRow("other case") << "doroze_camera" << 0;
    QTest::newRow("trailing blank") << "DOROZE_CAMERA " << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("SDK recorder with the camera prefix") << "PX_DEVICE_DOROZE_SDK_NVR" << 0;
    QTest::newRow("SDK DVR with the recorder prefix") << "PX_DEVICE_VAROD_SDK_DVR" << 0;
    QTest::newRow("enumerator-like spelling") << "PX_DEVICE_RTSP_CAMERA" << 0;
}

void tst_DeviceType::namesMatchExactly()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(String2DeviceType(text)), value);
}

void tst_DeviceType::registryHoldsEveryKindOnce()
{
    const auto &map = EnumString<PX_DEVICE_TYPE>::GetMap();
    QCOMPARE(map.size(), PX_DEVICE_TYPE_COUNT);
    QSet<int> values;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        values.insert(it.value());
    QCOMPARE(values.size(), PX_DEVICE_TYPE_COUNT);
    QCOMPARE(*std::min_element(values.cbegin(), values.cend()), 0);
    QCOMPARE(*std::max_element(values.cbegin(), values.cend()), PX_DEVICE_TYPE_COUNT - 1);
}

void tst_DeviceType::registryNamesNoValueThatSeveralNamesShare()
{
    QCOMPARE(EnumString<TestColour>::From(TestRed), QStringLiteral("red"));
    // Two names carry green: writing either would be a guess.
    QVERIFY(EnumString<TestColour>::From(TestGreen).isEmpty());
    TestColour colour = TestRed;
    QVERIFY(EnumString<TestColour>::To(QStringLiteral("vert"), colour));
    QCOMPARE(colour, TestGreen);
    QVERIFY(!EnumString<TestColour>::To(QStringLiteral("blue"), colour));
    QCOMPARE(colour, TestGreen);
}

void tst_DeviceType::discoveryResultBecomesKind_data()
{
    QTest::addColumn<int>("discoveryType");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("kind");

    // Columns of the table: own discovery, ONVIF, SDK.
    const int expected[9][3] = {
        {2, 3, 17}, {6, 0, 15}, {7, 0, 18}, {0, 0, 19}, {0, 0, 24}, {0, 0, 20}, {0, 0, 25}, {0, 0, 21}, {0, 0, 22},
    };
    for (int type = 0; type < 9; ++type) {
        for (int vendor = 0; vendor < 3; ++vendor)
            QTest::addRow("type %d vendor %d", type, vendor) << type << vendor << expected[type][vendor];
    }
    QTest::newRow("type 9 SDK") << 9 << 2 << 0;
    QTest::newRow("negative type") << -1 << 0 << 0;
    QTest::newRow("camera vendor 3") << 0 << 3 << 0;
    QTest::newRow("camera vendor -1") << 0 << -1 << 0;
}

void tst_DeviceType::discoveryResultBecomesKind()
{
    QFETCH(int, discoveryType);
    QFETCH(int, vendor);
    QFETCH(int, kind);
    QCOMPARE(int(cvtDeviceType(_DISCOVERY_DEV_TYPE(discoveryType), _DEVICE_VENDOR(vendor))), kind);
}

QTEST_APPLESS_MAIN(tst_DeviceType)
#include "tst_devicetype.moc"
