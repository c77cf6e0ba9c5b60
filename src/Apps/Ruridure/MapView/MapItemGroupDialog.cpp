/*
 * Lets the operator choose an item group and its colour, and announces the choice once the hub has
 * stored it. The group list carries group keys, which selectedGroup turns into hub records;
 * picking a group moves the colour list to that group's colour. A new group takes a detour: the
 * creation dialog's signal goes to the commander, and the commander's own signal makes this dialog
 * refill its lists and select the group. OK edits the shared hub record in place, so a refused
 * store has to be undone there.
 */
#include "MapItemGroupDialog.h"

#include "MapCommander.h"
#include "MapDialogs.h"
#include "MapViewLog.h"

#include "Config/GlobalConfig.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/WidgetFactory.h"

#include <QGridLayout>

namespace UI {

SetMapItemGroupDialog::SetMapItemGroupDialog(MapCommander *commander, QWidget *parent)
    : MapDialogFrame(parent)
    , m_pCommander(commander)
{
    // makeContentWidget creates the combo boxes and the add button, so it must run before the
    // connects and fillLists, which use them.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    // Hidden on close, not deleted: the view that owns it takes it along.
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &SetMapItemGroupDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &SetMapItemGroupDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &SetMapItemGroupDialog::slotClickedBtnCancel);
    connect(m_pGroupAddButton, &QOrviaButton::clicked, this, &SetMapItemGroupDialog::sltClickedGroupAdd);
    connect(m_pGroupCombo, &QOrviaCombobox::itemChange, this, &SetMapItemGroupDialog::sltcbGroupItemChange);
    if (m_pCommander)
        connect(m_pCommander, &MapCommander::sigCreateMapItemGroup, this,
                &SetMapItemGroupDialog::sltCreateMapItemGroupFromCommander);
    fillLists();
}

void SetMapItemGroupDialog::makeTitleWidget()
{
    setWindowTitle(tr("Set Item Group"));
    makeTitleStrip(tr("Set Item Group"));
}

void SetMapItemGroupDialog::makeContentWidget()
{
    m_pGroupCombo = CreateOrviaComboBox(0, 0, m_pContentWidget);
    m_pGroupCombo->setFixedSize(206, 28);
    m_pColorCombo = CreateOrviaComboBox(4, 0, m_pContentWidget);
    m_pColorCombo->setFixedSize(206, 28);
    m_pGroupAddButton = CreateOrviaButton(8, QSize(22, 22), QString(), 22, eImgType_ButtonImage, m_pContentWidget);
    m_pGroupAddButton->setObjectName(QStringLiteral("Group Add"));
    m_pGroupAddButton->setToolTip(tr("Group Add"));
    m_pGroupAddButton->setToolTipDuration(3000);
    m_pContentLayout->setContentsMargins(20, 8, 20, 8);
    m_pContentLayout->setVerticalSpacing(6);
    m_pContentLayout->setHorizontalSpacing(8);
    m_pContentLayout->addWidget(fieldCaption(tr("Group Name")), 0, 0);
    m_pContentLayout->addWidget(m_pGroupCombo, 0, 1);
    m_pContentLayout->addWidget(m_pGroupAddButton, 0, 2);
    m_pContentLayout->addWidget(fieldCaption(tr("Group Color")), 1, 0);
    m_pContentLayout->addWidget(m_pColorCombo, 1, 1, 1, 2);
}

void SetMapItemGroupDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void SetMapItemGroupDialog::fillLists()
{
    fillColorList(m_pColorCombo);

    const tySpMap map = m_pCommander ? m_pCommander->getCurrentMap() : tySpMap();
    m_pGroupCombo->removeitemAll();
    // Without a current map the group list stays empty, without even "None".
    if (!map)
        return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    m_pGroupCombo->insertitem(DropListItem_Text, tr("None"), QVariant(), 1);
    // "None" has number 1, so groups count from 2. A key without a record is skipped and uses up
    // no number: with the second of three groups missing, the others get 2 and 3.
    qint64 key = 2;
    for (const QString &groupKey : QStringList(map->_item_group_keys))
        if (const tySpMapItemGroup group = hub->GetMapItemGroup(groupKey))
            m_pGroupCombo->insertitem(DropListItem_Text, group->_name, group->_key, key++);
    m_pGroupCombo->selectIndex(0);
}

