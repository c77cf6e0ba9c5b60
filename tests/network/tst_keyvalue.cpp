// The key/value list of the library boundary, the decimal helpers and the support utilities.
#include "KeyToValues.h"
#include "NetworkMgr.h"
#include "Utilities.h"

#include <QTest>

#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A list's or a map's entries in their order.
using Pairs = std::vector<std::pair<std::string, std::string>>;
Q_DECLARE_METATYPE(Pairs)

class tst_KeyValue : public QObject
{
    Q_OBJECT

private slots:
    void emptyList()
    {
        _KeyToValues list(0, 1024);
        QCOMPARE(list.useCount(), 0);
        QVERIFY(list.items == nullptr);
        QVERIFY(list.key(0) == nullptr);
    }

    void fullListKeepsFirstPairs()
    {
        _KeyToValues list(2, 16);
        list.insert("A", "1");
        list.insert("B", "2");
        list.insert("C", "3");
        QCOMPARE(list.useCount(), 2);
        QCOMPARE(QByteArray(list.key(1)), QByteArray("B"));
        QCOMPARE(QByteArray(list.value(1)), QByteArray("2"));
        QVERIFY(list.key(2) == nullptr);
    }

    void rejectedKeys()
    {
        _KeyToValues list(3, 16);
        list.insert(nullptr, "1");
        list.insert("", "1");
        QCOMPARE(list.useCount(), 0);
        list.insert("K", nullptr);
        QCOMPARE(list.useCount(), 1);
        QCOMPARE(QByteArray(list.value(0)), QByteArray());
    }

    // Cut at string size - 1: the buffer keeps its terminating zero.
    void longTextIsCut()
    {
        _KeyToValues list(1, 8);
        list.insert("ABCDEFGHIJ", "0123456789");
        QCOMPARE(QByteArray(list.key(0)), QByteArray("ABCDEFG"));
        QCOMPARE(QByteArray(list.value(0)), QByteArray("0123456"));
        QCOMPARE(list.items[0]->key->buffer[7], '\0');
    }

