#pragma once

// How the map tree runs the map dialogs: each modally, with no parent, above other windows; the
// record the dialog made is handed back to the tree, which stores it.
#include "Trees/MapTreeView.h"

namespace UI {

class CMapDialogEditor : public IMapEditor
{
public:
    tySpMapGroup addMapGroup(const tySpMapGroup &parent) override;
    tySpMap addMap(const tySpMap &selected, const QList<tySpMapGroup> &groups, const QString &groupKey) override;
};

} // namespace UI
