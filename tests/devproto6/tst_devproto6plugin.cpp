// The plug-in as the program loads it: by path, resolving its functions by name. It binds the
// device SDK only when it makes an object, and only from its own folder; alone in a folder it
// still makes objects whose connect fails cleanly.
#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

// The paths of the mapped files whose name starts with `name` (the library's file carries its
// version).
QStringList mapped(const QString &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        if (at < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(at));
        if (QFileInfo(path).fileName().startsWith(name) && !paths.contains(path))
            paths << path;
    }
    return paths;
}

struct Plugin
{
    explicit Plugin(const QString &path)
        : handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
    { }
    template<class F>
    F get(const char *name) const
    {
        return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
    }
    void *handle; // never closed: objects' threads may still run in it
};

QString unitText(const unsigned int *text)
{
    QString result;
    for (; text && *text; ++text)
        result += QChar(char16_t(*text));
    return result;
}

} // namespace

class tst_DevProto6Plugin : public QObject
{
    Q_OBJECT

private slots:
    // In this order: nothing may map the SDK before the last case.
    void createsNothingForUnknownKinds()
    {
        Plugin plugin(QStringLiteral(DEVPROTO6_PLUGIN));
        QVERIFY2(plugin.handle, dlerror());
        QCOMPARE(plugin.get<XDIGetProtocolID_t>("XDIGetProtocolID")(), 1u);
        const auto create = plugin.get<XDICreate_t>("XDICreate");
        QCOMPARE(create(6), 0ull);
        QCOMPARE(create(unsigned(-1)), 0ull);
        QVERIFY(mapped(QStringLiteral("libNVSDK.so")).isEmpty());
        unsigned long long none = 0;
        plugin.get<XDIClose_t>("XDIClose")(&none);
        plugin.get<XDIClose_t>("XDIClose")(nullptr);
    }

    void aloneInAFolderConnectFails()
    {
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("libDevProto6.so"));
        QVERIFY(QFile::copy(QStringLiteral(DEVPROTO6_PLUGIN), copy));
        Plugin plugin(copy);
        QVERIFY2(plugin.handle, dlerror());
        unsigned long long live = plugin.get<XDICreate_t>("XDICreate")(0);
        QVERIFY(live);
        const auto name = plugin.get<XDILIVE_GetStreamName_t>("XDILIVE_GetStreamName");
        QCOMPARE(unitText(name(live, 4)), QStringLiteral("Video Stream 5"));
        CXDILiveConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = 9;
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        const QString xml = CXmlSerializer::ToXml(&param);
        QCOMPARE(plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, xml), 0);
        QCOMPARE(plugin.get<XDILIVE_IsConnected_t>("XDILIVE_IsConnected")(live), 0);
        // Not XML: refused, read by the program as "not connected".
        QCOMPARE(plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect")(live, QStringLiteral("<open")), 0);
        plugin.get<XDIClose_t>("XDIClose")(&live);
        QCOMPARE(live, 0ull);
        QVERIFY(mapped(QStringLiteral("libNVSDK.so")).isEmpty());
    }

    void anyObjectBindsTheSdkFromThePluginsFolder()
    {
        Plugin plugin(QStringLiteral(DEVPROTO6_PLUGIN));
        unsigned long long decoder = plugin.get<XDICreate_t>("XDICreate")(2);
        QVERIFY(decoder);
        const QString expected
            = QFileInfo(QFileInfo(QStringLiteral(DEVPROTO6_PLUGIN)).absolutePath() + QStringLiteral("/libNVSDK.so"))
                  .canonicalFilePath();
        const QStringList paths = mapped(QStringLiteral("libNVSDK.so"));
        QCOMPARE(paths.size(), 1);
        QCOMPARE(QFileInfo(paths.first()).canonicalFilePath(), expected);
        plugin.get<XDIClose_t>("XDIClose")(&decoder);
        QCOMPARE(decoder, 0ull);
    }
};

QTEST_GUILESS_MAIN(tst_DevProto6Plugin)
#include "tst_devproto6plugin.moc"
