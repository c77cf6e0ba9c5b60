#pragma once

// The horizontal header of the setup trees: the table header's sibling with clickable sections that
// record a sort order (the views never sort), a settable reported height, a select-all check box
// in section 0 whose press goes no further, CheckAll from code, and no column menu.
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QMap>
#include <QPen>
#include <QStringList>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCmnSetupTreeHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    QCmnSetupTreeHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox);

    void setHeight(int height) { m_nHeight = height; }
    void SetHeaderStringList(QStringList captions);
    void SetFontEx(QFont *font, QColor *caption, QColor *other);
    void SetBackgroundColors(QColor fill, QColor second, QColor third);
    void SetOpacity(double opacity);
    void CheckAll(bool bCheck);

    bool IsChecked() const { return m_bChecked; }
    int SortSection() const { return m_nSortSection; }
    int SortOrderOf(int section) const { return m_sortOrders.value(section, -1); }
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
    // The arrow block centred in rect; strict: the block must fit with room to spare.
    void drawSortArrow(QPainter &painter, const QRect &rect, int section, bool strict) const;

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
    QMap<int, int> m_sortOrders;
    int m_nSortSection = -1;
    QStringList m_captions;
    int m_nHeight = 44;
    bool m_bHasCheckBox;
    bool m_bChecked = false;
    QRect m_checkBoxArea;
};
