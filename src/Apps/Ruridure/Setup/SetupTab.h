#pragma once
// The Setup window's tab widget and its bar: flat coloured cells with the icon and caption centred
// together, coloured for the current tab, the tab under the mouse, the others and an inactive
// window. Fonts and colours come from the skin of the container given.
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

class QStylePainter;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QSetupTabBar : public QTabBar
{
    Q_OBJECT
public:
    QSetupTabBar(QWidget *parent, VxContainer *container, int);

    bool Initialize();
    void SetFont(QFont *font, QColor normalText, QColor secondText, QColor selectedText);
    void SetBackgroundColors(QColor normal, QColor hover, QColor selected, QColor inactiveWindow);
    void SetOpacity(double opacity);
    void SetIconSize(QSize size) { m_iconSize = size; }
    QSize GetIconSize() const { return m_iconSize; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QColor m_normalBackground;
    QColor m_hoverBackground;
    QColor m_selectedBackground;
    QColor m_inactiveBackground;
    QColor m_normalText;
    QColor m_secondText;
    QColor m_selectedText;
    VxContainer *m_pContainer;
    QSize m_iconSize = QSize(0, 0);
    QSize m_extraSize = QSize(20, 40);
    double m_dOpacity = 1.0;
};

// A corner button the tab widget makes and keeps hidden.
class QSetupCorner : public QPushButton
{
    Q_OBJECT
public:
    QSetupCorner(QWidget *parent, int first, int second);
    void SetOpacity(double opacity);
    void SetPixmap(QPixmap *normal, QPixmap *hover);
    QSize sizeHint() const override;
    void paintCornerPixmapWidget(QStylePainter &painter);

public slots:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

signals:
    void innerButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nFirst;
    int m_nSecond;
    QPixmap *m_pNormal = nullptr;
    QPixmap *m_pHover = nullptr;
    double m_dOpacity = 1.0;
};

class QSetupTab : public QTabWidget
{
    Q_OBJECT
public:
    QSetupTab(QWidget *parent, VxContainer *container);

    bool Initialize();
    int addTab(QWidget *page, const QIcon &icon, QSize iconSize, const QString &caption);
    void SetOpacity(double opacity);
    void setColors();
    QSetupTabBar *setupTabBar() const { return qobject_cast<QSetupTabBar *>(tabBar()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QColor m_activeColor;
    QColor m_inactiveColor;
    double m_dOpacity = 1.0;
};
