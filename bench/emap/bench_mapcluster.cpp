// The map view's clustering pass against the scene's own collision look-up: one pass over 1,000
// camera items, 200 pairs of them overlapping, against 1,000 bare collidingItems() calls on the
// same scene (target: at most three times the time). Runs offscreen over a hub on a temporary
// folder; the items live in the hub only.
#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "EMap/MapItemDocument.h"
#include "EMap/MapRecords.h"
#include "MapView/MapCommander.h"
#include "MapView/MapGraphicsItems.h"
#include "MapView/MapGraphicsView.h"
#include "skin/SkinEntry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QLibrary>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 20; // 800 places, 60 px apart
// Must not exceed kColumns * kRows, because fill() compares the running place index with it. 800
// places plus 200 second items make the 1,000 items, and fill() expects exactly one cluster for
// each pair.
constexpr int kPairs = 200; // the first 200 places hold two items 10 px apart
constexpr double kStep = 60.0;

// Returns null when the library does not load, when the symbol is missing or when loadGui()
// refuses the theme. The library handle is static, so a second call would reuse the loaded
// library.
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

// A plain 2400 x 1200 picture (40 * 60 by 20 * 60), so that the grid of places fits it exactly.
// The format is named because a memory buffer has no file suffix to tell it from.
QByteArray picture()
{
    QImage image(int(kColumns * kStep), int(kRows * kStep), QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x30, 0x40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A camera, stored, and its item at `pos` of `map` (the sizes the tests use).
tySpMapItem cameraItem(const tySpMap &map, int n, QPointF pos)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    device->SetDeviceName(QStringLiteral("Camera %1").arg(n));
    // Address and MAC are derived from n so that no two cameras share one. Camera 999 gets 3 and
    // 250 as its last two address parts (999 / 250, 999 % 250 + 1), and 03:e7 as the end of its
    // MAC.
    device->SetAddress(QStringLiteral("10.0.%1.%2").arg(n / 250).arg(n % 250 + 1));
    device->SetMACAddress(QStringLiteral("00:11:22:33:%1:%2")
                              .arg(n / 256, 2, 16, QLatin1Char('0'))
                              .arg(n % 256, 2, 16, QLatin1Char('0')));
    // An empty pointer tells that the hub did not take the device; no item is built for it then.
    if (!QGlobalConfig::GetInstance()->CreateDevice(device, true, false))
        return tySpMapItem();
    using namespace MapItemDocument;
    QDomDocument document = Parse(DefaultCameraDocument(), CameraRoot());
    QDomElement position = GetDomElementByPath(document, QStringLiteral("cam/pos"));
    position.setAttribute(QStringLiteral("x"), Number(pos.x()));
    position.setAttribute(QStringLiteral("y"), Number(pos.y()));
    position.setAttribute(QStringLiteral("width"), Number(16.8));
    position.setAttribute(QStringLiteral("height"), Number(16.8));
    QDomElement rect = GetDomElementByPath(document, QStringLiteral("cam/bg/rect"));
    rect.setAttribute(QStringLiteral("width"), Number(25.2));
    rect.setAttribute(QStringLiteral("height"), Number(25.2));
    // Ties the item to its camera by the device's key, read after the hub has created the device.
    ReplaceText(GetDomElementByPath(document, QStringLiteral("cam/device")), device->GetUniqueKey());
    tySpMapItem item(new _st_map_item);
    item->_key = QStringLiteral("{item-%1}").arg(n);
    item->_map_key = map->_key;
    item->_type = 1;
    item->_name = QStringLiteral("Camera %1").arg(n);
    // Has to follow all the edits above: the item carries the text of the document, so a later
    // change to the DOM would not reach it.
    item->_ext_info = Serialise(document);
    return item;
}

// The view is given a pointer to the commander, so the commander is declared first and destroyed
// last. The item pointers are borrowed from the view and must not be used once it is reset.
struct Bench
{
    MapCommander commander;
    std::unique_ptr<MapGraphicsView> view;
    QList<QGraphicsItem *> items;
};

// Built on the first call, which fill() makes after main() has created the QApplication that the
// widgets need.
Bench &bench()
{
    static Bench b;
    return b;
}

bool fill()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    hub->SetSkinLibrary(loadSkin());
    if (!hub->init())
        return false;
    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    tySpMap map(new _st_map);
    map->_name = QStringLiteral("Plant");
    map->_filename = QStringLiteral("plant.png");
    map->_filedata = picture();
    if (!hub->UpsertMap(map, true))
        return false;
    int n = 0;
    for (int place = 0; place < kColumns * kRows; ++place) {
        // The centre of the place's cell: place 41 is column 1, row 1, hence (90, 90).
        const QPointF at(kStep / 2 + (place % kColumns) * kStep, kStep / 2 + (place / kColumns) * kStep);
        if (!hub->UpsertMapItem(cameraItem(map, n++, at), false))
            return false;
        // The second item of a pair takes the next number too. Places 0 to 199 use cameras 0 to
        // 399, and place 799 ends with camera 999.
        if (place < kPairs && !hub->UpsertMapItem(cameraItem(map, n++, at + QPointF(10, 5)), false))
            return false;
    }
    Bench &b = bench();
    b.view = std::make_unique<MapGraphicsView>(&b.commander);
    b.view->resize(int(kColumns * kStep) + 40, int(kRows * kStep) + 40); // the picture at its own size
    b.view->show();
    b.commander.assigned({map});
    for (const QString &key : map->_item_keys) {
        if (MapGraphicsBaseItem *item = b.view->itemOf(key))
            b.items << item;
    }
    // Both figures must match, 1,000 items and 200 clusters, or the timings would describe another
    // scene; main() then stops before any benchmark runs.
    const bool ready = b.items.size() == kColumns * kRows + kPairs && b.view->clusters().size() == kPairs;
    if (!ready)
        qWarning("%d items on the map of %d, %d clusters, key %s", int(b.items.size()), int(map->_item_keys.size()),
                 int(b.view->clusters().size()), qPrintable(map->_key));
    return ready;
}

void BM_ClusteringPass(benchmark::State &state)
{
    for (auto _ : state)
        bench().view->collide();
    // Read after the timed loop, so that it costs the measurement nothing; 200 shows that the
    // repeated passes still find the same pairs.
    state.counters["clusters"] = bench().view->clusters().size();
}

void BM_BareCollidingItems(benchmark::State &state)
{
    QGraphicsScene *scene = bench().view->scene();
    for (auto _ : state) {
        int found = 0;
        // One iteration is 1,000 look-ups, the counterpart of one clustering pass. The sum goes to
        // DoNotOptimize so that the calls have a used result.
        for (QGraphicsItem *item : qAsConst(bench().items))
            found += scene->collidingItems(item, Qt::IntersectsItemBoundingRect).size();
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(BM_ClusteringPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCollidingItems)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The platform and the two XDG folders must be set before QApplication and the hub read them;
    // otherwise a display would be needed and the user's own folders used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    if (!fill()) {
        qWarning("the map of 1,000 items could not be set up");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The Bench object is static and outlives main(), so the widget is destroyed here, while the
    // QApplication still exists.
    bench().view.reset();
    return 0;
}
