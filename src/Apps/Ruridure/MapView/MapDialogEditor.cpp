/*
 * Runs each dialog modally on the stack and catches the record it emits in a local through a
 * lambda, before exec() returns. A dialog closed without OK emits nothing, so the caller gets a
 * null pointer.
 */
#include "MapDialogEditor.h"

#include "MapDialogs.h"

namespace UI {

tySpMapGroup CMapDialogEditor::addMapGroup(const tySpMapGroup &parent)
{
    AddMapGroupDialog dialog(parent, nullptr);
    tySpMapGroup made;
    QObject::connect(&dialog, &AddMapGroupDialog::sigCreateMapGroup, &dialog,
                     [&made](tySpMapGroup group) { made = group; });
    dialog.exec();
    return made;
}

tySpMap CMapDialogEditor::addMap(const tySpMap &selected, const QList<tySpMapGroup> &groups, const QString &groupKey)
{
    AddMapDialog dialog(selected, nullptr);
    dialog.setMapGroupList(groups, groupKey);
    tySpMap made;
    QObject::connect(&dialog, &AddMapDialog::sigCreateMap, &dialog, [&made](tySpMap map) { made = map; });
    dialog.exec();
    return made;
}

} // namespace UI
