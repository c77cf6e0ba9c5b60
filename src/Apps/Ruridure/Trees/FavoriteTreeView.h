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

// What the tree asks of the favourite dialogs, which sit above the trees. Each call runs its
// dialog modally with the side panel the tree sits in; the tree shows the result. The program
// installs one; without it the tree offers neither "Add" nor the entries that change favourites.
class IFavoriteEditor
{
public:
    enum AddKind { AddOverAll, AddLayout, AddLayoutSequence };
    virtual ~IFavoriteEditor() = default;
    // The run-time key of the favourite added; empty when none was.
    virtual QString addFavorite(AddKind kind, QWidget *sidePanel) = 0;
    // The index of the step added to the sequence; -1 when none was.
    virtual int addSequenceStep(const TySpFavoriteInfo &sequence, QWidget *sidePanel) = 0;
    // A favourite, or a step (with its sequence), renamed, captured again or deleted; true when
    // the change was stored.
    virtual bool renameFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence, QWidget *sidePanel)
        = 0;
    virtual bool saveFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence, QWidget *sidePanel)
        = 0;
    virtual bool deleteStep(const TySpFavoriteInfo &step, const TySpFavoriteInfo &sequence, QWidget *sidePanel) = 0;
    // Whether a live panel is the current display of the side panel's main window.
    virtual bool hasLivePanel(QWidget *sidePanel) = 0;
};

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

    // Null takes the editor out. GUI thread, before the trees are made or between uses.
    static void SetFavoriteEditor(IFavoriteEditor *editor);
    static IFavoriteEditor *favoriteEditor();

    QAction *runAction() const { return m_pActRun; }
    QAction *renameAction() const { return m_pActRename; }
    QAction *saveAction() const { return m_pActModify; }
    QAction *addStepAction() const { return m_pActAddStep; }
    // The header's "Add" menu entries (null: a separator), by whether a live panel is current.
    QList<QAction *> addMenuActions() const;
    QAction *addOverAllAction() const { return m_pActAddOverAll; }
    QAction *addLayoutAction() const { return m_pActAddLayout; }
    QAction *addSequenceAction() const { return m_pActAddSequence; }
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
    void slotHeaderButtonClicked(const QString &name) override;
    void slotAddOverAllFavorite();
    void slotAddLayoutFavorite();
    void slotAddLayoutSeqFavorite();
    void slotAddLayoutSeqChild();
    void slotActRename();
    void slotActModify();
    // A favourite the dialogs added, by its run-time key; a step by its sequence's key and index.
    void slotCreateFavorite(const QString &sGuid);
    void slotCreateLayoutSeqChild(const QString &sGuid, int index);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void addItem(QStandardItem *parent, const TySpFavoriteInfo &favorite, bool step);
    // The row's text: a step shows its dwell time.
    static QString itemText(const TySpFavoriteInfo &favorite, bool step);
    bool editorReady() const;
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
    QAction *m_pActRename = nullptr;
    QAction *m_pActModify = nullptr;
    QAction *m_pActAddStep = nullptr;
    QPxMenu *m_pAddMenu = nullptr;
    QAction *m_pActAddOverAll = nullptr;
    QAction *m_pActAddLayout = nullptr;
    QAction *m_pActAddSequence = nullptr;
    QWidget *m_pSidePanel = nullptr; // the side panel the tree was made in; not owned
};

// A whole-screen favourite: "All" and every type the trees do not name.
bool isScreenFavorite(const QString &type);

} // namespace UI
