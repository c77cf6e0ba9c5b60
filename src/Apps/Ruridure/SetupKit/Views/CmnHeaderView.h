#pragma once

// The horizontal header of a setup table: captions painted centred, an optional select-all check box
// in section 0, a sort arrow over the sorted middle section while the pointer is on it, and a
// right-click menu that hides and shows columns. The header records sort orders; it never sorts.
// Skinned once, at construction, from the container's skin; without skin line 1 it stays unskinned.
#include "CmnHeaderBase.h"

class QMenu;

class QCmnHeaderView : public QCmnHeaderBase
{
    Q_OBJECT
public:
    QCmnHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox);
    ~QCmnHeaderView() override;

    QMenu *ColumnMenu() const { return m_pColumnMenu; }
    // For a table whose rows were replaced: the box shows the new state without touching any row.
    void SetChecked(bool bChecked);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

signals:
    void signalSelectAllCheckBox(bool bChecked);

public slots:
    void sortIndicatorChanged(int localIndex, Qt::SortOrder order);

protected:
    // `context`: the translation context of the captions, a derived header's own name.
    QCmnHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox, const char *context);

    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_pColumnMenu;
};
