#include "SidePanelViews.h"

#include "Config/GlobalConfig.h"
#include "ToolBoxHeader.h"
#include "Widgets/PxLabel.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QSet>

#include <functional>

Q_LOGGING_CATEGORY(lcSideViews, "ruridure.mainframe.sideviews", QtWarningMsg)

namespace UI {

// ---- The views that hold nothing yet ------------------------------------------------------------

PxMapTreeView::PxMapTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container)
{
    setObjectName(QStringLiteral("PxMapTreeView"));
}

PxEventListView::PxEventListView(QWidget *parent, VxContainer *container, bool, int)
    : PxSideContentView(parent, container)
{
    setObjectName(QStringLiteral("PxEventListView"));
}

PxDECTreeView::PxDECTreeView(QWidget *parent, VxContainer *container)
    : PxConnectableTreeView(parent, container)
{
    setObjectName(QStringLiteral("PxDECTreeView"));
}

} // namespace UI
