#include "DisplaySurface.h"

#include "Config/GlobalConfig.h"
#include "Config/LogoInfo.h"
#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"
#include "Widgets/PageNavi.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QMargins>
#include <QWidget>

namespace REZEZIVED2 {

namespace {

struct TileTooltip
{
    int type;
    const char *text;
};

// Translated in the plain object context, as the display object's own texts are.
constexpr TileTooltip kTileTooltips[] = {
    // The bar's close, wiper and washer buttons show pictures alone, as the others do.
    {5, QT_TRANSLATE_NOOP("QObject", "Close")},
    {7, QT_TRANSLATE_NOOP("QObject", "Mic")},
    {8, QT_TRANSLATE_NOOP("QObject", "Audio")},
    {9, QT_TRANSLATE_NOOP("QObject", "Snapshot")},
    {10, QT_TRANSLATE_NOOP("QObject", "Instant Playback")},
    {11, QT_TRANSLATE_NOOP("QObject", "Wiper")},
    {12, QT_TRANSLATE_NOOP("QObject", "Washer")},
    {13, QT_TRANSLATE_NOOP("QObject", "Ptz")},
    {14, QT_TRANSLATE_NOOP("QObject", "Image Rotation")},
    {15, QT_TRANSLATE_NOOP("QObject", "Close Sequence Mode")},
    {16, QT_TRANSLATE_NOOP("QObject", "Digital Zoom")},
    {17, QT_TRANSLATE_NOOP("QObject", "Emergency Record")},
    {19, QT_TRANSLATE_NOOP("QObject", "Zoom In")},
    {20, QT_TRANSLATE_NOOP("QObject", "Zoom Out")},
    {21, QT_TRANSLATE_NOOP("QObject", "Iris Close")},
    {22, QT_TRANSLATE_NOOP("QObject", "Iris Open")},
    {23, QT_TRANSLATE_NOOP("QObject", "Focus Near")},
    {24, QT_TRANSLATE_NOOP("QObject", "Focus Far")},
    {25, QT_TRANSLATE_NOOP("QObject", "Smart Focus")},
    {26, QT_TRANSLATE_NOOP("QObject", "Auto Focus")},
    {27, QT_TRANSLATE_NOOP("QObject", "Manage")},
    {28, QT_TRANSLATE_NOOP("QObject", "Iris Close")},
    {29, QT_TRANSLATE_NOOP("QObject", "Iris Open")},
    {30, QT_TRANSLATE_NOOP("QObject", "Focus Near")},
    {31, QT_TRANSLATE_NOOP("QObject", "Focus Far")},
    {32, QT_TRANSLATE_NOOP("QObject", "Zoom In")},
    {33, QT_TRANSLATE_NOOP("QObject", "Zoom out")},
    {34, QT_TRANSLATE_NOOP("QObject", "Ptz")},
    {37, QT_TRANSLATE_NOOP("QObject", "Fast Backward Play")},
    {38, QT_TRANSLATE_NOOP("QObject", "Step Backward")},
    {39, QT_TRANSLATE_NOOP("QObject", "Play/Pause")},
    {40, QT_TRANSLATE_NOOP("QObject", "Step Forward")},
    {41, QT_TRANSLATE_NOOP("QObject", "Fast Forward Play")},
    {42, QT_TRANSLATE_NOOP("QObject", "Move Time")},
    {43, QT_TRANSLATE_NOOP("QObject", "Snapshot")},
    {44, QT_TRANSLATE_NOOP("QObject", "Export")},
};

} // namespace

void SetTileTooltips(CVistaro *display, int lastType)
{
    for (const TileTooltip &tooltip : kTileTooltips)
        if (tooltip.type <= lastType)
            display->SetTooltip(DisplayButtonType(tooltip.type), QObject::tr(tooltip.text));
}

CVistaroSurface *BuildDisplaySurface(CVistaro *display, int tiles, QWidget *area, const QMargins &margins,
                                     QWidget *&container, const QLoggingCategory &(*category)())
{
    // The surface lives in a plain widget, the display window container, and stays a widget:
    // a native child window (QWidget::createWindowContainer) would take X11 drops itself, past
    // the widgets' drag handling, so drops from the trees would never reach the tiles.
    auto *holder = new QHBoxLayout(area);
    holder->setSpacing(0);
    holder->setContentsMargins(margins);
    container = new QWidget(area);
    container->setObjectName(QStringLiteral("DisplayWindowContainer"));
    container->setAcceptDrops(true);
    holder->addWidget(container);
    auto *surfaceLayout = new QHBoxLayout(container);
    surfaceLayout->setSpacing(0);
    surfaceLayout->setContentsMargins(0, 0, 0, 0);

    QElapsedTimer clock;
    clock.start();
    // The base's first surface covered the whole panel; the panel's own lives in the container.
    display->Destroy();
    if (!display->Create(tiles, area->geometry(), true, container))
        qCWarning(category, "Display Library Create : Fail\n");
    qCDebug(category, "Create Display Lib %d", int(clock.elapsed()));
    auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
    if (surface)
        surfaceLayout->addWidget(surface);
    return surface;
}

void LoadDisplayLayouts(CVistaro *display, QGlobalConfig *config, GUI_SKIN::CSkinEntry *fallback, int viewLayout,
                        CLayoutItem &current, QOrviaPageNavi *pages)
{
    CCustomLayout layouts(config ? config->GetAllLayout() : QList<QSharedPointer<tagLayoutStruct>>());
    layouts.Initialize(); // the built-in layouts beside the stored ones
    display->SetCustomLayout(layouts);
    display->GetLayout(viewLayout, current);
    pages->SetViewLayout(int(current.m_nNumberOfView));

    GUI_SKIN::CSkinEntry *skin = config && config->GetSkinLibrary() ? config->GetSkinLibrary() : fallback;
    skin->load_display_lib_images(display);
    if (config && !config->GetLogoInfo()->background_image.isEmpty()) {
        QImage background(config->GetLogoInfo()->background_image);
        display->SetBgImage(background);
    }
    display->GetContext();
}

} // namespace REZEZIVED2
