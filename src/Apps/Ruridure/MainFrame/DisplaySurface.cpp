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
