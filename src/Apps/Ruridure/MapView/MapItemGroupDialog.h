#pragma once

// "Set Group": the operator picks one of the current map's item groups (or makes one with
// "Group Add") and its colour. OK stores the colour and hands the group to the map view, which
// puts the selected items in it; a refused store puts the colour back and keeps the dialog open.
#include "EMap/MapRecords.h"
#include "MapDialogs.h"

#include <QColor>

class MapCommander;
namespace UI {

class SetMapItemGroupDialog : public MapDialogFrame
{
    Q_OBJECT
public:
    // The view passes itself as parent and shows the dialog without making it modal.
    SetMapItemGroupDialog(MapCommander *commander, QWidget *parent);

    QOrviaCombobox *groupCombo() const { return m_pGroupCombo; }
    QOrviaCombobox *colorCombo() const { return m_pColorCombo; }
    QOrviaButton *groupAddButton() const { return m_pGroupAddButton; }
    // The creation dialog "Group Add" opened last, or null.
    AddMapItemGroupDialog *addDialog() const { return m_pAddDialog; }

signals:
    void sigSetMapItemGroup(tySpMapItemGroup spMapItemGroup);

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();
    void sltClickedGroupAdd();
    void sltCreateMapItemGroup(QString sName, QColor clr);
    void sltcbGroupItemChange();
    void sltCreateMapItemGroupFromCommander(tySpMapItemGroup spMapItemGroup);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    // Both lists afresh: "None" and the current map's groups; the nine colours, "Red" selected.
    void fillLists();
    tySpMapItemGroup selectedGroup() const;

    MapCommander *m_pCommander; // not owned; outlives the dialog (both belong to one map window)
    QOrviaCombobox *m_pGroupCombo = nullptr;
    QOrviaCombobox *m_pColorCombo = nullptr;
    QOrviaButton *m_pGroupAddButton = nullptr;
    AddMapItemGroupDialog *m_pAddDialog = nullptr;
};

} // namespace UI
