#include "SidePanelViews.h"

namespace UI {

// ---- The view that holds nothing yet ------------------------------------------------------------

PxMapTreeView::PxMapTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container)
{
    setObjectName(QStringLiteral("PxMapTreeView"));
}

} // namespace UI
