#pragma once

// The skinned pop-up menus used in place of a plain QMenu: frameless and translucent, font and
// colours from the skin, their own background (and, for QPxMenu, a one-pixel border), and every
// item drawn by a private proxy style: flat 28-pixel items, a selection fill, separator lines,
// check marks and sub-menu arrows (the skin's for QPxMenu). Sub-menus added through addPxMenu are
// drawn at 90 % opacity. The styles draw no menu panel: the base style's panel would cover the
// menu's own background.
#include <QMenu>
#include <QProxyStyle>

class VxContainer;

class QPxStyleProxyMenu : public QProxyStyle
{
    Q_OBJECT
public:
    explicit QPxStyleProxyMenu(QStyle *style = nullptr);
    explicit QPxStyleProxyMenu(const QString &key);
    ~QPxStyleProxyMenu() override;

    void SetOpacity(double opacity) { m_dOpacity = opacity; }
    double opacity() const { return m_dOpacity; }
    void SetPixArrow(QPixmap *normal, QPixmap *selected);
    void drawPxStyleControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

protected:
    // What the context menu's style does differently.
    bool m_bContextStyle = false;

private:
    double m_dOpacity = 1.0;
    QPixmap *m_pNormalArrow = nullptr; // the skin's
    QPixmap *m_pSelectedArrow = nullptr; // the skin's
};

class QPxStyleProxyContextMenu : public QPxStyleProxyMenu
{
    Q_OBJECT
public:
    explicit QPxStyleProxyContextMenu(QStyle *style = nullptr);
    explicit QPxStyleProxyContextMenu(const QString &key);
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

class QPxMenu : public QMenu
{
    Q_OBJECT
public:
    explicit QPxMenu(QWidget *parent = nullptr);
    QPxMenu(const QString &title, QWidget *parent = nullptr);
    ~QPxMenu() override;

    void init();
    void setBackGroundColor(const QColor &color) { m_bgColor = color; }
    void setTextColor(const QColor &color);
    void setPaletteColor(QPalette::ColorRole role, const QColor &color);
    void SetOpacity(double opacity);
    double opacity() const { return m_dOpacity; }
    QPxStyleProxyMenu *pxStyle() const { return m_pStyle; }
    QAction *addPxMenu(QPxMenu *menu);
    QPxMenu *addPxMenu(const QString &title);
    QPxMenu *addPxMenu(const QIcon &icon, const QString &title);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPxStyleProxyMenu *m_pStyle = nullptr; // owned
    QColor m_bgColor;
    QColor m_borderColor;
    double m_dOpacity = 1.0;
};

class QPxContextMenu : public QMenu
{
    Q_OBJECT
public:
    QPxContextMenu(QWidget *parent, VxContainer *container);
    QPxContextMenu(const QString &title, QWidget *parent, VxContainer *container);
    ~QPxContextMenu() override;

    void init();
    void setBackGroundColor(const QColor &color) { m_bgColor = color; }
    void setTextColor(const QColor &color);
    void setPaletteColor(QPalette::ColorRole role, const QColor &color);
    void SetOpacity(double opacity);
    double opacity() const { return m_dOpacity; }
    QPxStyleProxyContextMenu *pxStyle() const { return m_pStyle; }
    QAction *addPxMenu(QPxContextMenu *menu);
    QPxContextMenu *addPxMenu(const QString &title);
    QPxContextMenu *addPxMenu(const QIcon &icon, const QString &title);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPxStyleProxyContextMenu *m_pStyle = nullptr; // owned
    QColor m_bgColor;
    double m_dOpacity = 1.0;
    VxContainer *m_pContainer; // not owned
};
