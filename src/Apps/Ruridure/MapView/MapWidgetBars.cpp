/*
 * Implements the title bar and the bottom bar of a map window, both working on one MapCommander. A
 * click or selection is handed to the commander, and its signals come back to set the buttons, so
 * a mode changed in one bar shows in the other. The bottom bar rebuilds its row for each access
 * mode and its group list for each assigned map; the chosen group's key becomes the commander's
 * filter. The helpers at the top read the skin and cope with a missing one.
 */
#include "MapWidgetBars.h"

#include "Config/GlobalConfig.h"
#include "MapCommander.h"
#include "MapWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QSpacerItem>

namespace {

GUI_SKIN::CSkinEntry *Skin()
{
    return QGlobalConfig::GetInstance()->GetSkinLibrary();
}

// Gives an invalid QColor when there is no skin or the skin has no such colour; callers pass it on
// untested.
QColor definedColour(int id)
{
    GUI_SKIN::CSkinEntry *skin = Skin();
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

void setButtonImages(QOrviaButton *button, unsigned int id)
{
    GUI_SKIN::CSkinEntry *skin = Skin();
    if (GUI_SKIN::ButtonImages *images = skin ? skin->get_button_image(id) : nullptr)
        button->SetImage(images->normal, images->over, images->pressed, images->selected, images->disabled);
}

QOrviaLabel *barLabel(const QString &text, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QOrviaLabel(text, parent, QOrviaLabel::eLabelAttr_None);
    label->setFixedHeight(28);
    label->SetTextColor(definedColour(15));
    GUI_SKIN::CSkinEntry *skin = Skin();
    if (QFont *font = skin ? skin->get_font(37) : nullptr)
        label->SetFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

// ---- MapWidgetTitle -----------------------------------------------------------------------------

MapWidgetTitle::MapWidgetTitle(QString title, MapCommander *commander, MapWidget *parent)
    : QWidget(parent)
    , m_pOwner(parent)
    , m_pCommander(commander)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, definedColour(11));
    palette.setBrush(QPalette::All, QPalette::WindowText, definedColour(15));
    setPalette(palette);
    setAutoFillBackground(true);

    m_pTitle = barLabel(title, Qt::AlignLeft, this);
    m_pCaption = barLabel(tr("Edit Mode"), Qt::AlignRight, this);
    m_pEditSwitch = CreateOrviaButton(8, QSize(40, 22), QString(), 137, eImgType_ButtonImage, this);
    m_pEditSwitch->setToolTip(tr("Edit On/Off"));
    m_pCloseButton = CreateOrviaButton(8, QSize(22, 22), QString(), 136, eImgType_ButtonImage, this);
    m_pCloseButton->setToolTip(tr("Close"));
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pCaption);
    layout->addWidget(m_pEditSwitch);
    layout->addWidget(m_pCloseButton);

    connect(m_pEditSwitch, &QOrviaButton::clicked, this, &MapWidgetTitle::sltClickedEditSwitch);
    connect(m_pCloseButton, &QOrviaButton::clicked, this, &MapWidgetTitle::sigClose);
    if (m_pCommander) {
        connect(m_pCommander, &MapCommander::sigAccessModeChange, this, &MapWidgetTitle::sltAccessModeChange);
        connect(m_pCommander, &MapCommander::sigClearMap, this, &MapWidgetTitle::sltClearMap);
    }
    refreshSwitch();
}

void MapWidgetTitle::setTitleText(const QString &text)
{
    m_pTitle->setText(text);
}

QString MapWidgetTitle::titleText() const
{
    return m_pTitle->text();
}

void MapWidgetTitle::refreshSwitch()
{
    setButtonImages(m_pEditSwitch, m_bEdit ? 138 : 137);
    // Shown only to a user who may edit maps, or to leave edit mode.
    const bool offered = m_bEdit || MapCommander::MayEdit();
    m_pEditSwitch->setVisible(offered);
    m_pCaption->setVisible(offered);
}

