// Loading the setup device tree: 1,000 recorders of 16 channels and 200 cameras of 3 stream profiles
// through insertItem (with its duplicate test and parent look-ups), against appending the same items
// (texts, flags, roles) to a plain QStandardItemModel. The GUID index keeps the duplicate test from making the load
// quadratic; the target is a ratio of at most 2.
#include "SetupKit/Views/SetupDeviceTreeImageItem.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupRoles.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

constexpr int Recorders = 1000;
constexpr int Channels = 16;
constexpr int Cameras = 200;
constexpr int Profiles = 3;

struct Records
{
    QList<TySpDeviceInfo> recorders;
    QList<TySpDeviceInfo> cameras;
    QList<_DEVICE_STREAM_INFO> profiles;
};

const Records &records()
{
    static const Records all = [] {
        Records r;
        int serial = 0;
        for (int i = 0; i < Recorders; ++i) {
            TySpDeviceInfo recorder(new DEVICE_INFO);
            recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
            recorder->SetDeviceName(QStringLiteral("Recorder %1").arg(i));
            recorder->SetGuid(QStringLiteral("{%1}").arg(++serial));
            for (int c = 0; c < Channels; ++c) {
                TySpDeviceInfo channel(new DEVICE_INFO);
                channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
                channel->SetDeviceChannel(c);
                channel->SetDeviceName(QStringLiteral("Channel %1").arg(c));
                channel->SetGuid(QStringLiteral("{%1}").arg(++serial));
                recorder->childDevices.append(channel);
            }
            r.recorders.append(recorder);
        }
        for (int i = 0; i < Cameras; ++i) {
            TySpDeviceInfo camera(new DEVICE_INFO);
            camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
            camera->SetDeviceName(QStringLiteral("Camera %1").arg(i));
            camera->SetGuid(QStringLiteral("{%1}").arg(++serial));
            r.cameras.append(camera);
        }
        for (int p = 0; p < Profiles; ++p) {
            _DEVICE_STREAM_INFO profile;
            profile.nStreamID = quint8(p);
            profile.nCodecID = 3;
            profile.strResolution = QStringLiteral("1920x1080");
            profile.nFps = 30;
            r.profiles.append(profile);
        }
        return r;
    }();
    return all;
}

void BM_SetupTreeInsert(benchmark::State &state)
{
    const Records &r = records();
    for (auto _ : state) {
        QSetupDeviceTreeListModel model(nullptr, 5, 0, QStringLiteral("All"), nullptr);
        for (const TySpDeviceInfo &recorder : r.recorders) {
            model.insertItem(recorder, 0);
            for (const TySpDeviceInfo &channel : recorder->childDevices)
                model.insertItem(recorder, channel);
        }
        for (const TySpDeviceInfo &camera : r.cameras) {
            model.insertItem(camera, 0);
            for (const _DEVICE_STREAM_INFO &profile : r.profiles)
                model.insertItem(camera, profile);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The same items insertItem makes (texts, alignment, flags and roles), built and appended directly.
QList<QStandardItem *> plainRow(const TySpDeviceInfo &device, const QString &first, const QString &caption, bool marked)
{
    const QVariant record = QVariant::fromValue(device);
    QList<QStandardItem *> row;
    for (const QString &text :
         {first, device->GetDeviceName(true), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}) {
        auto *item = new QStandardItem(text);
        item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        if (marked)
            item->setData(true, SetupRole::Marked);
        row.append(item);
    }
    row.first()->setData(record, SetupRole::Record);
    row.first()->setData(2, SetupRole::CheckState);
    row.first()->setData(QVariant::fromValue(QSetupDeviceTreeImageItem(nullptr, caption, 0)), SetupRole::ImageItem);
    row.first()->setData(0, SetupRole::DeviceState);
    row.first()->setData(true, SetupRole::DrawCheckBox);
    row.at(3)->setData(record, SetupRole::Record);
    return row;
}

void BM_PlainModelAppend(benchmark::State &state)
{
    const Records &r = records();
    for (auto _ : state) {
        QStandardItemModel model(0, 5);
        for (const TySpDeviceInfo &recorder : r.recorders) {
            const QList<QStandardItem *> top
                = plainRow(recorder, QStringLiteral("   -"), QStringLiteral("   -"), false);
            model.appendRow(top);
            for (const TySpDeviceInfo &channel : recorder->childDevices)
                top.first()->appendRow(plainRow(channel, channel->GetDeviceName(true),
                                                QStringLiteral("- CH #%1").arg(channel->GetDeviceChannel() + 1), true));
        }
        for (const TySpDeviceInfo &camera : r.cameras) {
            const QList<QStandardItem *> top = plainRow(camera, QStringLiteral("   -"), QStringLiteral("   -"), false);
            model.appendRow(top);
            for (const _DEVICE_STREAM_INFO &profile : r.profiles) {
                QList<QStandardItem *> row = plainRow(camera, QString(), QStringLiteral("Ch #0 - Strm #1"), true);
                row.at(3)->setData(QVariant::fromValue(profile), SetupRole::Record);
                top.first()->appendRow(row);
            }
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

} // namespace

BENCHMARK(BM_SetupTreeInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainModelAppend)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
