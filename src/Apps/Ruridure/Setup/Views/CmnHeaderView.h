#pragma once

// The horizontal header of a setup table: captions painted centred, an optional select-all check box
// in section 0, a sort arrow over the sorted middle section while the pointer is on it, and a
// right-click menu that hides and shows columns. The header records sort orders; it never sorts.
// Skinned once, at construction, from the container's skin; without skin line 1 it stays unskinned.
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QMap>
#include <QPen>
#include <QStringList>

class QMenu;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCmnHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    QCmnHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox);
    ~QCmnHeaderView() override;

    // The untranslated captions, one per column of the model given afterwards.
    void SetHeaderStringList(QStringList captions);
    void SetFontEx(QFont *font, QColor *caption, QColor *other);
    void SetBackgroundColors(QColor fill, QColor second, QColor third);
    void SetOpacity(double opacity);

    bool IsChecked() const { return m_bChecked; }
    int SortSection() const { return m_nSortSection; }
    int SortOrderOf(int section) const { return m_sortOrders.value(section, -1); }
    QMenu *ColumnMenu() const { return m_pColumnMenu; }
    // In viewport coordinates, as last painted.
    QRect CheckBoxArea() const { return m_checkBoxArea; }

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
    void changeEvent(QEvent *event) override;

private:
    QString translatedCaption(int section) const;

    QMenu *m_pColumnMenu;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    double m_opacity = 1.0;
    QColor m_fillColor;
    QColor m_secondBackground;
    QColor m_thirdBackground;
    QColor m_captionColor;
    QColor m_secondText;
    QColor m_thirdText;
    QPen m_separatorPen;
    QIcon m_sortIcon;
    QMap<int, int> m_sortOrders; // section -> 0 ascending, 1 descending, -1 none
    int m_nSortSection = -1;
    QStringList m_captions;
    bool m_bHasCheckBox;
    bool m_bChecked = false;
    QRect m_checkBoxArea; // where the box was last painted; a press before the first paint hits nothing
};
