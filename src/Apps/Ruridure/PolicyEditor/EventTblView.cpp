/*
 * Shows event policies as table rows and writes the user's choices straight into the policy record
 * that the cells of a row carry. Combo box signals are traced back to their cell through the
 * source model's registry, while add-more clicks arrive queued and open a modal dialog whose
 * answer changes the policy and then the cell text. Rows live in the source model but the view
 * displays a sorting and filtering proxy, so row numbers must be mapped when passing between the
 * two. Changing a kind or an action drops the devices and parameters chosen for the former one.
 */
#include "PolicyEditor/EventTblView.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DeviceType.h"
#include "PolicyEditor/EventDeviceListDialog.h"
#include "PolicyEditor/EventOptionDialogs.h"
#include "PolicyEditor/EventSoundDialog.h"
#include "PolicyEditor/EventTargetDialogs.h"
#include "PolicyEditor/EventTblDelegate.h"
#include "PolicyEditor/EventTblHeaderView.h"
#include "PolicyEditor/EventTblModel.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScopedPointer>
#include <QScrollBar>

#include <QSignalBlocker>

#include <algorithm>

// The threshold is warning, so the debug line in slotClickedAddMoreButton stays silent unless
// logging rules enable this category.
Q_LOGGING_CATEGORY(lcEventTable, "ruridure.eventeditor", QtWarningMsg)

namespace {

// A missing key or a text that is not a number gives 0. The callers add 1 for display, so a policy
// without "MONITOR" reads "Monitor 1".
int ValueOf(const QMap<QString, QString> &values, const char *key)
{
    return values.value(QLatin1String(key)).toInt();
}

} // namespace

// The container may be null: init then finds no skin entry and returns before the models are made,
// which is why other methods test m_pSourceModel.
QEventTblView::QEventTblView(QWidget *parent, VxContainer *container)
    : QTableView(parent)
    , m_pContainer(container)
{
    initMapIndexToType();
    init();
}

// Both maps pair each number with itself. They still matter as the list of accepted numbers, since
// a lookup of anything outside them falls back to 0.
void QEventTblView::initMapIndexToType()
{
    for (int kind = 0; kind <= EVENTIN_RECORDER_ALARM; ++kind) {
        // eEventInIndex has no value 6, so the number is left out; looking it up in either
        // direction then gives 0.
        if (kind != 6)
            m_mapEventIn.insert(kind, kind);
    }
    for (int kind = 0; kind <= EVENTOUT_MESSAGE_POPUP; ++kind)
        m_mapEventOut.insert(kind, kind);
}

// Searches the map by value. An unlisted type gives 0, the same answer as for
// EVENTIN_INDEX_ALARM1, so the result alone does not tell the two apart.
QEventTblView::eEventInIndex QEventTblView::GetEventInIndexFromType(eEventInType type) const
{
    const int key = m_mapEventIn.key(int(type), 0);
    return eEventInIndex(key);
}

// An unknown action also comes back as 0, the number of PTZ. Ask IsKnownEventOutType first where
// that difference matters.
QEventTblView::eEventOutIndex QEventTblView::GetEventOutIndexFromType(eEventOutType type) const
{
    return eEventOutIndex(m_mapEventOut.key(int(type), 0));
}

eEventInType QEventTblView::GetEventInTypeFromIndex(eEventInIndex index) const
{
    return eEventInType(m_mapEventIn.value(int(index), 0));
}

eEventOutType QEventTblView::GetEventOutTypeFromIndex(eEventOutIndex index) const
{
    return eEventOutType(m_mapEventOut.value(int(index), 0));
}

// Looks among the map's values, because the 0 returned by GetEventOutIndexFromType can mean either
// PTZ or unknown.
bool QEventTblView::IsKnownEventOutType(eEventOutType type) const
{
    return std::find(m_mapEventOut.cbegin(), m_mapEventOut.cend(), int(type)) != m_mapEventOut.cend();
}

