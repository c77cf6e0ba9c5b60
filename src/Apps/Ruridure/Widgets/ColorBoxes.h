#pragma once

// A check box and a combo box drawn by a flat style of their own, with state colours kept in the
// palette. The combo box's list opens over the box itself when it holds more entries than it
// shows at once, and an optional add-more image inside the face reports presses instead of
// opening the list.
#include <QCheckBox>
#include <QComboBox>
#include <QItemDelegate>

class QFlatStyle;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QStandardItem;

namespace UI {

class QPxScrollBar;

class QColorCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    QColorCheckBox(QWidget *parent, VxContainer *container);

    void setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetTextColor(const QColor &color);
    QColor GetTextColor() const { return m_textColor; }
    void SetOpacity(double opacity);
    void setDrawOpacity(double opacity);
    QSize GetSize() const { return m_size; }
    void SetSize(QSize size);
    QFlatStyle *flatStyle() const { return m_pStyle; }

public slots:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QColor m_bgColors[5];
    QColor m_textColors[5];
    QPalette m_palette;
    QColor m_textColor = Qt::red;
    double m_dOpacity = 1.0;
    QPoint m_pos;
    QSize m_size = QSize(16, 16);
    QFlatStyle *m_pStyle = nullptr; // child of the box
};

class QColorComboBox;

class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    ComboBoxDelegate(QColorComboBox *combo, QFlatStyle *style);

    void setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setBgColor(QColor color) { m_bgColor = color; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColorComboBox *m_pCombo;
    QColor m_textColors[5];
    QFlatStyle *m_pStyle;
    QColor m_bgColor;
};

class QColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    QColorComboBox(QWidget *parent, VxContainer *container);
    ~QColorComboBox() override;

    void setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled,
                             QColor listBackground);
    void setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setDrawLine(bool draw) { m_bDrawLine = draw; }
    void setForceSelected(bool selected) { m_bForceSelected = selected; }
    void setDrawAddMoreButton(bool draw) { m_bAddMore = draw; }
    void SetOpacity(double opacity);
    void setDrawOpacity(double opacity);
    QSize GetSize() const { return m_size; }
    void SetSize(QSize size);
    void showPopup() override;
    QRect addMoreRect() const { return m_addMoreRect; }
    QFlatStyle *flatStyle() const { return m_pStyle; }

    // The table cell the box sits in, for its user to find the cell again; the box never reads it.
    QStandardItem *m_pOwnerItem = nullptr;

public slots:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

signals:
    void signalClickedAddMoreBtn(UI::QColorComboBox *self);
    void signalComboClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_bgColors[5];
    QColor m_textColors[5];
    double m_dOpacity = 1.0;
    QPoint m_pos;
    QSize m_size = QSize(0, 0);
    QPen *m_pOutlinePen = nullptr;
    bool m_bDrawLine = true;
    QPxScrollBar *m_pScrollBar = nullptr;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin;
    ComboBoxDelegate *m_pDelegate = nullptr;
    bool m_bForceSelected = false;
    bool m_bAddMore = false;
    QRect m_addMoreRect;
    QFlatStyle *m_pStyle = nullptr; // child of the box
};

} // namespace UI
