#pragma once

// The "Favorite" section: the favourites the logged-in user may use in their stored order, a
// layout sequence with its steps under it. A whole-screen favourite ("All", and types this tree
// does not name) runs on double click or "Execution"; one favourite can be the startup default;
// favourites are deleted, and reordered by drag and drop in edit mode.
#include "SideContentView.h"

#include "Device/FavoriteStruct.h"

class QAction;
class QPxMenu;

namespace UI {

class PxFavoriteTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxFavoriteTreeView(QWidget *parent, VxContainer *container);

    int getFavoriteCount() const { return m_pModel ? m_pModel->GetCount() : 0; }
    int headerCount() const override { return getFavoriteCount(); }
    void reload() override { loadModelData(); }
    void loadModelData();
    PxFavoriteTreeItemModel *GetModel() const { return m_pFavoriteModel; }

    // The entries the row's menu offers (null: a separator); empty: no menu.
    QList<QAction *> menuActions(const QModelIndex &index) const;
    // A drop of rows of this tree's model at pos, in edit mode for a user of permission level 0:
    // one favourite moves (onto a row: just below it); the order is stored after the drop.
    bool dropFavorite(const QList<QStandardItem *> &items, const QPoint &pos);

    QAction *runAction() const { return m_pActRun; }
    QAction *defaultAction() const { return m_pActDefault; }
    QAction *deleteAction() const { return m_pActDelete; }

    // The hub's favourite behind a row (steps are not kept by the hub: their own record).
    static TySpFavoriteInfo rowFavorite(const QStandardItem *item, bool *isStep = nullptr);

signals:
    // Apply the whole favourite with this key to the main window.
    void signalApplyFavorite(const QString sFavoGuid);
    // A layout favourite or a sequence step, and a layout sequence, for the current display panel.
    void signalExecuteFavoriteLayout(TySpFavoriteInfo favourite);
    void signalExecuteFavoriteLayoutSeq(TySpFavoriteInfo favourite);
    void signalReorderItems();

public slots:
    void slotExpandIndex(const QModelIndex &index, bool expand);
    void showContextMenu(QPoint point, QModelIndex index);
    void slotFavoriteCountChange(int nFavoriteCount);
    void slotChangeLoginStatus(bool bLogin);
    void slotChangeConfig(int nFlag);
    void slotActRun();
    void slotActSetRunAsDefault();
    void slotActDelete();
    void slotReorderItems();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void addItem(QStandardItem *parent, const TySpFavoriteInfo &favorite, bool step);
    // Emits the run of a favourite (a sequence's step runs as a layout); false for none.
    bool runFavorite(const TySpFavoriteInfo &favorite, bool step);
    bool acceptsMove(const QList<QStandardItem *> &items, const QPoint &pos, QStandardItem **target,
                     DropPlace *place) const;
    // Writes each favourite's row; false at the first the database refuses.
    static bool storeFavorites(const QList<TySpFavoriteInfo> &favorites);

    PxFavoriteTreeItemModel *m_pFavoriteModel = nullptr;
    QPxMenu *m_pMenu = nullptr;
    QAction *m_pActRun = nullptr;
    QAction *m_pActDefault = nullptr;
    QAction *m_pActDelete = nullptr;
};

// A whole-screen favourite: "All" and every type the trees do not name.
bool isScreenFavorite(const QString &type);

} // namespace UI
