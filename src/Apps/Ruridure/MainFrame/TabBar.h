#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTabBar>
#include <QWidget>

class QHBoxLayout;
class QPixmap;
class VxContainer;

namespace REZEZIVED2 {

class DispPanel;

// The small translucent window that follows the mouse while a tab is dragged: its normal image
// says the tab would get a window of its own, its attach image (framed) that it would join the
// main panel under the cursor.
class DragWidget : public QWidget
{
    Q_OBJECT

public:
    enum : unsigned char { ModeNormal = 0, ModeAttach = 1 };

    explicit DragWidget(QWidget *parent);

    void setColors(QColor border);
    void SetOpacity(double opacity);
    void SetBorderInset(int inset) { m_nInset = inset; }
    void setPixmap(QPixmap *normal, QPixmap *attach);
    void exchangeMode(unsigned char mode);
    unsigned char mode() const { return m_nMode; }
    // Places the widget for the cursor at the global point: beside it (normal), centred on it
    // (attach).
    void moveDragWidget(QPoint global);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap *m_pNormal = nullptr; // not owned (the skin's)
    QPixmap *m_pAttach = nullptr; // not owned
    QColor m_clrBorder;
    QRect m_rcFrame;
    double m_dOpacity = 1.0;
    unsigned char m_nMode = ModeNormal;
    int m_nInset = 1;
};

// The tab bar of every tab widget of display panels. It draws the tabs in the skin's colours,
// shows the close button only on one tab, lets a tab be dragged to another place in the bar or
// out of it (asking the tab widget to move or detach it, queued), and carries the four buttons
// that drive one display panel's custom-layout editing.
class TabBar : public QTabBar
{
    Q_OBJECT

public:
    TabBar(QWidget *parent, VxContainer *container, int unused, int style);
    ~TabBar() override;

    bool Initialize();

    void SetFont(QFont *font, QColor *normalText, QColor *currentText);
    void SetBackgroundColors(QColor normal, QColor hover, QColor current);
    bool SetDragPixmap(QPixmap *normal, QPixmap *attach);
    void SetTabHeight(int height) { m_nTabHeight = height; }
    void SetMainFlag(bool main) { m_bMain = main; }
    bool IsMainFlag() const { return m_bMain; }

    QSize tabSizeHint(int index) const override;
    // The tab under the mouse cursor now, -1 when none.
    int CurrentSelectIndex();

    void UpdateColseButtons();
    int GetCloseButtonTab() const { return m_nCloseBtnTab; }
    // The current tab, however it became current (a click, a restore, a panel's own close), shows
    // the close cross.
    void SetCloseButtonTab(int index);
    void CheckCustomLayoutBtns();
    void ShowLayoutBtns(bool show);
    void SetEnableCustomLayout(bool enable, DispPanel *panel);
    bool IsEnableCustomLayout() const { return m_bCustomLayout; }
    DispPanel *GetCustomLayoutDispPanel() const;
    // Merge, Unmerge, Save Layout, Cancel (index 0 to 3); null out of range.
    QWidget *GetLayoutButton(int index) const;

    // While a tab is dragged: the drag widget (null otherwise) and the tab.
    DragWidget *GetDragWidget() const { return m_pDragWidget; }
    int GetDraggedTab() const { return m_nDragTab; }

signals:
    void tabDetachRequested(int index);
    void tabMoveRequested(int index);
    void signalClickedMerge();
    void signalClickedUnmerge();
    void signalClickedSaveLayout();
    void signalClickedCancelLayout();

public slots:
    void slotClickedMerge();
    void slotClickedUnmerge();
    void slotClickedSaveLayout();
    void slotClickedCancelLayout();

public:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void CreateLayoutControl();
    void createDragWidget(QPoint global);
    void deleteDragWidget();

    QFont m_font;
    QPoint m_ptPress;
    QPixmap *m_pDragNormal = nullptr; // not owned (the skin's)
    QPixmap *m_pDragAttach = nullptr; // not owned
    QColor m_clrNormal;
    QColor m_clrHover;
    QColor m_clrCurrent;
    QColor m_clrText;
    QColor m_clrCurrentText;
    DragWidget *m_pDragWidget = nullptr; // owned, while a tab is dragged
    VxContainer *m_pContainer = nullptr;
    int m_nCloseBtnTab = 0;
    bool m_bMain = true;
    bool m_bDragging = false;
    int m_nTabMargin = 20;
    int m_nDragTab = -1;
    int m_nStyle = 4;
    int m_nTabHeight = 43;
    QWidget *m_pLayoutBtns[4] = {nullptr, nullptr, nullptr, nullptr};
    QHBoxLayout *m_pBtnBox = nullptr;
    bool m_bCustomLayout = false;
    bool m_bShowLayoutBtns = false;
    // Not owned; a panel that ends while bound without letting go is forgotten, not read.
    QPointer<DispPanel> m_pCustomLayoutPanel;
};

} // namespace REZEZIVED2
