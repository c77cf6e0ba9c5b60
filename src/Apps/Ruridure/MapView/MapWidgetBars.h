#pragma once

// The title bar and the bottom control bar of a map window.
#include "EMap/MapRecords.h"
#include "MapCommander.h"
#include "Widgets/PixmapWidget.h"

#include <QWidget>

class MapWidget;
class QHBoxLayout;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaCombobox;
class QOrviaLabel;
class QSpacerItem;

// The map's name, the "Edit Mode" switch (nothing without a map) and the close button, which
// clears the window's map.
class MapWidgetTitle : public QWidget
{
    Q_OBJECT
public:
    MapWidgetTitle(QString title, MapCommander *commander, MapWidget *parent);

    void setTitleText(const QString &text);
    QString titleText() const;
    QOrviaButton *editSwitch() const { return m_pEditSwitch; }
    QOrviaButton *closeButton() const { return m_pCloseButton; }
    bool isEditOn() const { return m_bEdit; }

signals:
    void sigClose();

private slots:
    void sltClickedEditSwitch();
    void sltAccessModeChange(eMapAccessMode eMode);
    void sltClearMap();

private:
    void refreshSwitch();

    MapWidget *m_pOwner;
    QOrviaLabel *m_pTitle = nullptr;
    QOrviaLabel *m_pCaption = nullptr;
    QOrviaButton *m_pEditSwitch = nullptr;
    QOrviaButton *m_pCloseButton = nullptr;
    bool m_bEdit = false;
    MapCommander *m_pCommander; // not owned: the window's
};

// The item-group filter, the "Show Group Color" and "Show Device Name" boxes and the side-panel
// and access-mode toggles under a single map window.
class MapBottomControl : public UI::PixmapWidget
{
    Q_OBJECT
public:
    MapBottomControl(MapCommander *commander, QWidget *parent);

    QOrviaCombobox *groupCombo() const { return m_pGroupCombo; }
    QOrviaCheckBox *groupColorBox() const { return m_pGroupColorBox; }
    QOrviaCheckBox *deviceNameBox() const { return m_pDeviceNameBox; }
    QOrviaButton *sideToggle() const { return m_pSideToggle; }
    QOrviaButton *accessToggle() const { return m_pAccessToggle; }

public slots:
    void sltShowGroupColor(bool bShow);
    void sltShowDeviceName(bool bShow);
    void sltShowSideToggle();

private slots:
    void sltAssignedMap(tySpMap spMap);
    void sltClearMap();
    void sltAccessModeChange(eMapAccessMode eMode);
    void sltShowSideChange(bool bShow);
    void sltCreateMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sltChangeMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sltGroupItemChange();
    void sltSideToggleChange(bool bSelect);
    void sltAccessToggleChange(bool bSelect);

private:
    void relayout(eMapAccessMode mode);
    // "All", then the current map's groups the hub knows.
    void fillCombo();
    void resetControls();

    MapCommander *m_pCommander; // not owned: the window's
    QOrviaCombobox *m_pGroupCombo = nullptr;
    QOrviaCheckBox *m_pGroupColorBox = nullptr;
    QOrviaCheckBox *m_pDeviceNameBox = nullptr;
    QOrviaButton *m_pSideToggle = nullptr;
    QOrviaButton *m_pAccessToggle = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    QSpacerItem *m_pSpacer = nullptr; // reused by every rebuild; the layout owns it
    qint64 m_nNextKey = 1;
};
