#pragma once

// The "Map" section: the map groups and maps the hub holds, nested as stored (a group's child
// groups, then its maps; a map's child maps), with the number of maps in the header. "Delete"
// removes a map or a group with everything in it; in edit mode an operator of permission level 0
// rearranges groups and maps by dragging them inside the tree, and the whole arrangement (orders,
// parents, memberships) is stored in one transaction. Rows are also dragged onto map views.
#include "SideContentView.h"

#include "EMap/MapRecords.h"

class QAction;
class QPxMenu;

namespace UI {

// What the tree asks of the map dialogs, which sit above the trees. Each call runs its dialog
// modally and answers the new record, not yet stored (null when the operator cancelled); the tree
// stores it. The program installs one; without it the tree offers no "Add" entries.
class IMapEditor
{
public:
    virtual ~IMapEditor() = default;
    // parent: the map group the new one goes under, or null.
    virtual tySpMapGroup addMapGroup(const tySpMapGroup &parent) = 0;
    // selected: the map selected in the tree, or null; groups in order, groupKey preselected.
    virtual tySpMap addMap(const tySpMap &selected, const QList<tySpMapGroup> &groups, const QString &groupKey) = 0;
};

class PxMapTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxMapTreeView(QWidget *parent, VxContainer *container);

    int getGroupCount() const { return m_pModel ? m_pModel->GetCount() : 0; }
    int headerCount() const override { return getGroupCount(); }
    void reload() override { loadModelData(); }
    void loadModelData();
    PxMapTreeItemModel *GetModel() const { return m_pMapModel; }
    QPxTreeViewStyledItemDelegate *GetStyledDelegate() const { return m_pDelegate; }
    QPxMenu *contextMenu() const { return m_pMenu; }
    QAction *deleteAction() const { return m_pActDelete; }
    QAction *addMapGroupAction() const { return m_pActAddMapGroup; }
    QAction *addMapAction() const { return m_pActAddMap; }
    // The entries the menu offers on that row (null: the empty area); empty: no menu.
    QList<QAction *> menuActions(QStandardItem *item) const;

    // Whether the logged-in user may change maps (every right, or the map right).
    static bool userMayEditMaps();
    // Null takes the editor out. GUI thread, before the trees are made or between uses.
    static void SetMapEditor(IMapEditor *editor);
    static IMapEditor *mapEditor();

    // The row with that key (depth first, each row before its children), or null.
    QStandardItem *findItem(const QString &key) const;
    // The hub's current record behind a row, or null.
    static tySpMap getMap(const QStandardItem *item);
    static tySpMapGroup getMapGroup(const QStandardItem *item);

    // A move of rows of this tree to pos (view coordinates), in edit mode for a user of permission
    // level 0; true when it was taken (the arrangement is stored after signalReorderItems).
    bool dropRows(const QList<QStandardItem *> &items, const QPoint &pos);
    // Whether the rows may land at pos, and where: under parent at row.
    bool acceptsMove(const QList<QStandardItem *> &items, const QPoint &pos, QStandardItem **parent, int *row) const;

signals:
    void signalReorderItems();

public slots:
    void slotHeaderButtonClicked(const QString &name) override;
    void showContextMenu(QPoint point, QModelIndex index);
    void slotMapCountChange(int count);
    void slotChangeLoginStatus(bool login);
    void slotMaptreeUpdate();
    void sltActAddMapGroup();
    void sltActAddMap();
    void sltActDelete();
    void sltCreateMapGroup(tySpMapGroup group);
    void sltModifyMapGroup(tySpMapGroup group);
    void sltCreateMap(tySpMap map);
    void sltModifyMap(tySpMap map);
    void slotReorderItems();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The operator is told that a new map or group was not stored; the tree shows the hub again.
    void tellCreateRefused(const QString &text);
    void addMapGroup(QStandardItem *parent, const tySpMapGroup &group, QSet<QString> &placed);
    void addMap(QStandardItem *parent, const tySpMap &map, QSet<QString> &placed);
    void cvtItems(const QList<QStandardItem *> &items, QList<tySpMap> &maps, QList<tySpMapGroup> &groups) const;
    void getRecursiveChildGroup(const tySpMapGroup &group, QStringList &keys) const;
    void recursiveDecreaseCount(const tySpMapGroup &group);
    void reorder(QStandardItem *item, int &groupOrder, int &mapOrder);

    PxMapTreeItemModel *m_pMapModel = nullptr;
    QPxMenu *m_pMenu = nullptr;
    QPxMenu *m_pAddMenu = nullptr;
    QAction *m_pActAddMapGroup = nullptr;
    QAction *m_pActAddMap = nullptr;
    QAction *m_pActDelete = nullptr;
};

} // namespace UI
