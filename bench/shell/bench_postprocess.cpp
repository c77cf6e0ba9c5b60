#include "Shell/EventPostProcessor.h"
#include "Container/VxContainer.h"

#include "Config/GlobalConfig.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// postProcess of motion events spread over 1,000 devices, with 200 policies in the hub (each
// naming five source devices and running a PTZ, trigger, popup or sound action on two targets,
// nobody listening), and the event published to the hub and the device record. Reported as events
// per second; the empty post-processor gives the worker's own cost, and the ratio is what the
// policies add.

namespace {

constexpr int kDevices = 1000;
constexpr int kPolicies = 200;

class NoContainer : public VxContainer
{
public:
    int COMMAND(unsigned int, unsigned int, long long) override { return 0; }
};

class EmptyPostProcessor : public IDeviceEventPostProcessor
{
public:
    void postProcess(TySpDeviceInfo, QSharedPointer<KRS::_META_INFO_T>) override { }
};

struct Setup
{
    std::vector<QString> guids;
    NoContainer container;
    std::unique_ptr<CDeviceEventPostProcessor> processor;
    EmptyPostProcessor empty;
};

Setup &setup()
{
    static Setup *instance = [] {
        auto *s = new Setup;
        QGlobalConfig *hub = QGlobalConfig::GetInstance();
        QList<TySpDeviceInfo> devices;
        for (int i = 0; i < kDevices; ++i) {
            TySpDeviceInfo device(new DEVICE_INFO);
            device->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
            device->SetDeviceName(QStringLiteral("camera %1").arg(i));
            device->SetAddress(QStringLiteral("127.0.0.1"));
            hub->CreateDevice(device, false, false);
            devices << device;
            s->guids.push_back(device->GetGuid());
        }
        static const eEventOutType kActions[] = {EVENTOUT_PTZ, EVENTOUT_TRIGGER, EVENTOUT_POPUP, EVENTOUT_SOUND};
        for (int p = 0; p < kPolicies; ++p) {
            TySpEventPolicy policy(new tagEventPolicyStruct);
            policy->eventin_type = EVENTIN_MOTION;
            policy->eventout_type = kActions[p % 4];
            policy->eventout_values.insert(QStringLiteral("SOUND_PATH"), QStringLiteral("/none.wav"));
            for (int k = 0; k < 5; ++k)
                policy->eventin_devices << devices.at((p * 5 + k) % kDevices);
            policy->eventout_devices << devices.at(p % kDevices) << devices.at((p + 1) % kDevices);
            hub->CreateEventPolicy(policy, false);
        }
        hub->Set_LoginUser(QStringLiteral("bench"), false);
        hub->SetVxContainer(&s->container);
        s->processor.reset(new CDeviceEventPostProcessor(QDeviceEventManager::GetInstance()));
        return s;
    }();
    return *instance;
}

QSharedPointer<KRS::_META_INFO_T> MotionOf(const QString &guid)
{
    QSharedPointer<KRS::_META_INFO_T> event(new KRS::_META_INFO_T);
    event->nType = XDI_EVENT_MOTION;
    event->strGuid = guid;
    event->time = CurrentTimeB64();
    return event;
}

void run(benchmark::State &state, IDeviceEventPostProcessor *processor)
{
    Setup &s = setup();
    QDeviceEventManager *manager = QDeviceEventManager::GetInstance();
    manager->SetPostProcessor(processor);
    size_t next = 0;
    for (auto _ : state) {
        manager->postProcess(MotionOf(s.guids[next]));
        next = (next + 1) % s.guids.size();
    }
    manager->SetPostProcessor(nullptr);
    state.SetItemsProcessed(state.iterations());
}

void BM_PostProcessPolicies(benchmark::State &state)
{
    run(state, setup().processor.get());
}

void BM_PostProcessEmpty(benchmark::State &state)
{
    run(state, &setup().empty);
}

BENCHMARK(BM_PostProcessEmpty);
BENCHMARK(BM_PostProcessPolicies);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QDeviceEventManager::DestroyInstance();
    return 0;
}
