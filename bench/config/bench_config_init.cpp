// Start-up load of the configuration hub on a populated work folder: 1,000 recorders with two
// channels each, 100 device groups and 50 users, stored once in a temporary XDG_DATA_HOME.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times how long a QGlobalConfig takes to come up on data that is already stored. main() points
// the data folder at a temporary directory, Populate() writes the records through one hub and lets
// it go, and BM_InitLoad builds a new hub in each iteration. The environment has to be set before
// Populate() runs, and the directory has to outlive the last hub.
QTemporaryDir *g_root = nullptr;

// The order of the create calls matters: channels and groups read GetDeviceIndex() from the same
// recorder objects that CreateDevice() was given, and users read nIndex from the groups after
// CreateDeviceGroup().
void Populate()
{
    QGlobalConfig hub;
    hub.init();
    QList<TySpDeviceInfo> recorders;
    for (int i = 0; i < 1000; ++i) {
        TySpDeviceInfo recorder(new DEVICE_INFO);
        recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
        recorder->SetDeviceName(QStringLiteral("recorder %1").arg(i));
        // The last octet stays within 1 to 250: recorder 249 ends in 0.250, recorder 250 in 1.1
        // and recorder 999 in 3.250.
        recorder->SetAddress(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1));
        recorder->SetLoginPassword(QStringLiteral("pw%1").arg(i));
        recorders << recorder;
    }
    hub.CreateDevice(recorders, true, false);
    QList<TySpDeviceInfo> channels;
    for (const TySpDeviceInfo &recorder : qAsConst(recorders)) {
        for (int ch = 1; ch <= 2; ++ch) {
            TySpDeviceInfo channel(new DEVICE_INFO);
            channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
            channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
            channel->SetDeviceChannel(ch);
            channels << channel;
        }
    }
    hub.CreateDevice(channels, true, false);
    QList<TySpDeviceGroupInfo> groups;
    for (int g = 0; g < 100; ++g) {
        TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
        group->strName = QStringLiteral("group %1").arg(g);
        QStringList members;
        // Group g takes recorders g * 10 to g * 10 + 9, so group 99 ends at 999, the last in the
        // list; more groups would index past it.
        for (int k = 0; k < 10; ++k)
            members << QString::number(recorders[g * 10 + k]->GetDeviceIndex());
        group->strDeviceList = members.join(QLatin1Char(','));
        groups << group;
    }
    hub.CreateDeviceGroup(groups, true);
    QList<TySpUserInfo> users;
    for (int u = 0; u < 50; ++u) {
        TySpUserInfo user(new _PX_USER_INFO);
        user->id = QStringLiteral("user%1").arg(u);
        user->password = QStringLiteral("pw");
        QStringList allowed;
        // User 49 ends at recorder 999, so the modulo wraps only if users are added.
        for (int k = 0; k < 20; ++k)
            allowed << QString::number(recorders[(u * 20 + k) % 1000]->GetDeviceIndex());
        user->allow_device = allowed.join(QLatin1Char(','));
        // Needs at least as many groups as users.
        user->allow_device_group = QString::number(groups[u]->nIndex);
        users << user;
    }
    hub.CreateUser(users, true);
}

void BM_InitLoad(benchmark::State &state)
{
    // The hub's destruction at the end of each pass is timed along with its load.
    for (auto _ : state) {
        QGlobalConfig hub;
        hub.init();
        hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
        benchmark::DoNotOptimize(hub.GetAllDevice(true).size());
    }
    // A further hub, outside the timed loop, supplies the counters, which show how much data the
    // load really found.
    QGlobalConfig hub;
    hub.init();
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    state.counters["devices"] = hub.GetAllDevice(true).size();
    state.counters["groups"] = hub.GetAllDeviceGroup(true).size();
    state.counters["users"] = hub.GetAllUser(true).size();
}
BENCHMARK(BM_InitLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureBench"));
    QCoreApplication::setApplicationName(QStringLiteral("hub"));
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QTemporaryDir root;
    g_root = &root;
    qputenv("XDG_DATA_HOME", root.path().toLocal8Bit());
    Populate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Comes before root goes out of scope, because its destructor deletes the folder.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    return 0;
}