void MapWidgetTitle::sltClickedEditSwitch()
{
    // With no map there is nothing to edit, so the click changes neither the flag nor the mode.
    if (!m_pCommander || !m_pCommander->getCurrentMap())
        return;
    // The flag is flipped before the commander is told, because setAccessMode can come back
    // through sltAccessModeChange, which sets the flag itself. wasOn keeps the old state for
    // choosing the target: true asks for view mode, false for edit mode.
    const bool wasOn = m_bEdit;
    m_bEdit = !m_bEdit;
    m_pCommander->setAccessMode(wasOn ? MAP_ACCESS_VIEW : MAP_ACCESS_EDIT);
    refreshSwitch();
}

void MapWidgetTitle::sltAccessModeChange(eMapAccessMode eMode)
{
    m_bEdit = eMode == MAP_ACCESS_EDIT;
    refreshSwitch();
}

void MapWidgetTitle::sltClearMap()
{
    // Read from the commander and not just set to false, so the switch shows the mode in force;
    // without a commander it is off.
    m_bEdit = m_pCommander && m_pCommander->accessMode() == MAP_ACCESS_EDIT;
    refreshSwitch();
}

// ---- MapBottomControl ---------------------------------------------------------------------------

MapBottomControl::MapBottomControl(MapCommander *commander, QWidget *parent)
    : UI::PixmapWidget(parent, QString())
    , m_pCommander(commander)
{
    setFixedHeight(42);
    setColors(definedColour(10));
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    m_pSideToggle = CreateOrviaButton(0, QSize(42, 42), QString(), 131, eImgType_ButtonImage, this,
                                      QOrviaButton::eBtnAttr_Selectable);
    m_pSideToggle->setToolTip(tr("Show/Hide Side Menu"));
    m_pAccessToggle = CreateOrviaButton(0, QSize(42, 42), QString(), 132, eImgType_ButtonImage, this,
                                        QOrviaButton::eBtnAttr_Selectable);
    m_pAccessToggle->setToolTip(tr("View / Edit Mode Change"));
    m_pGroupColorBox = CreateOrviaCheckBox(1, tr("Show Group Color"), 15, this);
    m_pDeviceNameBox = CreateOrviaCheckBox(1, tr("Show Device Name"), 15, this);
    m_pGroupCombo = CreateOrviaComboBox(0, 0, this);
    m_pGroupCombo->setFixedWidth(220);
    m_pGroupCombo->setMaximumHeight(28);
    // Kept as a member because relayout puts the same spacer back each time; it takes the free
    // width and pushes the buttons to the right.
    m_pSpacer = new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

    connect(m_pGroupCombo, &QOrviaCombobox::itemChange, this, &MapBottomControl::sltGroupItemChange);
    connect(m_pSideToggle, &QOrviaButton::signalSelectChange, this, &MapBottomControl::sltSideToggleChange);
    connect(m_pAccessToggle, &QOrviaButton::signalSelectChange, this, &MapBottomControl::sltAccessToggleChange);
    if (m_pCommander) {
        MapCommander *c = m_pCommander;
        connect(m_pGroupColorBox, &QOrviaCheckBox::sigSelectChange, c, &MapCommander::setShowGroupColor);
        connect(m_pDeviceNameBox, &QOrviaCheckBox::sigSelectChange, c, &MapCommander::setShowName);
        connect(c, &MapCommander::sigAssignedMap, this, &MapBottomControl::sltAssignedMap);
        connect(c, &MapCommander::sigClearMap, this, &MapBottomControl::sltClearMap);
        connect(c, &MapCommander::sigAccessModeChange, this, &MapBottomControl::sltAccessModeChange);
        connect(c, &MapCommander::sigShowSideChange, this, &MapBottomControl::sltShowSideChange);
        connect(c, &MapCommander::sigCreateMapItemGroup, this, &MapBottomControl::sltCreateMapItemGroup);
        connect(c, &MapCommander::sigChangeMapItemGroup, this, &MapBottomControl::sltChangeMapItemGroup);
        connect(c, &MapCommander::sigDeleteMapItemGroup, this, &MapBottomControl::sltChangeMapItemGroup);
    }
    // Comes last, since relayout uses the controls and the spacer made above.
    relayout(m_pCommander ? m_pCommander->accessMode() : MAP_ACCESS_VIEW);
}

