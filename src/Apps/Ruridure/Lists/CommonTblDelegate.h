#pragma once

// The base cell painter of the common tables: the cell's background by state and a grid line
// under it, with the fonts and colours the derived painters draw their texts with.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QStyledItemDelegate>

class QAbstractItemView;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCommonTblDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    QCommonTblDelegate(QAbstractItemView *pView, bool bTextOff, GUI_SKIN::CSkinEntry *pSkin);
    ~QCommonTblDelegate() override;

    // False without a skin or without its line style 1.
    bool initialize();
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void SetBackgroundColors(QColor c1, QColor c2, QColor c3, QColor c4);
    void SetFontEx(QFont *font, QColor *c1, QColor *c2, QColor *c3, QColor *c4);
    void SetFontExtention(QFont *font, QColor *c1, QColor *c2, QColor *c3, QColor *c4);
    void setOpacity(double opacity) { m_dOpacity = opacity; }

protected:
    QAbstractItemView *m_pView;
    bool m_bTextOff;
    GUI_SKIN::CSkinEntry *m_pSkin; // not owned
    double m_dOpacity = 1.0;
    QColor m_backgroundColor[4]; // ordinary, active (UserRole + 6), selected, unused
    QFont m_textFont;
    QColor m_textColor[4]; // the subclasses use 1 for ordinary and 3 for selected cells
    QFont m_extensionFont; // underlined, for link-like texts
    QColor m_extensionColor[4];
    QPen m_gridPen;
};
