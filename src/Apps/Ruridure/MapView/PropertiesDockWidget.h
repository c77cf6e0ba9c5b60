#pragma once

// The map window's "Properties" panel: the selected item's model, address and names while viewing;
// while editing, a form for its group, group colour, name, colours, icon and, for a camera, range,
// direction, angle (also set with the mouse in the preview) and event alert. It edits private
// copies of the item and its group; Save writes them through the hub (a refused write puts the
// stored records back and tells the operator), Reset reloads the stored item.
#include "EMap/MapRecords.h"
#include "MapCommander.h"

#include <QDomDocument>
#include <QMutex>
#include <QScopedPointer>
#include <QSizePolicy>
#include <QWidget>

class DevicePropertyView;
class QFrame;
class QGridLayout;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaCombobox;
class QOrviaLabel;
class QOrviaLineEdit;
class QScrollArea;
class QGlobalConfig;
namespace GUI_SKIN {
class CSkinEntry;
}

class PropertiesDockWidget : public QWidget
{
    Q_OBJECT
public:
    PropertiesDockWidget(MapCommander *commander, QString const &title, QWidget *parent, Qt::WindowFlags flags);
    ~PropertiesDockWidget() override;

    void setScrollAreaSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);

    // What the form shows, for the window's tests.
    const _st_map_item *itemCopy() const { return m_item.data(); }
    const _st_map_item_group *groupCopy() const { return m_group.data(); }
    QOrviaLabel *modelLabel() const { return m_pModel; }
    QOrviaLabel *ipLabel() const { return m_pIp; }
    QOrviaLabel *macLabel() const { return m_pMac; }
    QOrviaLabel *nameLabel() const { return m_pName; }
    QOrviaLabel *groupLabel() const { return m_pGroupName; }
    QOrviaCombobox *groupCombo() const { return m_pcbGroup; }
    QOrviaCombobox *groupColorCombo() const { return m_pcbGroupColor; }
    QOrviaCombobox *textColorCombo() const { return m_pcbTextColor; }
    QOrviaCombobox *textAreaColorCombo() const { return m_pcbTextAreaColor; }
    QOrviaCombobox *iconCombo() const { return m_pcbIcon; }
    QOrviaCombobox *deviceColorCombo() const { return m_pcbDeviceColor; }
    QOrviaLineEdit *nameEdit() const { return m_pleName; }
    QOrviaLineEdit *radiusEdit() const { return m_pleRadius; }
    QOrviaLineEdit *directionEdit() const { return m_pleDirection; }
    QOrviaLineEdit *angleEdit() const { return m_pleAngle; }
    QOrviaLineEdit *alertEdit() const { return m_pleAlert; }
    QOrviaCheckBox *alertCheck() const { return m_pchAlert; }
    QWidget *alertBox() const { return m_pAlertBox; }
    DevicePropertyView *preview() const { return m_pPreview; }
    QOrviaButton *resetButton() const { return m_pBtnReset; }
    QOrviaButton *saveButton() const { return m_pBtnSave; }
    QScrollArea *scrollArea() const { return m_pScroll; }

signals:
    // The operator was told something (a refused save); the box is open.
    void sigOperatorWarned(QString text);

private slots:
    void sltAssignedMap(tySpMap spMap);
    void sltClearMap();
    void sltAccessModeChange(eMapAccessMode eMode);
    void sltSelectMapItem(tySpMapItem spMapItem);
    void sltChangeMapItem(tySpMapItem spMapItem);
    void sltDeleteMapItem(tySpMapItem spMapItem);
    void sltChangeMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sltDeleteMapItemGroup(tySpMapItemGroup spMapItemGroup);
    void sltPosChange(tySpMapItem spMapItem, QPointF pt);
    void sltClickedBtnReset();
    void sltClickedBtnSave();
    void sltcbGroupItemChange();
    void sltcbGroupColorItemChange();
    void sltcbTextColorItemChange();
    void sltcbTextAreaColorItemChange();
    void sltcbDeviceIconItemChange();
    void sltcbDeviceColorItemChange();
    void sltleDeviceNameTextChange(QString sText);
    void sltleDeviceRadiusTextChange(QString sText);
    void sltleDeviceDirectionTextChange(QString sText);
    void sltleDeviceAngleTextChange(QString sText);
    void sltleEventAlertTextChange(QString sText);
    void sltchEventAlertSelectChange(bool bSelect);
    void sltDirChangeByView(qreal degree);
    void sltAngleChangeByView(qreal angle);
    void sltPreferenceChange();

