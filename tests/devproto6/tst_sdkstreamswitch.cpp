// The live object's two streams against the protocol device on loopback (a recorder of four
// cameras, each streaming its own clip until told to stop): OpenStream's answer, and video that
// keeps coming while the channels move from the first stream to the second and back.
#include "DevicePeer.h"
#include "TestRequire.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"

#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

struct Received
{
    QMutex lock;
    QMap<int, int> videoFrames; // channel -> count
};

void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *received = static_cast<Received *>(context);
    QMutexLocker lock(&received->lock);
    if (data->dataType == 1 && data->length > 0)
        ++received->videoFrames[data->channel];
}

uint32_t word(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(offset + i));
    return value;
}

QByteArray payloadOf(const QJsonObject &record)
{
    return QByteArray::fromHex(record.value(QStringLiteral("payload_hex")).toString().toLatin1());
}

bool isLiveRequest(const QJsonObject &record)
{
    return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
        && uint32_t(record.value(QStringLiteral("words")).toArray().at(0).toDouble()) == 0x1000;
}

struct Plugin
{
    Plugin()
        : handle(dlopen(DEVPROTO6_PLUGIN, RTLD_NOW | RTLD_LOCAL))
    { }
    template<class F>
    F get(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    void *handle; // never closed
};

} // namespace

class tst_SdkStreamSwitch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QStringList m_clips;
    Plugin m_plugin;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_plugin.handle, dlerror());
        if (const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg")}); !missing.isEmpty())
            RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
        // Two short clips (the device loops them): 640x360, a key frame every 30 frames.
        for (int i = 0; i < 2; ++i) {
            const QString clip = m_folder.filePath(QStringLiteral("clip%1.h264").arg(i));
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                          QStringLiteral("-i"), QStringLiteral("testsrc=size=640x360:rate=30"), QStringLiteral("-t"),
                          QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                          QStringLiteral("30"), QStringLiteral("-bsf:v"), QStringLiteral("h264_metadata=aud=insert"),
                          QStringLiteral("-f"), QStringLiteral("h264"), clip});
            QVERIFY(ffmpeg.waitForFinished(60000));
            QCOMPARE(ffmpeg.exitCode(), 0);
            m_clips << clip;
        }
    }

    // Video of every channel keeps coming on the second stream, long after either stream's clip
    // would have ended, while the first stream is stopped; and again on the first after the way back.
    void videoFollowsTheStreamMove()
    {
        DevicePeer device;
        QString error;
        if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--cameras"), QStringLiteral("4"),
                           QStringLiteral("--channel-clips"), m_clips.join(QLatin1Char(',')),
                           QStringLiteral("--endless")},
                          &error))
            RURIDURE_SKIP_OR_FAIL(QStringLiteral("the protocol device did not start: ") + error);

        Received received;
        unsigned long long live = m_plugin.get<XDICreate_t>("XDICreate")(0);
        QVERIFY(live);
        const XDIClose_t close = m_plugin.get<XDIClose_t>("XDIClose");
        struct Closer
        {
            XDIClose_t close;
            unsigned long long &handle;
            ~Closer() { close(&handle); }
        } closer {close, live};
        m_plugin.get<XDILIVE_RegisterHandler_t>("XDILIVE_RegisterHandler")(live, 1, reinterpret_cast<void *>(&onStream),
                                                                           &received);
        const auto setChannel = m_plugin.get<XDILIVE_SetChannel_t>("XDILIVE_SetChannel");
        const auto openStream = m_plugin.get<XDILIVE_OpenStream_t>("XDILIVE_OpenStream");
        CXDILiveStreamParam stream;
        stream.StreamDataType = 1;
        stream.Channel = 0;
        const QString streamXml = CXmlSerializer::ToXml(&stream);
        // No stream device before the connect: nothing can be open.
        QCOMPARE(openStream(live, streamXml), 0);

        CXDILiveConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = device.port();
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        QCOMPARE(m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, CXmlSerializer::ToXml(&param)), 1);
        // Connected, both streams are open: the session may hand the stream out.
        QCOMPARE(openStream(live, streamXml), 1);
        for (int channel = 0; channel < 4; ++channel)
            QVERIFY(setChannel(live, channel, true, false, false));

        const auto framesFor = [&](int timeoutMs) {
            {
                QMutexLocker lock(&received.lock);
                received.videoFrames.clear();
            }
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    QMutexLocker lock(&received.lock);
                    if (received.videoFrames.size() != 4)
                        return false;
                    for (int count : qAsConst(received.videoFrames))
                        if (count < 90) // three seconds at 30 frames a second: past both clips' end
                            return false;
                    return true;
                }(),
                timeoutMs);
        };
        framesFor(30000);
        if (QTest::currentTestFailed())
            return;

        for (const bool second : {true, false}) {
            for (int channel = 0; channel < 4; ++channel)
                QVERIFY(setChannel(live, channel, true, second, false));
            // The stream left behind is stopped: what arrives comes from the other one.
            const auto stopped = [&] {
                int stops = 0;
                for (const QJsonObject &r : device.select(isLiveRequest))
                    stops += word(payloadOf(r), 8) == 1 ? 1 : 0;
                return stops;
            };
            QTRY_VERIFY_WITH_TIMEOUT(device.waitFor(isLiveRequest, 0, 100) && stopped() >= (second ? 1 : 2), 10000);
            framesFor(30000);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_GUILESS_MAIN(tst_SdkStreamSwitch)
#include "tst_sdkstreamswitch.moc"
