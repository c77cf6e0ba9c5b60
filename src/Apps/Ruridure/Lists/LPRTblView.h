#pragma once

// The hit list of the plate-recognition side panel: one card per passage; a double-click asks to
// play it. Its rows are in a common table model of its own, each hit in its cell (RecordRole).
#include "Database/VortaStruct.h"

#include <QIcon>
#include <QPen>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

class QCommonTblListModel;
namespace UI {
class QPxScrollBar;
}

// Paints a hit as a card: a picture box, "car number (gate name)", the time, and the passage
// kind's name in green (kinds 1 and 3), orange (2 and 4) or the text colour.
class LPRItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LPRItemDelegate(QAbstractItemView *view, bool unused);

    void SetBackgroundColors(QColor normal, QColor selected);
    void SetLineInfo(int width, QColor colour);
    void SetItemFont(QFont *font, QColor text, QColor entry, QColor exit);
    void SetOpacity(double opacity) { m_dOpacity = opacity; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    double m_dOpacity = 1.0;
    QPen m_linePen;
    QFont m_font;
    QColor m_textColor {170, 190, 206};
    QColor m_entryColor {16, 168, 40}; // kinds 1 and 3
    QColor m_exitColor {216, 88, 8}; // kinds 2 and 4
    QColor m_background;
    QColor m_selectedBackground;
    QPixmap m_pictureBox;
    QPixmap m_selectedPictureBox;
    QAbstractItemView *m_pView;
};

class LPRTblView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 72;

    explicit LPRTblView(QWidget *parent);

    void AddItem(_VortaExEnInfo hit);
    void RemoveAllItem();
    QVariant GetSelectItem(QModelIndex index) const;
    int rowCountOfHits() const;
    void SetBackgroundColor(QColor colour);
    void SetScrollImage();

signals:
    void sigLPRPlayStart(VortaExEnInfo vortaData);

protected:
    QSize minimumSizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    QCommonTblListModel *m_pModel = nullptr;
    int m_nRowHeight = kRowHeight;
    int m_nLastWidth = 0;
    QColor m_backgroundColor;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    QIcon m_playIcon;
};