private:
    void makeWidgets();
    void makeConnections();
    // Empties and refills the six lists.
    void fillLists();
    // Appends the current map's item groups to the group list (nothing without an item copy).
    void fillGroupList();
    // Replaces the form's grid for the access mode and, in edit mode, the loaded item's kind.
    void layOut();
    // Clears the form and drops the copies; the panel is disabled. Takes the panel's mutex.
    void clearPanel();
    // Copies the item and its group and fills the form; the panel is enabled. Takes the mutex.
    void setItem(const tySpMapItem &item);
    void loadCamera();
    void loadLinkMap();
    // What a camera and a link load alike: the information labels, the group and the text colours.
    void loadShared(const QDomDocument &doc, const QString &model, const QString &ip, const QString &mac);
    // A text colour list's choice into the attribute of the item's "text" element.
    void setTextColour(QOrviaCombobox *combo, const QString &attribute);
    // clearPanel, setItem and layOut with repaints suspended.
    void reload(const tySpMapItem &item);
    // Changes the item copy's document with edit, then stores it back into the copy.
    template<class Edit>
    void editDocument(Edit edit);
    QDomDocument document() const;
    QString root() const;
    bool isCamera() const;
    bool isLinkMap() const;
    // Names the camera fields whose text Save may not store (empty, or no alert time).
    QStringList invalidFields() const;
    void warnOperator(const QString &text);
    void applyAlertPreference();

    MapCommander *m_pCommander; // not owned: the window's
    QGlobalConfig *m_pHub;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QString m_strTitle;
    QScopedPointer<_st_map_item> m_item;
    QScopedPointer<_st_map_item_group> m_group;
    QMutex m_mutex; // held while the panel clears and while it loads an item

    QScrollArea *m_pScroll = nullptr;
    QWidget *m_pForm = nullptr;
    QGridLayout *m_pGrid = nullptr;
    QWidget *m_pButtonBar = nullptr;
    QOrviaButton *m_pBtnReset = nullptr;
    QOrviaButton *m_pBtnSave = nullptr;
    QOrviaLabel *m_pModel = nullptr;
    QOrviaLabel *m_pIp = nullptr;
    QOrviaLabel *m_pMac = nullptr;
    QOrviaLabel *m_pName = nullptr;
    QOrviaLabel *m_pGroupName = nullptr;
    QFrame *m_pLine = nullptr;
    QOrviaLabel *m_plbGroup = nullptr;
    QOrviaLabel *m_plbGroupColor = nullptr;
    QOrviaLabel *m_plbName = nullptr;
    QOrviaLabel *m_plbTextColor = nullptr;
    QOrviaLabel *m_plbTextAreaColor = nullptr;
    QOrviaLabel *m_plbIcon = nullptr;
    QOrviaLabel *m_plbDeviceColor = nullptr;
    QOrviaLabel *m_plbRadius = nullptr;
    QOrviaLabel *m_plbDirection = nullptr;
    QOrviaLabel *m_plbAngle = nullptr;
    QOrviaLabel *m_plbAlert = nullptr;
    QList<QOrviaLabel *> m_separators; // eight ":" in the order of the rows
    QOrviaCombobox *m_pcbGroup = nullptr;
    QOrviaCombobox *m_pcbGroupColor = nullptr;
    QOrviaCombobox *m_pcbTextColor = nullptr;
    QOrviaCombobox *m_pcbTextAreaColor = nullptr;
    QOrviaCombobox *m_pcbIcon = nullptr;
    QOrviaCombobox *m_pcbDeviceColor = nullptr;
    QOrviaLineEdit *m_pleName = nullptr;
    QOrviaLineEdit *m_pleRadius = nullptr;
    QOrviaLineEdit *m_pleDirection = nullptr;
    QOrviaLineEdit *m_pleAngle = nullptr;
    QOrviaLineEdit *m_pleAlert = nullptr;
    QOrviaCheckBox *m_pchAlert = nullptr;
    QWidget *m_pAlertBox = nullptr;
    DevicePropertyView *m_pPreview = nullptr;
};
