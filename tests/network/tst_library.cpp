// The shared library as the device SDK sees it: loaded by dlopen, entry points found by name,
// class methods hidden, null handles harmless, and the manager's two thread pools.
#include "NVNetwork.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QThread>

#include <dlfcn.h>

#include <memory>
#include <thread>
#include <vector>

namespace {
int descriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

int taskCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The thread count once threads an earlier case let go have gone: on a loaded machine a joined
// helper thread of the process (Qt's, the library's) can take a while to leave /proc.
int settledTaskCount()
{
    int last = taskCount();
    QDeadlineTimer deadline(5000);
    for (int same = 0; same < 3 && !deadline.hasExpired();) {
        QThread::msleep(50);
        const int now = taskCount();
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}
} // namespace

class tst_Library : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_library = dlopen(NVNETWORK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(m_library, dlerror());
    }
    void cleanupTestCase()
    {
        if (m_library)
            dlclose(m_library);
    }

    void entryPoints_data()
    {
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<bool>("found");
        for (const char *name :
             {"create_network_mgr", "delete_network_mgr", "request_command_to_socket", "insert_send_item",
              "delete_socket", "init_p2p", "set_process_type", "get_version", "MD5Init", "MD5Update", "MD5Final"})
            QTest::newRow(name) << QByteArray(name) << true;
        QTest::newRow("create_sp_socket")
            << QByteArray("_Z16create_sp_socketPji11eSocketType18eSocketConnectType") << true;
        QTest::newRow("get_sp_socket") << QByteArray("_Z13get_sp_socketPjm") << true;
        QTest::newRow("getRandomNumber") << QByteArray("_Z15getRandomNumberii") << true;
        QTest::newRow("manager constructor") << QByteArray("_ZN19clsDorozeNetworkMgrC1Ej") << false;
        QTest::newRow("manager create_socket")
            << QByteArray("_ZN19clsDorozeNetworkMgr13create_socketEi11eSocketType18eSocketConnectType") << false;
        QTest::newRow("base socket session id")
            << QByteArray("_ZNK19clsDorozeBaseSocket14get_session_idB5cxx11Ev") << false;
        QTest::newRow("command socket request")
            << QByteArray("_ZN26clsDorozeAsyncTcpCmdSocket15request_commandERKSt3mapINSt7__cxx1112basic_"
                          "stringIcSt11char_traitsIcESaIcEEES6_St4lessIS6_ESaISt4pairIKS6_S6_EEEPvSE_")
            << false;
    }
    void entryPoints()
    {
        QFETCH(QByteArray, symbol);
        QFETCH(bool, found);
        QCOMPARE(dlsym(m_library, symbol.constData()) != nullptr, found);
    }

    void nullHandles()
    {
        auto version = reinterpret_cast<const char *(*)(clsDorozeNetworkMgrIF *)>(dlsym(m_library, "get_version"));
        auto remove = reinterpret_cast<void (*)(clsDorozeNetworkMgrIF *)>(dlsym(m_library, "delete_network_mgr"));
        auto request
            = reinterpret_cast<bool (*)(clsDorozeNetworkMgrIF *, unsigned long, NVKeyValueMap &, void *, void *)>(
                dlsym(m_library, "request_command_to_socket"));
        auto p2p = reinterpret_cast<bool (*)(clsDorozeNetworkMgrIF *, const std::string &, const std::string &)>(
            dlsym(m_library, "init_p2p"));
        auto createSp = reinterpret_cast<std::shared_ptr<clsDorozeSocketIF> (*)(unsigned int *, int, eSocketType,
                                                                                eSocketConnectType)>(
            dlsym(m_library, "_Z16create_sp_socketPji11eSocketType18eSocketConnectType"));
        auto getSp = reinterpret_cast<std::shared_ptr<clsDorozeSocketIF> (*)(unsigned int *, unsigned long)>(
            dlsym(m_library, "_Z13get_sp_socketPjm"));
        auto insert = reinterpret_cast<void (*)(clsDorozeNetworkMgrIF *, int, NVKeyValueMap &, void *, void *)>(
            dlsym(m_library, "insert_send_item"));
        QVERIFY(version && remove && request && p2p && createSp && getSp && insert);
        QVERIFY(version(nullptr) == nullptr);
        remove(nullptr);
        NVKeyValueMap map {{"COMMAND", "2"}};
        QVERIFY(!request(nullptr, 0, map, nullptr, nullptr));
        QVERIFY(!p2p(nullptr, "a", "b"));
        QVERIFY(!createSp(nullptr, 1, SOCKET_TYPE_COMMAND, SOCKET_CONNECT_DIRECT));
        QVERIFY(!getSp(nullptr, 0));
        insert(nullptr, 0, map, nullptr, nullptr);
    }