// Null for "None", whose entry has no data, for an empty list and for a key the hub no longer
// knows. Otherwise the result is the hub's record, so a change to it is seen elsewhere at once.
tySpMapItemGroup SetMapItemGroupDialog::selectedGroup() const
{
    QOrviaDroplistItemData *entry = m_pGroupCombo->currentData();
    if (!entry || !entry->data.isValid() || entry->data.toString().isEmpty())
        return {};
    return QGlobalConfig::GetInstance()->GetMapItemGroup(entry->data.toString());
}

void SetMapItemGroupDialog::sltcbGroupItemChange()
{
    const tySpMapItemGroup group = selectedGroup();
    if (!group)
        return;
    const QList<QPair<QString, QColor>> colours = MapItemGroupColors();
    // The position in MapItemGroupColors serves as the position in the colour list, so both must
    // keep the same order. A colour outside the table leaves the selection as it is.
    for (int i = 0; i < colours.size(); ++i)
        if (colours.at(i).second.rgba() == group->_rgba) {
            m_pColorCombo->selectIndex(i);
            return;
        }
}

void SetMapItemGroupDialog::sltClickedGroupAdd()
{
    // Created and connected once, then reused; connecting at every opening would create the group
    // several times per OK. The fields are reset because they keep the last input.
    if (!m_pAddDialog) {
        m_pAddDialog = new AddMapItemGroupDialog(this);
        connect(m_pAddDialog, &AddMapItemGroupDialog::sigCreateMapItemGroup, this,
                &SetMapItemGroupDialog::sltCreateMapItemGroup);
    }
    m_pAddDialog->nameEdit()->clear();
    m_pAddDialog->colorCombo()->selectIndex(0);
    m_pAddDialog->exec();
}

void SetMapItemGroupDialog::sltCreateMapItemGroup(QString sName, QColor clr)
{
    // A refusal is told by the view, which hears the controller's sigStoreRefused.
    if (!m_pCommander || !m_pCommander->createMapItemGroup(sName, clr))
        qCWarning(lcMap) << "the new item group was not stored";
}

void SetMapItemGroupDialog::sltCreateMapItemGroupFromCommander(tySpMapItemGroup spMapItemGroup)
{
    // Refilling puts the selection back to "None", so the new group has to be looked up by its key
    // afterwards.
    fillLists();
    if (!spMapItemGroup)
        return;
    for (QOrviaDroplistItemData *entry : m_pGroupCombo->getStyleItemList(DropListItem_Text))
        if (entry->data.toString() == spMapItemGroup->_key) {
            m_pGroupCombo->selectItem(entry);
            break;
        }
    // The colour list was refilled too and must be set to the selected group's colour again.
    sltcbGroupItemChange();
}

void SetMapItemGroupDialog::slotClickedBtnOk()
{
    const tySpMapItemGroup group = selectedGroup();
    if (!group) {
        ShowMapDialogMessage(this, m_pSkin, tr("Please select group"));
        return;
    }
    QOrviaDroplistItemData *entry = m_pColorCombo->currentData();
    // Kept for the refusal below, since the assignment changes the shared record before the store
    // is tried.
    const quint32 before = group->_rgba;
    if (entry)
        group->_rgba = entry->data.value<QColor>().rgba();
    if (!QGlobalConfig::GetInstance()->UpsertMapItemGroup(group, true)) {
        // The hub's record is the one the items read: it gets its stored colour back.
        group->_rgba = before;
        ShowMapDialogMessage(this, m_pSkin, tr("The item group could not be stored."));
        return;
    }
    // Sent only after a successful store, and before the dialog closes.
    emit sigSetMapItemGroup(group);
    done(1);
}

// Stores no colour. A group made with "Group Add" in the meantime is not taken back, as it went to
// the commander right away.
void SetMapItemGroupDialog::slotClickedBtnCancel()
{
    close();
}

void SetMapItemGroupDialog::slotClickedBtnClose()
{
    close();
}

} // namespace UI
