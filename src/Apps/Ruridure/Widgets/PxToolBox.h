#pragma once

// Folding sections in a vertical splitter: each section is a clickable header over a contents
// widget. The height is shared among the unfolded sections; folded ones keep their header height,
// and when every section is folded a filler below takes the rest.
#include "Widgets/PixmapWidget.h"

#include <QBoxLayout>
#include <QList>
#include <QSplitter>

class QVBoxLayout;

namespace UI {

class QPxToolBoxSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit QPxToolBoxSplitter(QWidget *parent = nullptr);
    QPxToolBoxSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);
    void moveSplitterEx(int pos, int index);
};

class QPxToolBoxItem : public PixmapWidget
{
    Q_OBJECT
public:
    // The header must offer a clicked() signal.
    QPxToolBoxItem(QWidget *header, QWidget *contents, QWidget *parent);

    QSize sizeHint() const override;
    // Shows or hides the contents without a signal.
    void setContentsVisible(bool visible);
    // Whether the contents are shown within the section (whether or not the window is on screen).
    bool getContentsVisible() const;
    QWidget *header() const { return m_header; }
    QWidget *contents() const { return m_contents; }

signals:
    void signalToggleContents();

public slots:
    void slotHeaderClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void forward(QEvent *event);

    QWidget *m_header;
    QWidget *m_contents;
    QVBoxLayout *m_layout;
};

class QPxToolBox : public QWidget
{
    Q_OBJECT
public:
    explicit QPxToolBox(QWidget *parent = nullptr);

    void addToolBoxItem(QPxToolBoxItem *item);
    // Takes the section out (parent cleared); the caller owns it then.
    void removeTollBoxItem(QPxToolBoxItem *item);
    void setToolBoxDirection(QBoxLayout::Direction direction);
    int getVisibleItemCount() const;
    void adjustSplitterChildWidgetSize(int visibleCount);
    void splitterHandleStatusChange(int index);
    bool isOverIndexAllInvisible(int index) const;

    // The splitter sizes for sections of the given size-hint heights and unfolded flags when
    // `free` pixels are left over: shared evenly among the unfolded ones, the remainder to the last.
    static QList<int> shareHeights(const QList<int> &hints, const QList<bool> &unfolded, int free);

    QPxToolBoxSplitter *splitter() const { return m_splitter; }
    QWidget *topWidget() const { return m_topWidget; }
    QWidget *bottomWidget() const { return m_bottomWidget; }

public slots:
    void slotItemContentsVisibleChanged();
    void slotSplitterMoved(int pos, int index);

private:
    QPxToolBoxItem *sectionAt(int index) const;

    QList<QPxToolBoxItem *> m_items;
    QVBoxLayout *m_mainLayout;
    QVBoxLayout *m_contentsLayout;
    QWidget *m_topWidget;
    QWidget *m_bottomWidget;
    QPxToolBoxSplitter *m_splitter;
};

} // namespace UI
