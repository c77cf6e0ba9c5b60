/*
 * Declares a side panel that stacks foldable sections in a tool box, with a header and a content
 * view kept for each section, and the search strip that goes with them. Display panels reach the
 * sections as plain widgets through ISidePanelSections, while code that holds the concrete class
 * gets the typed trees and the event list. The strip holds no pointer to the views: text and edit
 * changes leave it as signals. The parts are raw pointers that start out null, so a getter has
 * something to return only once its part has been made.
 */
#pragma once

#include "SidePanelSections.h"
#include "SidePanelViews.h"
#include "ToolBoxHeader.h"

#include "Widgets/PixmapWidget.h"
#include "Widgets/PxToolBox.h"

class QHBoxLayout;
class QOrviaButton;
class QOrviaSearch;
class QVBoxLayout;
class VxContainer;

namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {
class MainPanel;
}

namespace UI {

// Declared inside UI, unlike the Orvia widgets above, which are global; a declaration in the wrong
// namespace would introduce a different, never defined class.
class PsButton;

// The search field over the side panel's sections and its "Edit" switch; both apply to all six
// content views at once.
class QPxSidePanelSearch : public PixmapWidget
{
    Q_OBJECT

public:
    QPxSidePanelSearch(QWidget *parent, VxContainer *container);

    QOrviaSearch *searchBox() const { return m_pSearch; }
    QOrviaButton *editButton() const { return m_pEditBtn; }
    void setDrawOpacity(double opacity);

signals:
    void signalSearchTextChanged(const QString &text);
    void signalEditBtnSelChange(bool selected);
    void signalBtnSearchClicked();

public slots:
    void slotTextChanged(const QString &text);

private:
    // Has no default value, unlike the pointers below, so the constructor must set it.
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    QHBoxLayout *m_pButtonLayout = nullptr;
    QOrviaSearch *m_pSearch = nullptr;
    QWidget *m_pButtonArea = nullptr;
    QOrviaButton *m_pEditBtn = nullptr;
    double m_dDrawOpacity = 1.0;
};

// A main panel's side panel: the search field, six foldable sections (devices, groups, maps,
// favourites, events, decoders; folded at start) and a bottom bar. Display panels show or hide
// sections for their kind through ISidePanelSections; a logout folds every open section.
class QPxSidePanel : public PixmapWidget, public ISidePanelSections
{
    Q_OBJECT

public:
    QPxSidePanel(QWidget *parent, VxContainer *container, QString name, REZEZIVED2::MainPanel *owner);

    PxDeviceTreeView *getDeviceTreePtr() const { return m_pDeviceTree; }
    PxGroupTreeView *getGroupTreePtr() const { return m_pGroupTree; }
    PxFavoriteTreeView *getFavoriteTreePtr() const { return m_pFavoriteTree; }
    PxEventListView *getEventListPtr() const { return m_pEventList; }
    PxMapTreeView *getMapTreePtr() const { return m_pMapTree; }
    PxDECTreeView *getDECTreePtr() const { return m_pDecoderTree; }

    // The interface returns QWidget *, and these overrides narrow that to QPxToolBoxItem *. The
    // language allows this only where the class is fully defined and derives from QWidget, so a
    // forward declaration in place of the include would not compile.
    QPxToolBoxItem *getDeviceToolBoxItem() override { return m_pDeviceItem; }
    QPxToolBoxItem *getGroupToolBoxItem() override { return m_pGroupItem; }
    QPxToolBoxItem *getFavoriteToolBoxItem() override { return m_pFavoriteItem; }
    QPxToolBoxItem *getEventToolBoxItem() override { return m_pEventItem; }
    QPxToolBoxItem *getMapToolBoxItem() override { return m_pMapItem; }
    // Same item as getDecoderToolBoxItem, but not part of the interface: callers that hold an
    // ISidePanelSections pointer can't reach it. Both must keep returning the same member.
    QPxToolBoxItem *getDECToolBoxItem() { return m_pDecoderItem; }
    QPxToolBoxItem *getDecoderToolBoxItem() override { return m_pDecoderItem; }
    QPxToolBox *getToolBox() override { return m_pToolBox; }

    QPxSidePanelSearch *searchWidget() const { return m_pSearch; }
    QWidget *bottomBar() const { return m_pBottomBar; }
    PsButton *lockButton() const { return m_pLockBtn; }
    REZEZIVED2::MainPanel *owner() const { return m_pOwner; }

public slots:
    void slotChangeLoginStatus(bool login);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Static, so it can't depend on this panel's state and may be asked before the sections exist.
    static bool firstUserLoggedIn();
    QPxToolBoxHeader *makeHeader(unsigned int icon, int count, const QString &title);
    QPxToolBoxItem *makeSection(QPxToolBoxHeader *header, PxSideContentView *view, bool connectHeader);
    void createBottomBar();

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    // The interface getters hand these out unchecked, so a caller that may run before the sections
    // are made has to expect null.
    QPxToolBoxItem *m_pDeviceItem = nullptr;
    QPxToolBoxItem *m_pGroupItem = nullptr;
    QPxToolBoxItem *m_pFavoriteItem = nullptr;
    QPxToolBoxItem *m_pEventItem = nullptr;
    QPxToolBoxItem *m_pMapItem = nullptr;
    QPxToolBoxItem *m_pDecoderItem = nullptr;
    QPxToolBoxHeader *m_pDeviceHeader = nullptr;
    QOrviaButton *m_pEasyInstallBtn = nullptr; // the devices header's "Smart Discovery"
    QOrviaButton *m_pMapAddBtn = nullptr; // the map header's "Add", for users who may change maps
    PxDeviceTreeView *m_pDeviceTree = nullptr;
    QPxToolBoxHeader *m_pGroupHeader = nullptr;
    PxGroupTreeView *m_pGroupTree = nullptr;
    QPxToolBoxHeader *m_pFavoriteHeader = nullptr;
    PxFavoriteTreeView *m_pFavoriteTree = nullptr;
    QPxToolBoxHeader *m_pEventHeader = nullptr;
    PxEventListView *m_pEventList = nullptr;
    QPxToolBoxHeader *m_pMapHeader = nullptr;
    PxMapTreeView *m_pMapTree = nullptr;
    QPxToolBoxHeader *m_pDecoderHeader = nullptr;
    PxDECTreeView *m_pDecoderTree = nullptr;
    QHBoxLayout *m_pMainLayout = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QPxToolBox *m_pToolBox = nullptr;
    QPxSidePanelSearch *m_pSearch = nullptr;
    QWidget *m_pBottomBar = nullptr;
    PsButton *m_pLockBtn = nullptr;
    // Without a default value, like m_pContainer: the constructor has to fill it, or owner() would
    // return an indeterminate pointer.
    REZEZIVED2::MainPanel *m_pOwner;
};

} // namespace UI