void MapBottomControl::relayout(eMapAccessMode mode)
{
    // Holds back painting so that the half-built row is not shown.
    setUpdatesEnabled(false);
    while (m_pLayout->count() > 0) {
        QLayoutItem *item = m_pLayout->takeAt(0);
        // Deleting a layout item leaves its widget alive, so the controls survive for the next
        // arrangement. The spacer is itself the item and must be spared, or m_pSpacer would dangle
        // when it is added again.
        if (item != m_pSpacer)
            delete item;
    }
    m_pLayout->addSpacing(12);
    m_pLayout->addWidget(m_pGroupCombo, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pLayout->addSpacing(20);
    m_pLayout->addWidget(m_pGroupColorBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pLayout->addSpacing(20);
    m_pLayout->addWidget(m_pDeviceNameBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pLayout->addItem(m_pSpacer);
    if (mode == MAP_ACCESS_EDIT) {
        // Out of the layout it would still be a visible child of the bar, so it has to be hidden
        // too.
        m_pSideToggle->hide();
        m_pLayout->addWidget(m_pAccessToggle, 0, Qt::AlignRight);
    } else {
        m_pSideToggle->show();
        m_pLayout->addWidget(m_pSideToggle, 0, Qt::AlignRight);
        m_pLayout->addWidget(m_pAccessToggle, 0, Qt::AlignRight);
    }
    // In edit mode the button stays even without the right to edit, so that the user can leave
    // that mode.
    m_pAccessToggle->setVisible(mode == MAP_ACCESS_EDIT || MapCommander::MayEdit());
    m_pGroupCombo->show();
    m_pGroupColorBox->show();
    m_pDeviceNameBox->show();
    setUpdatesEnabled(true);
}

void MapBottomControl::fillCombo()
{
    resetControls();
    // The null data marks "All": sltGroupItemChange reads it as an empty key and lifts the filter.
    // The key counter only counts up here, so entries added after a rebuild do not reuse earlier
    // numbers.
    m_pGroupCombo->insertitem(DropListItem_Text, tr("All"), QVariant(), m_nNextKey++);
    const tySpMap map = m_pCommander ? m_pCommander->getCurrentMap() : tySpMap();
    if (map) {
        QGlobalConfig *hub = QGlobalConfig::GetInstance();
        // Walks a copy of the key list, so a change to the map's own list can't disturb the loop.
        // Keys for which the hub has no group are left out.
        for (const QString &key : QStringList(map->_item_group_keys))
            if (const tySpMapItemGroup group = hub->GetMapItemGroup(key))
                m_pGroupCombo->insertitem(DropListItem_Text, group->_name, group->_key, m_nNextKey++);
    }
    m_pGroupCombo->selectIndex(0);
}

void MapBottomControl::resetControls()
{
    m_pGroupCombo->removeitemAll();
    m_pGroupColorBox->DeSelect();
    m_pDeviceNameBox->DeSelect();
    // Selected means the side panel is hidden, the reverse of the commander's flag.
    m_pSideToggle->SetSelect(true);
    m_pAccessToggle->DeSelect();
    // Reads the mode after the deselect above, which may have changed it through
    // sltAccessToggleChange.
    relayout(m_pCommander ? m_pCommander->accessMode() : MAP_ACCESS_VIEW);
}

void MapBottomControl::sltAssignedMap(tySpMap spMap)
{
    if (spMap)
        fillCombo();
}

void MapBottomControl::sltClearMap()
{
    // Leaves the list empty, without even "All"; fillCombo fills it at the next assigned map.
    resetControls();
}

void MapBottomControl::sltGroupItemChange()
{
    if (!m_pCommander)
        return;
    QOrviaDroplistItemData *record = m_pGroupCombo->currentData();
    const QString key = record ? record->data.toString() : QString();
    // Choosing a group with key "g1" passes a list of just "g1", while "All" or no record passes
    // an empty list.
    m_pCommander->setShowItemGroupFilter(key.isEmpty() ? QStringList() : QStringList {key});
}

void MapBottomControl::sltCreateMapItemGroup(tySpMapItemGroup spMapItemGroup)
{
    if (!spMapItemGroup || !m_pCommander || !m_pCommander->getCurrentMap())
        return;
    m_pGroupCombo->insertitem(DropListItem_Text, spMapItemGroup->_name, spMapItemGroup->_key, m_nNextKey++);
}

void MapBottomControl::sltChangeMapItemGroup(tySpMapItemGroup spMapItemGroup)
{
    const tySpMap map = m_pCommander ? m_pCommander->getCurrentMap() : tySpMap();
    // The hub takes a deleted group off its map before it tells: its map key still says where it was.
    if (!spMapItemGroup || !map
        || (!map->_item_group_keys.contains(spMapItemGroup->_key) && spMapItemGroup->_map_key != map->_key))
        return;
    // Noted before the list is emptied, as the selection is lost with it; an empty string means
    // "All" or nothing was selected.
    QOrviaDroplistItemData *current = m_pGroupCombo->currentData();
    const QString remembered = current ? current->data.toString() : QString();
    // The filter and the two boxes keep their state: only the list is rebuilt.
    m_pGroupCombo->removeitemAll();
    m_pGroupCombo->insertitem(DropListItem_Text, tr("All"), QVariant(), m_nNextKey++);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    for (const QString &key : QStringList(map->_item_group_keys))
        if (const tySpMapItemGroup group = hub->GetMapItemGroup(key))
            m_pGroupCombo->insertitem(DropListItem_Text, group->_name, group->_key, m_nNextKey++);
    // Matched by key, so a renamed group stays selected. With "g2" remembered, the loop passes
    // "All" and "g1" and selects the "g2" entry.
    for (QOrviaDroplistItemData *record : m_pGroupCombo->getStyleItemList(DropListItem_Text)) {
        if (!remembered.isEmpty() && record->data.toString() == remembered) {
            m_pGroupCombo->selectItem(record);
            return;
        }
    }
    // Reached when "All" was selected or the remembered group is gone; the box then ends on the
    // first entry, "All".
    m_pGroupCombo->selectIndex(-1);
    m_pGroupCombo->selectIndex(0);
}

void MapBottomControl::sltSideToggleChange(bool bSelect)
{
    // The button's state is the reverse of the flag, so equal values mean they disagree. Selected
    // while the side shows (true, true) hides it; selected while it is already hidden (true,
    // false) does nothing, which stops the echo when sltShowSideChange sets the button.
    if (m_pCommander && bSelect == m_pCommander->getShowSide())
        m_pCommander->setShowSide(!bSelect);
}

void MapBottomControl::sltAccessToggleChange(bool bSelect)
{
    if (m_pCommander)
        m_pCommander->setAccessMode(bSelect ? MAP_ACCESS_EDIT : MAP_ACCESS_VIEW);
}

void MapBottomControl::sltAccessModeChange(eMapAccessMode eMode)
{
    relayout(eMode);
    // Brings the button in line when the mode was changed elsewhere, as by the title bar's switch.
    m_pAccessToggle->SetSelect(eMode == MAP_ACCESS_EDIT);
}

void MapBottomControl::sltShowSideChange(bool bShow)
{
    m_pSideToggle->SetSelect(!bShow);
}

void MapBottomControl::sltShowGroupColor(bool bShow)
{
    m_pGroupColorBox->SetSelect(bShow);
}

void MapBottomControl::sltShowDeviceName(bool bShow)
{
    m_pDeviceNameBox->SetSelect(bShow);
}

void MapBottomControl::sltShowSideToggle()
{
    // Flips the button and leaves the rest to it: its select signal leads through
    // sltSideToggleChange to the commander, which holds the flag.
    m_pSideToggle->SetSelect(!m_pSideToggle->IsSelected());
}
