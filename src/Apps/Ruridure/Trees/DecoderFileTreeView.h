#pragma once

// The folders and files of a decoder's storage, as its file-loading dialog lists them: one row per
// entry, a folder listed when the operator double-clicks it (the dialog's page answers
// sigSubSearch), and the chain of entries from the top down to the current row.
#include "SideContentView.h"

#include "Framework/XDIInterfaceTypes.h" // _XDI_PATH

#include <QList>

Q_DECLARE_METATYPE(_XDI_PATH)

namespace UI {

class PxDECFileTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    explicit PxDECFileTreeView(QWidget *parent);

    // The row of an entry, appended under parent (the model's invisible root for the top level).
    void addItem(QStandardItem *parent, const _XDI_PATH &path);
    void clear();
    void removeChilds(QStandardItem *item);
    // Asks for a folder's content: emits the chain from its top-level folder down to it.
    void reloadPath(QStandardItem *item);
    // The entries from the top-level folder down to the current row; empty when none is usable.
    QList<_XDI_PATH> getCurrentPathItem() const;
    PxDECFileTreeItemModel *GetModel() const { return static_cast<PxDECFileTreeItemModel *>(m_pModel); }
    QPxTreeViewStyledItemDelegate *GetStyledDelegate() const { return m_pDelegate; }

signals:
    void sigSubSearch(QList<QStandardItem *> lstParent);

public slots:
    // No menu, and expanding lists nothing: a folder gets content by a double click only.
    void showContextMenu(QPoint, QModelIndex) { }
    void sltExpanded(QModelIndex) { }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void startDrag(Qt::DropActions) override { }
};

} // namespace UI