    void getStdUint_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<uint>("value");
        QTest::newRow("digits then letters") << QByteArray("12ab") << 12u;
        QTest::newRow("empty") << QByteArray("") << 0u;
        QTest::newRow("wraps to low 32 bits") << QByteArray("4294967297") << 1u;
        QTest::newRow("hex text is 0") << QByteArray("0x2000") << 0u;
        QTest::newRow("leading blanks") << QByteArray("  42") << 42u;
        QTest::newRow("login answer") << QByteArray("2147483649") << 2147483649u;
    }
    void getStdUint()
    {
        QFETCH(QByteArray, text);
        QFETCH(uint, value);
        QCOMPARE(StdUtil::getStdUint(text.toStdString()), value);
    }

    void getStdString()
    {
        QCOMPARE(StdUtil::getStdString(2147483649u), std::string("2147483649"));
        QCOMPARE(StdUtil::getStdString(static_cast<unsigned int>(-1)), std::string("4294967295"));
        QCOMPARE(StdUtil::getStdString(0), std::string("0"));
    }

    void rndIsOneObject()
    {
        std::vector<clsRnd *> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] { seen[i] = clsRnd::GetInstance(); });
        for (std::thread &thread : threads)
            thread.join();
        for (clsRnd *instance : seen)
            QCOMPARE(instance, seen.front());
        std::set<uint32_t> draws;
        for (int i = 0; i < 64; ++i)
            draws.insert(clsRnd::GetInstance()->make_uuid());
        QVERIFY(draws.size() > 60);
    }

    void buffer()
    {
        clsBuffer empty(0);
        QCOMPARE(empty.GetSize(), 0ul);
        clsBuffer some(17);
        QCOMPARE(some.GetSize(), 17ul);
        QVERIFY(some.GetPtr() != nullptr);
    }

    void frameAllocator()
    {
        auto *none = new_nv<apiRequestFrame_, apiMediaFrame_>(0);
        const char *bytes = reinterpret_cast<const char *>(none);
        QCOMPARE(QByteArray(bytes, 56), QByteArray(56, '\0'));
        delete_nv<char>(reinterpret_cast<char *>(none));
        auto *one = new_nv<apiRequestFrame_, apiMediaFrame_>(1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(one), 152), QByteArray(152, '\0'));
        delete_nv<char>(reinterpret_cast<char *>(one));
        delete_nv<char>(nullptr);
    }

    void randomNumber()
    {
        QCOMPARE(getRandomNumber(5, 5), 5);
        for (int i = 0; i < 200; ++i) {
            const int v = getRandomNumber(97, 122);
            QVERIFY(v >= 97 && v <= 122);
        }
    }

    // With two readers inside, a writer waits; a reader arriving after it waits too; the writer
    // enters first once both readers have left.
    void rwLockPrefersWriters()
    {
        clsRWLock lock;
        lock.rdlock();
        lock.rdlock();
        std::mutex orderMutex;
        std::vector<char> order;
        std::atomic<bool> writerWaiting {false};
        std::thread writer([&] {
            writerWaiting = true;
            lock.wrlock();
            {
                std::lock_guard<std::mutex> g(orderMutex);
                order.push_back('W');
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            lock.unlock();
        });
        while (!writerWaiting)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::thread reader([&] {
            lock.rdlock();
            {
                std::lock_guard<std::mutex> g(orderMutex);
                order.push_back('R');
            }
            lock.unlock();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        {
            std::lock_guard<std::mutex> g(orderMutex);
            QVERIFY(order.empty());
        }
        lock.unlock();
        lock.unlock();
        writer.join();
        reader.join();
        QCOMPARE(QByteArray(order.data(), int(order.size())), QByteArray("WR"));
    }

    // A raw answer reaches the response functions as a list of the answer's map with SDK_TYPE
    // added as emplace adds it: in its place by key, and not over a value the map has already.
    // The second delivery of each row refills the I/O thread's kept list.
    void rawAnswerList_data()
    {
        QTest::addColumn<Pairs>("map");
        QTest::addColumn<Pairs>("list");
        const std::pair<std::string, std::string> type {"SDK_TYPE", "SDK_TYPE_PKT"};
        QTest::newRow("between") << Pairs {{"RESULT", "SUCCESSED"}, {"SESSION_ID", "S-1"}}
                                 << Pairs {{"RESULT", "SUCCESSED"}, type, {"SESSION_ID", "S-1"}};
        QTest::newRow("first") << Pairs {{"SOCKET_TYPE", "1"}} << Pairs {type, {"SOCKET_TYPE", "1"}};
        QTest::newRow("last") << Pairs {{"ADDRESS", "a"}, {"COMMAND", "2"}}
                              << Pairs {{"ADDRESS", "a"}, {"COMMAND", "2"}, type};
        QTest::newRow("alone") << Pairs {} << Pairs {type};
        QTest::newRow("the map's own") << Pairs {{"RESULT", "FAILED"}, {"SDK_TYPE", "kept"}, {"SOCKET_TYPE", "0"}}
                                       << Pairs {{"RESULT", "FAILED"}, {"SDK_TYPE", "kept"}, {"SOCKET_TYPE", "0"}};
    }

    void rawAnswerList()
    {
        QFETCH(Pairs, map);
        QFETCH(Pairs, list);
        auto *manager = static_cast<clsDorozeNetworkMgr *>(create_network_mgr(1));
        std::vector<Pairs> seen;
        manager->set_response_notify(
            3,
            [&seen](_KeyToValues &delivered, void *) {
                Pairs pairs;
                for (int i = 0; i < delivered.useCount(); ++i)
                    pairs.emplace_back(delivered.key(i), delivered.value(i));
                QCOMPARE(delivered.capacity, delivered.useCount());
                seen.push_back(pairs);
            },
            nullptr);
        for (int round = 0; round < 2; ++round) {
            NVKeyValueMap response(map.begin(), map.end());
            manager->insert_dispather_item(3, response, nullptr);
        }
        delete_network_mgr(manager);
        QCOMPARE(seen.size(), size_t(2));
        QVERIFY(seen[0] == list);
        QVERIFY(seen[1] == list);
    }
};

QTEST_GUILESS_MAIN(tst_KeyValue)
#include "tst_keyvalue.moc"