    void versionAndSockets()
    {
        auto create = reinterpret_cast<clsDorozeNetworkMgrIF *(*)(int)>(dlsym(m_library, "create_network_mgr"));
        auto remove = reinterpret_cast<void (*)(clsDorozeNetworkMgrIF *)>(dlsym(m_library, "delete_network_mgr"));
        auto version = reinterpret_cast<const char *(*)(clsDorozeNetworkMgrIF *)>(dlsym(m_library, "get_version"));
        clsDorozeNetworkMgrIF *manager = create(1);
        QVERIFY(manager);
        QCOMPARE(QByteArray(version(manager)), QByteArray("0.0.1.0"));
        QVERIFY(!manager->init_p2p("a", "b"));
        // Kind 6 and connection type 3 make nothing and use up no index.
        QVERIFY(!manager->create_socket(1, SOCKET_TYPE_NONE, SOCKET_CONNECT_DIRECT));
        QVERIFY(!manager->create_socket(1, SOCKET_TYPE_COMMAND, eSocketConnectType(3)));
        QVERIFY(!manager->create_socket(1, SOCKET_TYPE_NONE, SOCKET_CONNECT_ZOVERO));
        auto first = manager->create_socket(1, SOCKET_TYPE_COMMAND, SOCKET_CONNECT_DIRECT);
        auto second = manager->create_socket(-1, SOCKET_TYPE_COMMAND, SOCKET_CONNECT_DIRECT);
        QVERIFY(first && second);
        QCOMPARE(first->get_socket_index(), 0ul);
        QCOMPARE(second->get_socket_index(), 1ul);
        QCOMPARE(first->get_socket_connect_type(), SOCKET_CONNECT_DIRECT);
        QVERIFY(manager->get_socket(1) == second);
        manager->delete_socket(1);
        QVERIFY(!manager->get_socket(1));
        manager->delete_socket(42);
        // Every relay kind is built, and reports the kind and the relay connection type.
        for (eSocketType kind : {SOCKET_TYPE_COMMAND, SOCKET_TYPE_LIVE, SOCKET_TYPE_EVENT, SOCKET_TYPE_SEARCH,
                                 SOCKET_TYPE_EXPORT, SOCKET_TYPE_LOGIN, SOCKET_TYPE_THUMBNAIL}) {
            auto relay = manager->create_socket(1, kind, SOCKET_CONNECT_ZOVERO);
            QVERIFY(relay);
            QCOMPARE(relay->get_socket_type(), kind);
            QCOMPARE(relay->get_socket_connect_type(), SOCKET_CONNECT_ZOVERO);
            // Without settings there is nothing to look up, and no request goes out.
            QVERIFY(!relay->connect("127.0.0.1", 1, NVKeyValueMap()));
            manager->delete_socket(relay->get_socket_index());
        }
        first.reset();
        second.reset();
        remove(manager);
    }

    void threadPools_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("added");
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("4") << 4 << 8;
    }
    // N I/O threads and N senders, joined by an immediate delete. The I/O threads' descriptors
    // are all made with the manager: sockets given to each thread's service add none before they
    // connect, and the delete gives every one back.
    void threadPools()
    {
        QFETCH(int, requested);
        QFETCH(int, added);
        auto create = reinterpret_cast<clsDorozeNetworkMgrIF *(*)(int)>(dlsym(m_library, "create_network_mgr"));
        auto remove = reinterpret_cast<void (*)(clsDorozeNetworkMgrIF *)>(dlsym(m_library, "delete_network_mgr"));
        const int before = settledTaskCount();
        const int descriptorsBefore = descriptorCount();
        clsDorozeNetworkMgrIF *manager = create(requested);
        QTRY_COMPARE(taskCount(), before + added);
        const int descriptors = descriptorCount();
        std::vector<std::shared_ptr<clsDorozeSocketIF>> sockets;
        for (int i = 0; i < 2 * requested; ++i)
            sockets.push_back(
                manager->create_socket(1, i % 2 ? SOCKET_TYPE_LIVE : SOCKET_TYPE_COMMAND, SOCKET_CONNECT_DIRECT));
        QCOMPARE(descriptorCount(), descriptors);
        for (const auto &socket : sockets)
            manager->delete_socket(socket->get_socket_index());
        sockets.clear();
        remove(manager);
        QTRY_COMPARE(taskCount(), before);
        QCOMPARE(descriptorCount(), descriptorsBefore);
    }

    void hardwareThreadCount()
    {
        auto create = reinterpret_cast<clsDorozeNetworkMgrIF *(*)(int)>(dlsym(m_library, "create_network_mgr"));
        auto remove = reinterpret_cast<void (*)(clsDorozeNetworkMgrIF *)>(dlsym(m_library, "delete_network_mgr"));
        const int before = settledTaskCount();
        clsDorozeNetworkMgrIF *manager = create(0);
        const int expected = 2 * int(qMax(2u, std::thread::hardware_concurrency()));
        QTRY_COMPARE(taskCount(), before + expected);
        remove(manager);
        QTRY_COMPARE(taskCount(), before);
    }

private:
    void *m_library = nullptr;
};

QTEST_GUILESS_MAIN(tst_Library)
#include "tst_library.moc"
