#pragma once

// The title bar of frameless windows and dialogs: a title, up to six skinned system buttons (flip,
// system menu, minimise, maximise, restore, close), an active or inactive fill, and mouse drags
// turned into move requests for the owner window. The owner (the bar's parent) provides the slots
// closeWindow() and setWindowMode(int) and moves itself by each movePosition() displacement.
#include "Widgets/PixmapWidget.h"

#include <QPoint>
#include <atomic>

class QHBoxLayout;
class QLabel;
class QOrviaButton;
class QSignalMapper;
class QSpacerItem;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class Titlebar : public PixmapWidget
{
    Q_OBJECT
public:
    // Option bits: which parts the bar has.
    enum eTitleOption : unsigned int {
        eOption_SysMenu = 0x01,
        eOption_Label = 0x04,
        eOption_Flip = 0x08,
        eOption_NoWindowButtons = 0x20,
        eOption_LabelNoMinimise = 0x40,
    };

    Titlebar(QWidget *parent, VxContainer *container, unsigned int option);
    ~Titlebar() override;

    bool Initialize();
    bool InitDlgItem();
    bool Terminate();

    void setTitleName(QString title);
    QString titleName() const { return m_title; }
    void setTitleFont(QFont font);
    // 0 normal, 2 maximised: shows the matching one of the maximise and restore buttons.
    void setWindowButton(int mode);
    void setScreenLock(bool locked);
    bool isScreenLock() const { return m_bScreenLock.load(); }
    void SetForceFocusSysMenu();
    void setOpacity(double opacity);
    void setColors();
    void setActiveMode(bool active) { m_bActiveMode = active; }
    bool isActiveMode() const { return m_bActiveMode; }
    void setCloned(bool cloned) { m_bCloned = cloned; }
    bool isCloned() const { return m_bCloned; }
    // Registers the bar's window with the container's frameless helper, as the main window does.
    void setFramelessHelper();

    QOrviaButton *closeButton() const { return m_pBtnClose; }
    QOrviaButton *minimizeButton() const { return m_pBtnMin; }
    QOrviaButton *maximizeButton() const { return m_pBtnMax; }
    QOrviaButton *restoreButton() const { return m_pBtnRestore; }
    QOrviaButton *sysMenuButton() const { return m_pBtnSysMenu; }
    QOrviaButton *flipButton() const { return m_pBtnFlip; }
    QLabel *titleLabel() const { return m_pTitleLabel; }

signals:
    void movePosition(QPoint pt);
    void clicked(int flag);
    void filpMenu();
    void clickedSysMenuButton();

public slots:
    void slotFlipMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    // Read and written by derived bars from their own mouse handlers.
    QPoint m_ptLastGlobalMouse;
    double m_dPressXPercent = 0;
    double m_dPressYPercent = 0;
    bool m_bPressedInside = false;
    bool m_bActiveMode = true;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;

private:
    QOrviaButton *makeButton(QSize size, unsigned int imageId, const QString &tooltip);

    QWidget *m_pOwner;
    unsigned int m_nOption;
    QRect m_paintRect;
    signed char m_nWindowMode = 0;
    QOrviaButton *m_pBtnMin = nullptr;
    QOrviaButton *m_pBtnMax = nullptr;
    QOrviaButton *m_pBtnClose = nullptr;
    QOrviaButton *m_pBtnRestore = nullptr;
    QOrviaButton *m_pBtnSysMenu = nullptr;
    QOrviaButton *m_pBtnFlip = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    QSpacerItem *m_pSpacer = nullptr;
    QSignalMapper *m_pSignalMapper = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QString m_title;
    std::atomic<bool> m_bScreenLock {false};
    bool m_bCloned = false;
    double m_dOpacity = 1.0;
    QColor m_inactiveColor;
    QColor m_activeColor;
};

} // namespace UI
