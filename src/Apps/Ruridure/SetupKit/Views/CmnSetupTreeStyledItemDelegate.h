#pragma once

// The base cell painter of the setup trees: row background (normal, marked by role 306, selected;
// column 0 filled from x = 0 over the indentation), an optional line under every cell, and the
// text with an optional 18 x 18 icon unless a derived painter draws the content.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QStyledItemDelegate>

class QTreeView;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCmnSetupTreeStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    QCmnSetupTreeStyledItemDelegate(QTreeView *view, bool customDraw, VxContainer *container, bool rowLines);

    void SetBackgroundColors(QColor normal, QColor marked, QColor selected);
    void SetFontEx(QFont *font, QColor *text1, QColor *text2, QColor *text3);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    QTreeView *m_pView;
    bool m_bCustomDraw;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    double m_opacity = 1.0;
    QColor m_bgNormal;
    QColor m_bgMarked;
    QColor m_bgSelected;
    QColor m_text1;
    QColor m_text2;
    QColor m_text3;
    QFont m_font;
    QPen m_gridPen;
    bool m_bRowLines;
};