// Keep this list in step with the cases of editEventInOption: a kind named only here would show an
// add-more button that opens nothing.
bool QEventTblView::HasEventInOption(int kind)
{
    return kind == EVENTIN_TRIGGER || kind == EVENTIN_VA_LINE || kind == EVENTIN_VA_FIELD
        || kind == EVENTIN_VA_INTRUSION;
}

// The order of the steps counts: scroll bars, header and delegate are put in place first, then the
// models are joined, and the signals are connected last, once the objects they name exist.
void QEventTblView::init()
{
    // With no Base brush in the three colour groups, no base colour is filled over the background
    // and lines that paintEvent draws ahead of the table's own painting.
    QPalette viewPalette = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        viewPalette.setBrush(group, QPalette::Base, QBrush(Qt::NoBrush));
    setPalette(viewPalette);
    setSortingEnabled(true);
    setAlternatingRowColors(true);
    setDropIndicatorShown(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);

    m_pSkinEntry = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    m_pHorizontalScrollBar = new UI::QPxScrollBar(Qt::Horizontal, this);
    m_pVerticalScrollBar = new UI::QPxScrollBar(Qt::Vertical, this);
    setScrollbarImage();
    setHorizontalScrollBar(m_pHorizontalScrollBar);
    setVerticalScrollBar(m_pVerticalScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    // Without this line entry the set-up ends here and both model pointers stay null.
    GUI_SKIN::LineInfos *line = m_pSkinEntry ? m_pSkinEntry->get_skin_line_info(1) : nullptr;
    if (!line)
        return;
    m_gridPen = QPen(line->color, line->width);

    verticalHeader()->hide();
    auto *header = new QEventTblHeaderView(this, m_pContainer);
    // Untranslated: the header translates them in its own context.
    header->SetHeaderStringList({QString(), QStringLiteral(QT_TRANSLATE_NOOP("QEventTblHeaderView", "EVENT IN")),
                                 QStringLiteral(QT_TRANSLATE_NOOP("QEventTblHeaderView", "DEVICE")),
                                 QStringLiteral(QT_TRANSLATE_NOOP("QEventTblHeaderView", "EVENT OUT")),
                                 QStringLiteral(QT_TRANSLATE_NOOP("QEventTblHeaderView", "TARGET"))});
    setHorizontalHeader(header);
    setItemDelegate(new QEventTblDelegate(this, m_pContainer));
    // paintEvent spaces its lines by the same m_nRowHeight, so rows and lines agree only while
    // both use this value.
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    if (QColor *background = m_pSkinEntry->get_define_color(10))
        m_backgroundColor = *background;

    m_pProxyModel = new QEventTblProxyModel(this);
    // QTableView::setModel also hands the proxy to the header, so the header's own setModel call
    // below must come later to leave it on the source model. Both have the same five columns.
    setModel(m_pProxyModel);
    m_pSourceModel = new QEventTblModel(this, 5, m_pContainer);
    header->setModel(m_pSourceModel);
    m_pProxyModel->setSourceModel(m_pSourceModel);

    GUI_SKIN::ButtonImages *off = m_pSkinEntry->get_button_image(79);
    GUI_SKIN::ButtonImages *on = m_pSkinEntry->get_button_image(80);
    if (!off || !on)
        return;
    auto *flat = new QFlatStyle(style(), this);
    flat->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    setStyle(flat);
    // paintEvent draws its lines at fixed viewport positions, whereas scrolling shifts pixels
    // already drawn. Updating the whole viewport during a drag redraws the lines in place instead
    // of only the strip that was uncovered. QOverload picks the update() without arguments.
    for (QScrollBar *bar :
         {static_cast<QScrollBar *>(m_pVerticalScrollBar), static_cast<QScrollBar *>(m_pHorizontalScrollBar)}) {
        connect(bar, &QScrollBar::sliderPressed, viewport(), QOverload<>::of(&QWidget::update));
        connect(bar, &QScrollBar::sliderMoved, viewport(), QOverload<>::of(&QWidget::update));
        connect(bar, &QScrollBar::sliderReleased, viewport(), QOverload<>::of(&QWidget::update));
    }
    connect(m_pHorizontalScrollBar, &QScrollBar::sliderMoved, header->viewport(), QOverload<>::of(&QWidget::update));
    connect(header, &QEventTblHeaderView::signalSelectAllCheckBox, this, &QEventTblView::slotSelectAllCheckBox,
            Qt::QueuedConnection);
    // Queued, so the modal dialog starts from the event loop and not inside the click handling
    // that emitted the signal.
    connect(m_pSourceModel, &QEventTblModel::signalClickedAddMoreButton, this, &QEventTblView::slotClickedAddMoreButton,
            Qt::QueuedConnection);
    // The view filters its own events; eventFilter uses this to see wheel events.
    installEventFilter(this);
}

void QEventTblView::setScrollbarImage()
{
    if (!m_pSkinEntry)
        return;
    UI::SetScrollBarPictures(m_pVerticalScrollBar, m_pSkinEntry, 31, 32, true);
    UI::SetScrollBarPictures(m_pHorizontalScrollBar, m_pSkinEntry, 33, 34, true);
}

// Builds the five cells of one row, all holding the same policy pointer, so whichever cell is at
// hand leads to the record. A row of -1 appends: with three rows present it becomes 3. A null
// policy gives a row without texts.
void QEventTblView::insertEventItem(int row, TySpEventPolicy policy)
{
    if (!m_pSourceModel)
        return;
    if (row == -1)
        row = m_pSourceModel->rowCount();
    // The kinds are bit flags, so a cell can combine them: DEVICE and TARGET hold 1 | 8 = 9, text
    // plus an add-more button.
    static const int kKinds[5] = {EVENT_CELL_CHECK, EVENT_CELL_COMBO, EVENT_CELL_TEXT | EVENT_CELL_ADD_MORE,
                                  EVENT_CELL_COMBO, EVENT_CELL_TEXT | EVENT_CELL_ADD_MORE};
    QList<QStandardItem *> items;
    for (int column = 0; column < 5; ++column) {
        auto *item = new QEventTblItem();
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        item->setData(kKinds[column], kEventCellKindRole);
        item->setData(QVariant::fromValue(policy), kEventPolicyRole);
        items << item;
    }
    // Only DEVICE and TARGET get text here; columns 1 and 3 are combo cells.
    if (policy) {
        items[2]->setText(CreateEventDeviceString(policy->eventin_devices));
        items[4]->setText(CreateEventOutDeviceString(policy));
    }
    m_pSourceModel->insertRow(row, items);
}

// Joins the selected and the checked rows into one set of source rows, then removes each with its
// policy. A row that is both selected and checked is handled once.
void QEventTblView::deleteEventItem()
{
    if (!m_pSourceModel)
        return;
    QGlobalConfig *config = VxSetupContainer::instance()->m_pConfig;
    QSet<int> rows;
    // Selection indexes belong to the proxy and are mapped to source rows first. Whole rows are
    // selected, so each row turns up once per visible column and the set merges the repeats.
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows << m_pProxyModel->mapToSource(index).row();
    for (const QModelIndex &index : m_pSourceModel->GetCheckSelectedRows())
        rows << index.row();
    // Goes from the bottom up, because removing a row shifts those below it. With rows 2 and 5
    // marked, removing 5 first leaves 2 valid.
    for (int row = m_pSourceModel->rowCount() - 1; row >= 0; --row) {
        if (!rows.contains(row))
            continue;
        // The combo boxes leave the registry while the items still exist; after removeRow their
        // pointers could no longer be read from the cells.
        for (int column = 0; column < m_pSourceModel->columnCount(); ++column) {
            // The cast relies on the cells being QEventTblItem objects, as insertEventItem creates
            // them.
            if (auto *item = static_cast<QEventTblItem *>(m_pSourceModel->item(row, column)))
                m_pSourceModel->RemoveMapComboPtrToIndex(item->m_pComboBox);
        }
        // The policy has to be fetched before the row goes, since it is reached through the row's
        // first cell.
        const TySpEventPolicy policy = m_pSourceModel->index(row, 0).data(kEventPolicyRole).value<TySpEventPolicy>();
        if (policy && config)
            config->DeleteEventPolicy(policy->guid, false);
        m_pSourceModel->removeRow(row);
    }
    clearSelection();
}

// The list comes by value, so dropping null entries does not touch the caller's list. One device
// is shown as name and address, several as counts: two recorders and three cameras give "2 NVR(s),
// 3 Camera(s)".
QString QEventTblView::CreateEventDeviceString(QList<TySpDeviceInfo> devices)
{
    devices.removeAll(TySpDeviceInfo());
    if (devices.isEmpty())
        return QString();
    if (devices.size() == 1)
        return QStringLiteral("%1(%2)").arg(devices.first()->GetDeviceName(true), devices.first()->GetAddress());
    // A device type that can have child devices counts as a recorder; the rest count as cameras.
    const int recorders = int(std::count_if(devices.cbegin(), devices.cend(), [](const TySpDeviceInfo &device) {
        return HasChildDevice(device->GetDeviceType());
    }));
    const int cameras = devices.size() - recorders;
    if (recorders && cameras)
        return tr("%1 NVR(s), %2 Camera(s)").arg(recorders).arg(cameras);
    return recorders ? tr("%1 NVR(s)").arg(recorders) : tr("%1 Camera(s)").arg(cameras);
}

// Describes the target by action. Stored numbers start at 0 and are shown from 1, so a PTZ_PRESET
// of 2 reads "Preset 3".
QString QEventTblView::CreateEventOutDeviceString(TySpEventPolicy policy)
{
    if (!policy)
        return QString();
    const QMap<QString, QString> &values = policy->eventout_values;
    // Sound is handled ahead of the device test, because a sound action has no devices and would
    // otherwise come out blank.
    if (policy->eventout_type == EVENTOUT_SOUND)
        return QFileInfo(values.value(QStringLiteral("SOUND_PATH"))).fileName();
    if (policy->eventout_devices.isEmpty())
        return QString();
    const QString devices = CreateEventDeviceString(policy->eventout_devices);
    switch (policy->eventout_type) {
    case EVENTOUT_PTZ:
        return tr("%1 - Preset %2").arg(devices).arg(ValueOf(values, "PTZ_PRESET") + 1);
    case EVENTOUT_POPUP:
        return tr("%1 - Monitor %2").arg(devices).arg(ValueOf(values, "MONITOR") + 1);
    case EVENTOUT_EVENT_SPOT:
        return tr("%1 - Live %2").arg(devices).arg(ValueOf(values, "WINDOW") + 1);
    case EVENTOUT_TRIGGER:
        return tr("%1 - Trigger %2").arg(devices).arg(ValueOf(values, "TRIGGER") + 1);
    case EVENTOUT_EMERGENCY_RECORD:
        return devices;
    default:
        return QString();
    }
}

// These are proxy indexes; map them with mapToSource before using them on the source model.
QModelIndexList QEventTblView::GetSelectedIndexes() const
{
    return selectedIndexes();
}

// sender() is only set while a slot runs from a signal, so call this directly from such a slot.
// The registry holds source-model indexes, so no proxy mapping is needed.
QStandardItem *QEventTblView::senderItem()
{
    auto *combo = qobject_cast<UI::QColorComboBox *>(sender());
    if (!combo || !m_pSourceModel)
        return nullptr;
    const QModelIndex index = m_pSourceModel->GetModelIndexFromComboPtr(combo);
    return index.isValid() ? m_pSourceModel->itemFromIndex(index) : nullptr;
}

// Writes the new kind into the policy and resets what depended on the old one, then updates the
// DEVICE text and the add-more button.
void QEventTblView::slotEventInIndexChanged(int index)
{
    QStandardItem *item = senderItem();
    if (!item)
        return;
    auto *combo = static_cast<UI::QColorComboBox *>(sender());
    const TySpEventPolicy policy = item->data(kEventPolicyRole).value<TySpEventPolicy>();
    // The kind is read from the entry's data and not from its position: the kinds skip 6, so
    // positions and kinds cannot match all the way.
    const int kind = combo->itemData(index).toInt();
    if (policy) {
        // The device list and values are cleared together with their string fields, so neither
        // form keeps choices made for the former kind.
        policy->eventin_device_list.clear();
        policy->eventin_devices.clear();
        policy->eventin_type = GetEventInTypeFromIndex(eEventInIndex(kind));
        policy->eventin_values_blob.clear();
        policy->eventin_values.clear();
    }
    if (QStandardItem *devices = m_pSourceModel->item(item->row(), 2))
        devices->setText(QString());
    const bool option = HasEventInOption(kind);
    // The button is recorded twice, in the combo box and in the cell's kind role; change both
    // together.
    combo->setDrawAddMoreButton(option);
    item->setData(option ? EVENT_CELL_COMBO | EVENT_CELL_ADD_MORE : EVENT_CELL_COMBO, kEventCellKindRole);
}

void QEventTblView::slotEventOutIndexChanged(int index)
{
    QStandardItem *item = senderItem();
    if (!item)
        return;
    auto *combo = static_cast<UI::QColorComboBox *>(sender());
    // The entry past the seven actions stands for a stored kind the table does not know: it changes
    // nothing, and goes once a known action is chosen.
    if (index > EVENTOUT_INDEX_MESSAGE_POPUP)
        return;
    // With the extra entry the combo holds 8 items, so 8 > 7 and position 7 is removed. The
    // blocker keeps the removal from signalling back into this slot.
    if (combo->count() > EVENTOUT_INDEX_MESSAGE_POPUP + 1) {
        const QSignalBlocker blocker(combo);
        combo->removeItem(EVENTOUT_INDEX_MESSAGE_POPUP + 1);
    }
    const TySpEventPolicy policy = item->data(kEventPolicyRole).value<TySpEventPolicy>();
    if (policy) {
        policy->eventout_device_list.clear();
        policy->eventout_devices.clear();
        // Here the position itself serves as the action number, which works because the actions
        // are numbered 0 to 6 without a gap.
        policy->eventout_type = GetEventOutTypeFromIndex(eEventOutIndex(index));
        policy->eventout_values_blob.clear();
        policy->eventout_values.clear();
    }
    if (QStandardItem *target = m_pSourceModel->item(item->row(), 4))
        target->setText(QString());
    // Actions have no option dialog in this column; their parameters are set in the TARGET dialog.
    combo->setDrawAddMoreButton(false);
    item->setData(EVENT_CELL_COMBO, kEventCellKindRole);
}

void QEventTblView::slotEventComboClicked()
{
    QStandardItem *item = senderItem();
    // selectRow expects a row of the view, so the source row is mapped first: after sorting,
    // source row 0 may be displayed as row 3.
    if (item)
        selectRow(m_pProxyModel->mapFromSource(item->index()).row());
}

// Walks the source model, so rows hidden by the filter take the new state as well.
void QEventTblView::slotSelectAllCheckBox(bool check)
{
    if (!m_pSourceModel)
        return;
    for (int row = 0; row < m_pSourceModel->rowCount(); ++row)
        m_pSourceModel->SetItemChecked(row, 0, check);
}

// Expects a source-model index. itemFromIndex returns null for an index of another model, so a
// proxy index ends here. The column then decides which dialog opens.
void QEventTblView::slotClickedAddMoreButton(const QModelIndex &index)
{
    if (!index.isValid() || !m_pSourceModel || !m_pSourceModel->itemFromIndex(index))
        return;
    qCDebug(lcEventTable) << "slot Add more btn!!" << index.column() << index.row();
    const TySpEventPolicy policy = index.data(kEventPolicyRole).value<TySpEventPolicy>();
    if (!policy)
        return;
    if (index.column() == 1) {
        editEventInOption(policy);
        return;
    }
    if (index.column() == 2) {
        // The chosen trigger number is passed only for the trigger kind; other kinds pass -1.
        const int trigger = policy->eventin_type == EVENTIN_TRIGGER
            ? policy->eventin_values.value(QStringLiteral("TRIGGER")).toInt()
            : -1;
        QScopedPointer<UI::QEventDeviceListDialog> dialog(
            new UI::QEventDeviceListDialog(policy->eventin_type, trigger, this));
        dialog->SetPreCheckedItems(policy->eventin_devices);
        placeDialog(dialog.data(), 115);
        // 1 is QDialog::Accepted. On any other result the policy and the cell text stay unchanged.
        if (dialog->exec() != 1)
            return;
        policy->eventin_devices = dialog->GetCurrentCheckedItems();
        // The devices are also kept as a comma-separated list of their indexes: devices 3 and 7
        // give "3,7".
        QStringList indexes;
        for (const TySpDeviceInfo &device : qAsConst(policy->eventin_devices))
            indexes << QString::number(device->GetDeviceIndex());
        policy->eventin_device_list = indexes.join(QLatin1Char(','));
        if (QStandardItem *devices = m_pSourceModel->item(index.row(), 2))
            devices->setText(CreateEventDeviceString(policy->eventin_devices));
        return;
    }
    if (index.column() == 4)
        editTarget(policy, index.row());
}

// Opens the dialog belonging to the policy's kind, preset with the stored option, and stores the
// answer only when accepted. The reference into the policy means a store changes the record
// itself.
void QEventTblView::editEventInOption(const TySpEventPolicy &policy)
{
    // The kind shown by the row's combo box is the policy's own: a change writes it at once.
    QMap<QString, QString> &values = policy->eventin_values;
    // A key not stored yet reads as 0, so the dialog is preset with option 0.
    const auto stored = [&values](const char *key) { return values.value(QLatin1String(key)).toInt(); };
    const auto store
        = [&values](const char *key, int value) { values.insert(QLatin1String(key), QString::number(value)); };
    switch (policy->eventin_type) {
    case EVENTIN_TRIGGER: {
        UI::QEventTriggerDialog dialog(this);
        dialog.SetSelectButton(UI::QEventTriggerDialog::eTriggerNumber(stored("TRIGGER")));
        // slotClickedAddMoreButton reads this same key to tell the device dialog which trigger was
        // chosen.
        if (dialog.exec() == 1)
            store("TRIGGER", dialog.GetSelectButton());
        break;
    }
    case EVENTIN_VA_LINE: {
        UI::QEventVALineDialog dialog(this);
        dialog.SetSelectType(UI::QEventVALineDialog::eVaLineType(stored("VALINE")));
        if (dialog.exec() == 1)
            store("VALINE", dialog.GetSelectType());
        break;
    }
    case EVENTIN_VA_FIELD: {
        UI::QEventVAFieldDialog dialog(this);
        dialog.SetSelectType(UI::QEventVAFieldDialog::eVaModeType(stored("VAFIELD")));
        if (dialog.exec() == 1)
            store("VAFIELD", dialog.GetSelectType());
        break;
    }
    case EVENTIN_VA_INTRUSION: {
        UI::QEventVAIntrusionDialog dialog(this);
        dialog.SetSelectType(UI::QEventVAIntrusionDialog::eVaModeType(stored("VAINTRUSION")));
        if (dialog.exec() == 1)
            store("VAINTRUSION", dialog.GetSelectType());
        break;
    }
    default:
        break;
    }
}

namespace {

// Device tells the caller to write its parameters; NoDevice makes editTarget leave the cell alone.
enum class TargetAnswer { Rejected, NoDevice, Device };

// Runs a target dialog preset with the policy's first target. Accepted with a device, that device
// becomes the policy's only target and its parameters are cleared for the caller to write.
template<typename Dialog>
TargetAnswer RunTarget(Dialog &dialog, const TySpEventPolicy &policy)
{
    // A template suits the dialogs because it needs only SetSelectDevice, exec and GetSelectDevice
    // by name, not a common base class.
    if (!policy->eventout_devices.isEmpty())
        dialog.SetSelectDevice(policy->eventout_devices.first());
    if (dialog.exec() != 1)
        return TargetAnswer::Rejected;
    const TySpDeviceInfo device = dialog.GetSelectDevice();
    if (!device)
        return TargetAnswer::NoDevice;
    // Clearing happens before the caller stores its parameters; values written ahead of RunTarget
    // would be lost. The map is emptied in place, so the reference held by editTarget stays valid.
    policy->eventout_values_blob.clear();
    policy->eventout_values.clear();
    policy->eventout_devices = {device};
    policy->eventout_device_list = QString::number(device->GetDeviceIndex());
    return TargetAnswer::Device;
}

} // namespace

// Each case presets a dialog from stored values, runs it, and stores the new parameters after a
// device was chosen. The has() tests leave a dialog at its own default when nothing is stored,
// instead of forcing 0.
void QEventTblView::editTarget(const TySpEventPolicy &policy, int row)
{
    QMap<QString, QString> &values = policy->eventout_values;
    const auto has = [&values](const char *key) { return values.contains(QLatin1String(key)); };
    const auto stored = [&values](const char *key) { return values.value(QLatin1String(key)).toInt(); };
    const auto store
        = [&values](const char *key, int value) { values.insert(QLatin1String(key), QString::number(value)); };
    TargetAnswer answer = TargetAnswer::Rejected;
    switch (policy->eventout_type) {
    case EVENTOUT_PTZ: {
        UI::QEventPTZPresetDialog dialog(this);
        if (has("PTZ_PRESET"))
            dialog.SetSelectPreset(stored("PTZ_PRESET"));
        placeDialog(&dialog, 125);
        // The getter may be called after exec because the dialog is a local object that lives
        // until the end of the case.
        if ((answer = RunTarget(dialog, policy)) == TargetAnswer::Device)
            store("PTZ_PRESET", dialog.GetSelectPreset());
        break;
    }
    case EVENTOUT_POPUP: {
        UI::QEventPopupWindowSettingDialog dialog(this);
        if (has("DWELL_TIME"))
            dialog.SetSelectDwellTime(stored("DWELL_TIME"));
        if (has("MONITOR"))
            dialog.SetSelectMonitor(stored("MONITOR"));
        placeDialog(&dialog, 105);
        if ((answer = RunTarget(dialog, policy)) == TargetAnswer::Device) {
            // The dwell time is stored with the monitor, though the cell text shows only the
            // monitor.
            store("DWELL_TIME", dialog.GetSelectDwellTime());
            store("MONITOR", dialog.GetSelectMonitor());
        }
        break;
    }
    case EVENTOUT_EVENT_SPOT: {
        UI::QEventEventSpotDialog dialog(this);
        if (has("DWELL_TIME"))
            dialog.SetSelectDwellTime(stored("DWELL_TIME"));
        if (has("WINDOW"))
            dialog.SetSelectLiveWindow(stored("WINDOW"));
        placeDialog(&dialog, 105);
        if ((answer = RunTarget(dialog, policy)) == TargetAnswer::Device) {
            store("DWELL_TIME", dialog.GetSelectDwellTime());
            store("WINDOW", dialog.GetSelectLiveWindow());
        }
        break;
    }
    case EVENTOUT_TRIGGER: {
        UI::QEventTriggerTargetDialog dialog(this);
        // The output first: choosing it rebuilds the device list.
        if (has("TRIGGER"))
            dialog.SetSelectTrigger(stored("TRIGGER"));
        placeDialog(&dialog, 125);
        if ((answer = RunTarget(dialog, policy)) == TargetAnswer::Device)
            store("TRIGGER", dialog.GetSelectTrigger());
        break;
    }
    case EVENTOUT_EMERGENCY_RECORD: {
        UI::QEventERecordDialog dialog(this);
        placeDialog(&dialog, 110);
        // This action has no parameters to store, so the device set by RunTarget is the whole
        // answer.
        answer = RunTarget(dialog, policy);
        break;
    }
    case EVENTOUT_SOUND: {
        // Its own size and place; accepted, the sound is the action's only parameter.
        UI::QEventSoundDialog dialog(this);
        if (has("SOUND_PATH"))
            dialog.SetSoundFilePath(values.value(QStringLiteral("SOUND_PATH")));
        // Sound does not go through RunTarget, so answer stays Rejected and the TARGET text is
        // still refreshed at the end.
        if (dialog.exec() == 1) {
            policy->eventout_values_blob.clear();
            policy->eventout_device_list.clear();
            policy->eventout_devices.clear();
            values.clear();
            values.insert(QStringLiteral("SOUND_TYPE"), QStringLiteral(""));
            values.insert(QStringLiteral("SOUND_PATH"), dialog.GetSoundFilePath());
        }
        break;
    }
    default:
        // "Message Popup" has no target.
        break;
    }
    // Accepted without a device, the policy and its cell stay as they were.
    if (answer == TargetAnswer::NoDevice)
        return;
    // After a cancelled dialog this rebuilds the text from an unchanged policy.
    if (QStandardItem *target = m_pSourceModel->item(row, 4))
        target->setText(CreateEventOutDeviceString(policy));
}

void QEventTblView::placeDialog(QDialog *dialog, int extraHeight)
{
    // Centred over the table, its top edge 100 pixels above the table's.
    dialog->setFixedHeight(height() + extraHeight);
    // The point is in table coordinates until mapToGlobal converts it. For a table 800 wide and a
    // dialog 400 wide, x is 400 - 200 = 200.
    dialog->move(mapToGlobal(QPoint(width() / 2 - dialog->width() / 2, -100)));
}

// Only asks for a full repaint on a wheel turn, for the same reason as with the dragged scroll
// bars; the event goes on to the base class and still scrolls.
bool QEventTblView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Wheel)
        viewport()->update();
    return QTableView::eventFilter(watched, event);
}

