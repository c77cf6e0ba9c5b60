#include "SidePanelViews.h"

namespace UI {

// ---- The views that hold nothing yet ------------------------------------------------------------

PxDECTreeView::PxDECTreeView(QWidget *parent, VxContainer *container)
    : PxConnectableTreeView(parent, container)
{
    setObjectName(QStringLiteral("PxDECTreeView"));
}

} // namespace UI
