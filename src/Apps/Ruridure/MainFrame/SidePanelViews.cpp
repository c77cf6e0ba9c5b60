#include "SidePanelViews.h"


namespace UI {

// ---- The views that hold nothing yet ------------------------------------------------------------

PxMapTreeView::PxMapTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container)
{
    setObjectName(QStringLiteral("PxMapTreeView"));
}

PxDECTreeView::PxDECTreeView(QWidget *parent, VxContainer *container)
    : PxConnectableTreeView(parent, container)
{
    setObjectName(QStringLiteral("PxDECTreeView"));
}

} // namespace UI
