#pragma once

// The horizontal header of the setup trees: the table header's sibling with clickable sections that
// record a sort order (the views never sort), a settable reported height, a select-all check box
// in section 0 whose press goes no further, CheckAll from code, and no column menu.
#include "CmnHeaderBase.h"

class QCmnSetupTreeHeaderView : public QCmnHeaderBase
{
    Q_OBJECT
public:
    QCmnSetupTreeHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox);

    void setHeight(int height) { m_nHeight = height; }
    void CheckAll(bool bCheck);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

signals:
    void signalSelectAllCheckBox(bool bChecked);

public slots:
    void sortIndicatorChanged(int localIndex, Qt::SortOrder order);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The arrow block centred in rect; strict: the block must fit with room to spare.
    void drawSortArrow(QPainter &painter, const QRect &rect, int section, bool strict) const;

    int m_nHeight = 44;
};
