#pragma once

// The parts of the skinned combo box: an entry record, a colour set, the closed face, one row of the
// open list and the pop-up list holding the rows. Records belong to whoever made them: the face,
// the list and the rows keep plain pointers and never free them. Rows belong to the list: a row taken
// out or replaced is deleted later, its record is not.
#include "Widgets/PixmapWidget.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QReadWriteLock>
#include <QVariant>

class QScrollArea;
class QScrollBar;
class QVBoxLayout;

enum DropListItemStyle {
    DropListItem_Text = 0,
    DropListItem_CheckText = 1,
    DropListItem_Color = 2,
    DropListItem_Icon = 3,
    DropListItem_Stroke = 4,
    DropListItem_Separator = 5,
};

enum eOrviaComboState {
    eComboState_Normal = 0,
    eComboState_Hover = 1,
    eComboState_Pressed = 2,
    eComboState_Selected = 3,
    eComboState_Disabled = 4,
};

struct PaletteData
{
    QFont *font = nullptr; // not owned; must outlive the widgets given it
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor textColors[5];
    QColor bgColors[5];
    QColor borderColors[5];
};

struct QOrviaDroplistItemData
{
    explicit QOrviaDroplistItemData(int style)
        : style(style)
    { }
    int style;
    QString text = QStringLiteral("TEXT");
    QPixmap icon;
    QPixmap *checkImage = nullptr;
    QPixmap *secondImage = nullptr;
    QColor color = QColor(0, 0, 0, 255);
    int lineStyle = Qt::SolidLine;
    bool reserved = false;
    bool checked = false;
    bool all = false;
    qint64 key = 0;
    QVariant data;
};

class QOrviaCommonWidget : public UI::PixmapWidget
{
    Q_OBJECT
public:
    QOrviaCommonWidget(PaletteData palette, QOrviaDroplistItemData *record);

    virtual void setFont(QFont *font);
    virtual QFont *font();
    virtual void setTextColor(QColor color);
    virtual void setTextColor(eOrviaComboState state, QColor color);
    virtual QColor textColor();
    virtual QColor textColor(eOrviaComboState state);
    virtual QString text();
    virtual int usableTextWidth();

    eOrviaComboState comboState();
    void setComboState(eOrviaComboState state);
    QOrviaDroplistItemData *record();
    void setRecord(QOrviaDroplistItemData *record);
    QMargins margins();
    int spacing();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The pressed flag of the pixmap widget, which picks the background and border colours.
    void setPressedLook(bool on);
    void setLayoutValues(QMargins margins, int spacing);
    void drawText(QPainter &painter, const QString &text, qreal left, int elideWidth, int flags);
    void drawStroke(QPainter &painter, int lineStyle, const QString &text, int length, int elideWidth);

    // Recursive: a paint holds it for reading while it calls the getters, which lock again.
    mutable QReadWriteLock m_lock {QReadWriteLock::Recursive};
    eOrviaComboState m_comboState = eComboState_Normal;
    QFont *m_font;
    int m_alignment;
    QColor m_textColors[5];
    QColor m_bgColors[5];
    QColor m_borderColors[5];
    QOrviaDroplistItemData *m_record;
    QMargins m_margins {12, 0, 12, 0};
    int m_spacing = 8;
};

class QOrviaDropdown : public QOrviaCommonWidget
{
    Q_OBJECT
public:
    explicit QOrviaDropdown(PaletteData palette);
    void setOpenClosePm(QPixmap *closed, QPixmap *open);
    void setSummaryText(const QString &text);
    QString summaryText();
    int usableTextWidth() override;
    QColor ColorboxColor(QColor);
    QColor lineColor();
    int lineDashes();
    // The face looks pressed while its list is open.
    void setOpenLook(bool open);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap *m_arrows[5] = {};
    QString m_summary;
};

class QOrviaDroplistItem : public QOrviaCommonWidget
{
    Q_OBJECT
public:
    QOrviaDroplistItem(PaletteData palette, QOrviaDroplistItemData *record);
    int usableTextWidth() override;
    // The current entry is marked by the pixmap widget's focus look.
    void setCurrentLook(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class QOrviaDroplist : public QDialog
{
    Q_OBJECT
public:
    QOrviaDroplist(PaletteData palette, QWidget *parent);

    void setVerticalScrollBar(QScrollBar *bar);
    qint64 insertitem(QOrviaDroplistItem *row);
    qint64 insertitem(int index, QOrviaDroplistItem *row);
    qint64 updateitem(int index, QOrviaDroplistItem *row);
    void removeitemAll();
    QOrviaDroplistItemData *itemData(quint64 key) const;
    QOrviaDroplistItem *item(quint64 key) const;
    const QList<QOrviaDroplistItem *> &rows() const { return m_rows; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    bool isMouseInside() const { return m_mouseInside; }

signals:
    void signalWindowDeactivate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *) override { }
    void mouseReleaseEvent(QMouseEvent *) override { }
    void mouseMoveEvent(QMouseEvent *) override { }
    void paintEvent(QPaintEvent *event) override;

private:
    void sizeRow(QOrviaDroplistItem *row);
    void relayout();

    PaletteData m_palette;
    QList<QOrviaDroplistItem *> m_rows;
    QScrollArea *m_scrollArea = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
    bool m_mouseInside = false;
};
