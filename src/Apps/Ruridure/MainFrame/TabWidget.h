#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QTabWidget>

class MainFrame_callback;
class QAction;
class QPxMenu;
class QSignalMapper;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

// The kind of a display panel. -2, 4, 9 and 16 ask for the first free panel of a family; the
// other values are the kinds panels carry. The numbers are shared with the main window, the
// favourites and the main panels.
enum EPrimaryClassification : int {
    ePrimaryFirstFreeLive = -2,
    ePrimaryNone = -1,
    ePrimaryLive1 = 0,
    ePrimaryLive2 = 1,
    ePrimaryLive3 = 2,
    ePrimaryLive4 = 3,
    ePrimaryFirstFreePlayback = 4,
    ePrimaryPlayback1 = 5,
    ePrimaryPlayback2 = 6,
    ePrimaryStatus = 7,
    ePrimaryLog = 8,
    ePrimaryFirstFreeMap = 9,
    ePrimaryMap1 = 10,
    ePrimaryMap2 = 11,
    ePrimaryMap3 = 12,
    ePrimaryMap4 = 13,
    ePrimaryMap5 = 14,
    ePrimaryEvent = 15,
    ePrimaryDecoderRequest = 16,
    ePrimaryDecoder = 17,
    ePrimaryLPR = 18,
};

namespace REZEZIVED2 {

class DispPanel;
class IDisplayPanelFactory;
class MainPanel;
class TabBar;

// Detached display panels on their way from a tab widget to its main panel (queued).
using DispList = QList<DispPanel *>;

// The tab widget of a main panel, one tab per display panel, and the factory of display panels:
// it creates a panel of a requested kind within the per-kind limits counted over every main
// panel of the program, names its tab, gives it a close button and wires it to its main panel.
// It closes tabs (never the last), hands dragged-out tabs to the main window for a new home,
// moves a dragged tab, takes in panels from other main panels, and offers the "Add" menu by
// the logged-in user's rights. GUI thread only.
class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    // Bit 0 of `flags`: the tab widget of the embedded main panel.
    enum : unsigned short { MainFlag = 0x0001 };

    TabWidget(QWidget *parent, VxContainer *container, MainFrame_callback *callback, unsigned short flags);
    ~TabWidget() override;

    // False without a container or its skin: there is then no custom tab bar, menu or wiring.
    bool Initialize();

    void setParentWindow(QWidget *parent);
    MainPanel *getParentWindow();

    // The panel of a tab; null when there is none or the page is no panel.
    DispPanel *Display(int index) const;
    DispPanel *currentDisplay() const;
    // The index of the first tab whose panel has this kind, -1 when there is none.
    int GetTabIndex(EPrimaryClassification kind) const;
    // With ownTabsOnly false the count over every main panel (asked of the main window), else
    // this tab widget's own; requests count their family (-2 the live panels, 4 the playback
    // ones, 9 the maps, 16 the decoder), -1 counts nothing.
    unsigned short getExistPanelCount(EPrimaryClassification kind, bool ownTabsOnly);

    // The panels come from the factory the shell installs (not owned; null: no panels are made).
    static void SetPanelFactory(IDisplayPanelFactory *factory);
    static IDisplayPanelFactory *PanelFactory();
    // The factory: a new panel of the kind (a request resolved to the first free value), or null
    // with the kind's refusal message when its limit is reached; null without a message for -1,
    // values out of range and kinds this build has no panel for. The text is not used.
    DispPanel *CreatePanel(EPrimaryClassification kind, QString unused = QString());
    // Creates a panel and adds it as the new current tab; null when refused.
    DispPanel *addDisplay(EPrimaryClassification kind);
    // Takes in a panel from another main panel (or from the main window for a new window) at the
    // tab under the cursor, else at the end. Null in, null out.
    DispPanel *AttachDisplay(DispPanel *panel);

    void setFullScreen(bool on);
    void setHiddenTabBar(bool hidden);
    // Closes and deletes every panel.
    void DeleteAllDispPanel();

    TabBar *GetTabBar() const { return m_pTabBar; }
    bool IsMainTabWidget() const { return m_nFlags & MainFlag; }
    // The context menu as last built (its entries say what the user may add).
    QPxMenu *contextMenu() const { return m_pMenu; }

    // Whether the factory can make panels of the kind in this build; "Add" entries of the kinds
    // it cannot stay out of the menu.
    static bool IsKindAvailable(EPrimaryClassification kind);
    // The tab title of a resolved kind ("Live 1", "Playback1", "Map1", "Status", ...).
    static QString TitleOfKind(EPrimaryClassification kind);

signals:
    // A tab was dragged out of the bar: the main panel hands the panel to the main window.
    void tabAttachRequested(int index, REZEZIVED2::DispPanel *p);
    void tabAttachAllRequested(REZEZIVED2::DispList list);
    // The name of the only panel left after a close.
    void signalFirstTabName(QString name);

public slots:
    void slotActAddDisplay();
    void slotActAddPalyback();
    void slotActAddStatus();
    void slotActAddLog();
    void slotActAddMap();
    void slotActAddEvent();
    void slotActAddDecoderControl();
    void slotActAddLPR();
    void slotActCloseDisplay();
    void slotTabCloseRequested(QWidget *closeButton);
    void slotTabCloseRequestedidx(int index);
    void slotTabDetachRequested(int index);
    void slotTabDetachAllRequested();
    void slotMoveTabPanel(int index);
    void slotCurrentChanged(int index);
    void slotClosedDisplay();

public:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *makeCloseButton();
    void removeTabAt(int index, bool deletePanel);
    void AlighDisplayIdx();
    void showRefusal(const QString &text);

    QMutex m_mtParent; // guards m_pParentWindow and the hand-over of a panel to it
    MainPanel *m_pParentWindow = nullptr;
    QPxMenu *m_pMenu = nullptr;
    QSignalMapper *m_pCloseMapper = nullptr;
    VxContainer *m_pContainer = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    MainFrame_callback *m_pCallback = nullptr;
    unsigned short m_nFlags = 0;
    QColor m_clrBackground;
    QRect m_rcPaint;
    TabBar *m_pTabBar = nullptr;
    QAction *m_pActCloseDisplay = nullptr;
    QAction *m_pActAddLive = nullptr;
    QAction *m_pActAddPlayback = nullptr;
    QAction *m_pActAddStatus = nullptr;
    QAction *m_pActAddLog = nullptr;
    QAction *m_pActAddMap = nullptr;
    QAction *m_pActAddEvent = nullptr;
    QAction *m_pActAddDecoder = nullptr;
    QAction *m_pActAddLPR = nullptr;
};

} // namespace REZEZIVED2
