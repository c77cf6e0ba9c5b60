#pragma once

// The cell painters of the setup tables. The base paints the row background (normal, highlighted by
// role 262, selected) and a line under every cell, and the text with an optional 18 x 18 icon unless
// a derived painter draws the content. The check-box table's painter draws column 0 as a check box
// (role 257: 2 checked) or as plain text, and turns a release on a drawn box into a new mark.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QStyledItemDelegate>

class QTableView;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCmnSetupTableStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    QCmnSetupTableStyledItemDelegate(QAbstractItemView *view, bool derivedText, VxContainer *container);

    void SetBackgroundColors(QColor normal, QColor highlighted, QColor selected, QColor fourth);
    void SetFontEx(QFont *font, QColor *text1, QColor *text2, QColor *text3, QColor *text4);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    QAbstractItemView *m_pView;
    bool m_bDerivedText;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    double m_opacity = 1.0;
    QColor m_bgNormal;
    QColor m_bgHighlighted;
    QColor m_bgSelected;
    QColor m_bgFourth;
    QColor m_text1;
    QColor m_text2;
    QColor m_text3;
    QColor m_text4;
    QFont m_font;
    QPen m_linePen;
};

class QCmnSetupTblItemDelegate : public QCmnSetupTableStyledItemDelegate
{
    Q_OBJECT
public:
    QCmnSetupTblItemDelegate(QTableView *table, VxContainer *container);

    void setShowCheckBox(bool show) { m_bShowCheckBox = show; }
    bool showCheckBox() const { return m_bShowCheckBox; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    // The row is the view's (the proxy's) row; bCheck the new mark.
    void signalCheckClicked(int selectRow, bool bCheck);

private:
    QTableView *m_pTable;
    bool m_bShowCheckBox = false;
};