// Escape clears the selection on release, and the base class still receives the key.
void QEventTblView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        clearSelection();
    QTableView::keyReleaseEvent(event);
}

void QEventTblView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    columnWidthResize();
}

// A scroll bar does not count as visible while its window is hidden, so widths worked out earlier
// may ignore it; they are checked again once shown.
void QEventTblView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    columnWidthResize();
}

// Splits the free width by percentage shares that add up to 100. Integer division rounds down:
// 1003 pixels give 40, 190, 300, 170 and 300, leaving 3 unused. A hidden column's share is not
// passed to the others.
void QEventTblView::columnWidthResize()
{
    int available = width();
    if (verticalScrollBar()->isVisible())
        available -= verticalScrollBar()->width();
    // An unchanged width ends the call, so repeated show and resize events do not set the columns
    // again.
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    static const int kShares[5] = {4, 19, 30, 17, 30};
    for (int column = 0; column < 5; ++column) {
        if (!isColumnHidden(column))
            setColumnWidth(column, available * kShares[column] / 100);
    }
}

// Paints background and row lines itself, then lets the table draw over them. With no rows the
// base class is skipped and just the empty grid shows.
void QEventTblView::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class opens its own, since a widget
        // allows one active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), m_backgroundColor);
        painter.setPen(m_gridPen);
        // For a row height of 34 the lines fall at y = 33, 67, 101 and so on, continuing below the
        // last row to the viewport's bottom.
        for (int y = m_nRowHeight - 1; y < viewport()->height(); y += m_nRowHeight)
            painter.drawLine(0, y, viewport()->width(), y);
    }
    if (m_pSourceModel && m_pSourceModel->rowCount() > 0)
        QTableView::paintEvent(event);
}

// The base class handles the change first, then the whole viewport is repainted and listeners are
// told.
void QEventTblView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    viewport()->update();
    emit selectionHasChanged(selected.isEmpty());
}
