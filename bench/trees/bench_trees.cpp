// The device tree against a plain item model: filling the tree for 1,000 recorders with 16,000
// channels against appending the same rows to a QStandardItemModel (target: at most twice the
// time), and a status pass (slotUpdate() on every row) against setting the same icons directly
// (target: at most three times). Runs offscreen over a hub on a temporary folder.
#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Trees/DeviceTreeView.h"
#include "Trees/TreeItem.h"
#include "skin/SkinEntry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLibrary>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

constexpr int kRecorders = 1000;
constexpr int kChannels = 16;

GUI_SKIN::CSkinEntry *loadSkin()
{
    static QLibrary library(QStringLiteral("libRezeziveD2.so"));
    if (!library.isLoaded() && !library.load())
        return nullptr;
    const auto initialize = reinterpret_cast<SkinInitializeFunction>(library.resolve("SKIN_Initialize"));
    GUI_SKIN::CSkinEntry *skin = initialize ? initialize() : nullptr;
    if (skin && !skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR(0), GUI_SKIN::CSkinEntry::THEME_FONT(0)))
        return nullptr;
    return skin;
}

bool fillHub()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    hub->SetSkinLibrary(loadSkin());
    if (!hub->init())
        return false;
    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    for (int r = 0; r < kRecorders; ++r) {
        TySpDeviceInfo recorder(new DEVICE_INFO);
        recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
        recorder->SetDeviceName(QStringLiteral("Recorder %1").arg(r));
        for (int c = 0; c < kChannels; ++c) {
            TySpDeviceInfo channel(new DEVICE_INFO);
            channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
            channel->SetDeviceName(QStringLiteral("Recorder %1 ch%2").arg(r).arg(c + 1));
            channel->SetDeviceChannel(c);
            channel->SetDeviceStatus(TREE_CAMERA_CONNECTED);
            recorder->childDevices.append(channel);
        }
        recorder->SetDeviceStatus(TREE_CAMERA_CONNECTED);
        if (!hub->CreateDevice(recorder, false, false))
            return false;
    }
    return true;
}

UI::PxDeviceTreeView &tree()
{
    static UI::PxDeviceTreeView view(nullptr, nullptr, false);
    return view;
}

void BM_LoadModelData(benchmark::State &state)
{
    for (auto _ : state)
        tree().loadModelData();
    state.counters["rows"] = tree().GetModel()->rowCount();
}

// The same data a tree row holds: text, icon, kind, record, alignment and state.
QStandardItem *plainItem(const TySpDeviceInfo &device, int kind, const QIcon &icon)
{
    auto *item = new QStandardItem(icon, device->GetDeviceName(true));
    item->setEditable(false);
    item->setDropEnabled(false);
    item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setData(kind, UI::kTreeKindRole);
    item->setData(QVariant::fromValue(device), UI::kTreeRecordRole);
    item->setEnabled(true);
    return item;
}

QIcon skinIcon(int id)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    GUI_SKIN::IconImages *images = skin ? skin->get_icon_image(static_cast<unsigned short>(id)) : nullptr;
    return images && images->icon ? *images->icon : QIcon();
}

void BM_PlainAppend(benchmark::State &state)
{
    const QList<TySpDeviceInfo> devices = QGlobalConfig::GetInstance()->GetAllDevice(false);
    const QIcon recorder = skinIcon(UI::TREE_ICON_NVR);
    const QIcon camera = skinIcon(UI::TREE_ICON_CAMERA);
    QStandardItemModel model;
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const TySpDeviceInfo &device : devices) {
            if (IsNvrCamera(device->GetDeviceType()))
                continue;
            QStandardItem *item = plainItem(device, UI::TREE_DATA_DEVICE, recorder);
            for (const TySpDeviceInfo &child : device->childDevices)
                item->appendRow(plainItem(child, UI::TREE_DATA_CHANNEL, camera));
            model.appendRow(item);
        }
    }
    state.counters["rows"] = model.rowCount();
}

template<typename Fn>
void eachRow(QStandardItemModel *model, Fn fn)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        QStandardItem *item = model->item(r);
        fn(item);
        for (int c = 0; c < item->rowCount(); ++c)
            fn(item->child(c));
    }
}

void BM_StatusPass(benchmark::State &state)
{
    tree().loadModelData();
    for (auto _ : state)
        eachRow(tree().GetModel(), [](QStandardItem *item) { static_cast<UI::QPxStandardItem *>(item)->slotUpdate(); });
}

void BM_SetIconsDirectly(benchmark::State &state)
{
    tree().loadModelData();
    const QIcon recorder = skinIcon(UI::TREE_ICON_NVR);
    const QIcon camera = skinIcon(UI::TREE_ICON_CAMERA);
    bool flip = false;
    for (auto _ : state) {
        // Alternating sets, so every pass really changes the icons as a status change does.
        flip = !flip;
        eachRow(tree().GetModel(), [&](QStandardItem *item) {
            item->setIcon(item->parent() || !flip ? camera : recorder);
            item->setEnabled(flip);
        });
    }
}

} // namespace

BENCHMARK(BM_LoadModelData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetIconsDirectly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    if (!fillHub())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
