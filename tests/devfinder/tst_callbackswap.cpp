// A searcher's callback replaced or withdrawn while its reports run: the old callback is freed
// the moment SetCallback or RemoveCallback returns, as the easy-install page does with the
// setup page's. AddressSanitizer reads a report that outlives its callback.
#include "devfinder/DevFinder.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Reports from a thread of its own as fast as it can.
class ReportingSearcher : public IDeviceInfo
{
public:
    ~ReportingSearcher() override { StopDiscovery(); }
    QDeviceInfo *GetDeviceInfo(_CONNECTION_INFO_T *, unsigned long long, _RT_DEVICEINFO &) override { return nullptr; }
    bool StartDiscovery(bool, QString, QString, unsigned int) override
    {
        m_stop = false;
        m_worker = std::thread([this] {
            while (!m_stop) {
                _DEVICE_INFO_T record;
                Report(&record);
            }
        });
        return true;
    }
    bool StopDiscovery() override
    {
        m_stop = true;
        if (m_worker.joinable())
            m_worker.join();
        return true;
    }
    bool RequestMaintenance(unsigned short, _CONNECTION_INFO_T *) override { return false; }
    bool RequestAssignIp(_CONNECTION_INFO_T *, QString, QString, QString) override { return false; }
    void run() override { }
};

// Spends a while inside each report and writes its own memory on the way out.
class SlowCallback : public IDeviceInfoCallback
{
public:
    void onDeviceInfo(unsigned char, QDeviceInfo *info) override { delete info; }
    void onDiscovery(_DEVICE_INFO_T *) override
    {
        ++inside;
        for (int spin = 0; spin < 50; ++spin)
            std::this_thread::yield();
        for (int &cell : cells)
            ++cell;
        ++calls;
        --inside;
    }
    int cells[64] = {};
    std::atomic<int> calls {0};
    std::atomic<int> inside {0};
};

} // namespace

class tst_CallbackSwap : public QObject
{
    Q_OBJECT
private slots:
    void replacedCallbackIsFreeOnReturn_data();
    void replacedCallbackIsFreeOnReturn();
};

void tst_CallbackSwap::replacedCallbackIsFreeOnReturn_data()
{
    QTest::addColumn<bool>("removeAfterSwap");
    QTest::newRow("SetCallback") << false;
    QTest::newRow("RemoveCallback of a replaced callback") << true;
}

// Each round installs a fresh callback over a running one and frees the old at once: nothing
// may still run inside it.
void tst_CallbackSwap::replacedCallbackIsFreeOnReturn()
{
    QFETCH(bool, removeAfterSwap);
    ReportingSearcher searcher;
    auto current = std::make_unique<SlowCallback>();
    searcher.SetCallback(current.get());
    searcher.StartDiscovery(false, QString(), QString(), 0);
    for (int round = 0; round < 300; ++round) {
        while (current->calls < 1)
            std::this_thread::yield();
        auto next = std::make_unique<SlowCallback>();
        searcher.SetCallback(next.get());
        // The page that set `current` withdraws it after another took its place.
        if (removeAfterSwap)
            searcher.RemoveCallback(current.get());
        QCOMPARE(current->inside.load(), 0);
        current = std::move(next);
    }
    searcher.RemoveCallback(nullptr);
    searcher.StopDiscovery();
}

QTEST_GUILESS_MAIN(tst_CallbackSwap)
#include "tst_callbackswap.moc"
