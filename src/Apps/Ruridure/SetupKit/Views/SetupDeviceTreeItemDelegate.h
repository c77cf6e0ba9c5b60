#pragma once

// The cell painter of the setup device tree. In the tree column: the check box (where the row asks for
// one), the branch arrow on rows with children, then the kind picture with its caption or the text;
// in text columns the elided text. A release on a drawn box flips the row's mark (in mode 2 carrying
// it from a recorder to its channels and back); a press on the arrow or a double click off the box
// opens or closes the row. Rows are 33 pixels high.
#include "CmnSetupTreeStyledItemDelegate.h"

#include <map>

class QSetupDeviceTreeListModel;

class QSetupDeviceTreeItemDelegate : public QCmnSetupTreeStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 33;

    QSetupDeviceTreeItemDelegate(QTreeView *view, VxContainer *container);

    void setColumeMapper(unsigned char mode);
    unsigned char getColumeToType(int column);
    void setCheckBox(bool show) { m_bCheckBox = show; }
    bool checkBox() const { return m_bCheckBox; }
    unsigned char mode() const { return m_nMode; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The box's indicator rectangle for a cell, as a release is tested against it.
    QRect checkBoxHitArea(const QStyleOptionViewItem &option) const;

signals:
    void signalCheckClicked(int selectRow, bool bCheck);

private:
    // Whether the cell shows a box: the flag is set, the column is the tree column, and the row
    // has children or asks for one.
    bool drawsCheckBox(const QModelIndex &index, unsigned char type) const;
    static QSetupDeviceTreeListModel *treeModel(QAbstractItemModel *model);
    void carryMark(QAbstractItemModel *model, const QModelIndex &index, int oldMark);

    std::map<unsigned char, unsigned char> m_columnTypes;
    bool m_bCheckBox = false;
    unsigned char m_nMode = 0;
};
