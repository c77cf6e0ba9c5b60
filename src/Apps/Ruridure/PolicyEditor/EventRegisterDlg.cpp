/*
 * Runs the page that lists, searches, adds, deletes and schedules event policies, and the tab that
 * wraps it. Loading fills the table from the configuration and keeps a deep copy as the snapshot,
 * against which a save compares the configuration's policies. Policies lose devices the
 * configuration no longer holds when the page is shown and again at the start of a save. The
 * schedule grid follows the table's current row through selection changes, the Schedule button and
 * row removals. The table and the grid exist only if the buttons could be made, so the slots test
 * their pointers first.
 */
#include "EventRegisterDlg.h"

#include "Config/GlobalConfig.h"
#include "EventScheduleTableView.h"
#include "EventTblModel.h"
#include "EventTblView.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPainter>
#include <QRegExp>
#include <QVBoxLayout>

#include <algorithm>

QEventRegisterDlg::QEventRegisterDlg(QWidget *parent, Qt::WindowFlags flags)
    : QMenuDialog(parent, flags)
{
    // A frameless child of its tab page, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    InitDlgItems();
}

void QEventRegisterDlg::InitDlgItems()
{
    // The top widget comes first because the search box and the buttons are added to its layout.
    makeTopWidget();
    makeEventSearchFilter();
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 2);
    m_pLayout->setSpacing(0);
    m_pLayout->addWidget(m_pTopWidget);
    if (!makeEventButtons()) {
        // Without the skin's button look the page is only its search box: no table to load into.
        qCWarning(lcSetup) << "skin text-button info 1 missing: the Event page shows no table";
        m_pLayout->addStretch(1);
        return;
    }
    m_pEventTable = new QEventTblView(this, VxSetupContainer::instance()->m_pContainer);
    connect(m_pEventTable, &QEventTblView::selectionHasChanged, this,
            &QEventRegisterDlg::slotEventTableViewChangeSelected);
    // Needs the table, which it hands to the schedule grid.
    makeScheduleWidget();
    // A row can go without a selection change (a ticked row, or a current row never selected).
    connect(m_pEventTable->sourceModel(), &QAbstractItemModel::rowsRemoved, this,
            &QEventRegisterDlg::slotEventRowsRemoved);
    m_pLayout->addWidget(m_pEventTable);
    m_pLayout->addWidget(m_pScheduleWidget);
    m_pScheduleWidget->hide();
}

void QEventRegisterDlg::makeTopWidget()
{
    m_pTopWidget = new QWidget(this);
    auto *row = new QHBoxLayout(m_pTopWidget);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(0);
}

void QEventRegisterDlg::makeEventSearchFilter()
{
    m_pSearch = CreateOrviaSearch(1, tr("Search"), m_pTopWidget);
    if (!m_pSearch)
        return;
    m_pSearch->setFixedSize(340, 34);
    connect(m_pSearch, &QOrviaSearch::sigTextChanged, this, &QEventRegisterDlg::slotKeyboardSearch);
    m_pTopWidget->layout()->addWidget(m_pSearch);
}

bool QEventRegisterDlg::makeEventButtons()
{
    // The cast holds because makeTopWidget() gives this widget a QHBoxLayout. The stretch added
    // next pushes the buttons to the right, away from the search box.
    auto *row = static_cast<QHBoxLayout *>(m_pTopWidget->layout());
    row->addStretch(1);
    if (!m_pSkinEntry || !m_pSkinEntry->get_text_button_info(1))
        return false;
    // Each entry names the member that receives its button, so one loop can create, connect and
    // store all of them.
    struct Row
    {
        const char *text;
        unsigned int image;
        void (QEventRegisterDlg::*slot)();
        QOrviaButton **button;
    };
    const Row rows[] = {
        {QT_TR_NOOP("Add Event"), 72, &QEventRegisterDlg::slotClickedAddEventBtn, &m_pAddButton},
        {QT_TR_NOOP("Schedule"), 104, &QEventRegisterDlg::slotClickedScheduleBtn, &m_pScheduleButton},
        {QT_TR_NOOP("Delete"), 74, &QEventRegisterDlg::slotClickedDeleteEventBtn, &m_pDeleteButton},
    };
    QFont *font = m_pSkinEntry->get_font(19);
    bool first = true;
    for (const Row &entry : rows) {
        // QT_TR_NOOP only marks the text for translation; the translation itself happens here, at
        // run time.
        const QString text = tr(entry.text);
        const int textWidth = font ? QFontMetrics(*font).horizontalAdvance(text) : 0;
        // Text up to 104 pixels wide gets the common width of 118; wider text gets 20 pixels more
        // than its own, so 130 gives 150. Without a font the width counts as 0 and the button
        // starts at 118.
        const QSize size(textWidth <= 104 ? 118 : textWidth + 20, 34);
        QOrviaButton *button = CreateOrviaButton(4, size, text, entry.image, eImgType_ButtonImage, m_pTopWidget);
        if (!button)
            return false;
        if (font)
            button->setFont(*font);
        button->WidenToText();
        connect(button, &QAbstractButton::clicked, this, entry.slot);
        *entry.button = button;
        if (!first)
            row->addSpacing(8);
        row->addWidget(button);
        first = false;
    }
    return true;
}

void QEventRegisterDlg::makeScheduleWidget()
{
    m_pScheduleWidget = new QWidget(this);
    m_pScheduleWidget->setFixedSize(1216, 335);
    auto *panel = new QVBoxLayout(m_pScheduleWidget);
    panel->setContentsMargins(0, 14, 0, 0);
    panel->setSpacing(0);
    m_pScheduleTable = new UI::QEventScheduleTableView(m_pScheduleWidget);
    m_pScheduleTable->SetEventTableView(m_pEventTable);
    // Of the panel's 335 pixels the top margin takes 14 and the grid 282, which leaves 39 for the
    // legend below.
    m_pScheduleTable->setFixedSize(1216, 282);
    panel->addWidget(m_pScheduleTable);

    auto *legend = new QHBoxLayout;
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(0);
    legend->addStretch(1);
    QFont *font = m_pSkinEntry ? m_pSkinEntry->get_font(19) : nullptr;
    const struct
    {
        unsigned int pixmap;
        const char *text;
    } marks[] = {{32, QT_TR_NOOP("On")}, {33, QT_TR_NOOP("Off")}};
    for (int i = 0; i < 2; ++i) {
        if (i)
            legend->addSpacing(20);
        auto *mark = new QLabel(m_pScheduleWidget);
        GUI_SKIN::PixmapImages *image = m_pSkinEntry ? m_pSkinEntry->get_pixmap_image(marks[i].pixmap) : nullptr;
        // Without the skin's picture the mark stays empty, but its text is still shown.
        if (image && image->image)
            mark->setPixmap(*image->image);
        legend->addWidget(mark);
        legend->addSpacing(5);
        auto *label = new UI::QPxLabel(tr(marks[i].text), m_pScheduleWidget);
        label->setTextColor(QColor(89, 106, 119));
        if (font)
            label->setFont(*font);
        legend->addWidget(label);
    }
    panel->addLayout(legend);
}

void QEventRegisterDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
}

int QEventRegisterDlg::LoadToDlgItems(QGlobalConfig *config)
{
    if (!config)
        return -1;
    m_pConfig = config;
    if (m_pEventTable) {
        for (const TySpEventPolicy &policy : config->GetAllEventPolicy(true))
            if (policy)
                m_pEventTable->insertEventItem(-1, policy);
    }
    // Taken only while the snapshot is empty, so another load does not turn unsaved edits into the
    // new baseline. It has to be a deep copy: the page edits the policies in place, and shared
    // records would change along with them.
    if (m_snapshot.isEmpty())
        m_snapshot = config->GetAllEventPolicyDeepCopy(true);
    return 0;
}

namespace {

// A stored device by its table index (the live hub and the Setup copy each give their records
// GUIDs of their own), one not yet stored by its GUID.
QStringList DeviceKeys(const QList<TySpDeviceInfo> &devices)
{
    QStringList keys;
    for (const TySpDeviceInfo &device : devices) {
        // A null entry still yields a key, so the result has as many keys as there are devices.
        if (!device)
            keys << QString();
        else if (device->GetDeviceIndex() > 0)
            keys << QString::number(device->GetDeviceIndex());
        else
            keys << device->GetGuid();
    }
    // Sorting makes the order of the devices irrelevant: indexes 7, 12 and 12, 7 both become "12",
    // "7", since the keys are compared as text.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool SameDevices(const QList<TySpDeviceInfo> &a, const QList<TySpDeviceInfo> &b)
{
    return a.size() == b.size() && DeviceKeys(a) == DeviceKeys(b);
}

} // namespace

bool QEventRegisterDlg::IsChangeEventPolicyData(QGlobalConfig *config)
{
    if (!config)
        return true;
    // Differing counts settle the matter at once. One deletion plus one addition leaves the count
    // the same, but the new policy's GUID is then not found in the snapshot.
    const QList<TySpEventPolicy> current = config->GetAllEventPolicy(true);
    if (current.size() != m_snapshot.size())
        return true;
    for (const TySpEventPolicy &policy : current) {
        const TySpEventPolicy before = GetEventPolicy(m_snapshot, policy ? policy->guid : QString());
        if (!before)
            return true;
        // A Save's apply points the copy's stored policies at the live hub's records of the same
        // devices: a source or target is the same device whichever record holds it.
        TySpEventPolicy comparable(new tagEventPolicyStruct(*before));
        // When both lists name the same devices, the scratch copy takes over the current one, so
        // that the comparison below does not report a mere change of records. The snapshot's own
        // policy stays untouched.
        if (SameDevices(before->eventin_devices, policy->eventin_devices))
            comparable->eventin_devices = policy->eventin_devices;
        if (SameDevices(before->eventout_devices, policy->eventout_devices))
            comparable->eventout_devices = policy->eventout_devices;
        if (!config->IsEqualEventPolicyInfo(policy, comparable))
            return true;
    }
    return false;
}

void QEventRegisterDlg::showEvent(QShowEvent *event)
{
    QMenuDialog::showEvent(event);
    // Devices may have been deleted on another tab while this page was hidden.
    dropDeletedDevices();
}

void QEventRegisterDlg::dropDeletedDevices()
{
    if (!m_pEventTable || !m_pConfig)
        return;
    QGlobalConfig *config = m_pConfig;
    // After a Save a policy may hold the live hub's record of a device, whose GUID is not the copy's:
    // the unique key or the table index names the same device in both.
    const auto held = [config](const TySpDeviceInfo &device) {
        // A null entry counts as not held and is therefore removed from its list.
        if (!device)
            return false;
        // One match of the three is enough. An empty key or an index of 0 identifies no stored
        // device and is not looked up.
        const bool own = config->GetDevice(device->GetGuid())
            || (!device->GetUniqueKey().isEmpty() && config->GetDeviceByUniqueKey(device->GetUniqueKey()))
            || (device->GetDeviceIndex() > 0 && config->GetDevice(int(device->GetDeviceIndex())));
        if (!own)
            return false;
        const qint64 parentIndex = qint64(device->GetParentDeviceIndex());
        // A channel needs its recorder as well: even if it is still found itself, it goes once its
        // parent is gone. A device without a parent GUID passes on its own match.
        return device->GetParentGuid().isEmpty() || config->GetDevice(device->GetParentGuid())
            || (parentIndex > 0 && config->GetDevice(int(parentIndex)));
    };
    // Walks the source model and not the filtered view, so that policies hidden by the search are
    // cleaned too.
    QEventTblModel *model = m_pEventTable->sourceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const TySpEventPolicy policy = model->index(row, 0).data(UI::kEventTablePolicyRole).value<TySpEventPolicy>();
        if (!policy)
            continue;
        bool dropped = false;
        for (QList<TySpDeviceInfo> *devices : {&policy->eventin_devices, &policy->eventout_devices}) {
            for (auto it = devices->begin(); it != devices->end();) {
                if (held(*it)) {
                    ++it;
                    continue;
                }
                // The name is collected before erase(), which ends the iterator's use of this
                // entry.
                if (*it)
                    m_droppedDevices << (*it)->GetDeviceName(true);
                // erase() returns the entry that follows, so the loop must not advance again here.
                it = devices->erase(it);
                dropped = true;
            }
        }
        if (!dropped)
            continue;
        // The text forms are rebuilt from the shortened lists so that both describe the same
        // devices.
        policy->eventin_device_list = QGlobalConfig::DeviceListToString(policy->eventin_devices, true);
        policy->eventout_device_list = QGlobalConfig::DeviceListToString(policy->eventout_devices, true);
        // The cells hold ready-made text and would otherwise go on showing the dropped devices.
        if (QStandardItem *source = model->item(row, 2))
            source->setText(QEventTblView::CreateEventDeviceString(policy->eventin_devices));
        if (QStandardItem *target = model->item(row, 4))
            target->setText(QEventTblView::CreateEventOutDeviceString(policy));
    }
}

int QEventRegisterDlg::SaveToDlgItems(QGlobalConfig *config, bool)
{
    // Devices deleted on the Devices tab leave the policies before they are compared and stored,
    // and the operator learns which: a policy may be left without a source or a target.
    dropDeletedDevices();
    if (!m_droppedDevices.isEmpty()) {
        // A camera used by three policies was collected three times but is named once.
        m_droppedDevices.removeDuplicates();
        const QString text = tr("These deleted devices were removed from the event policies that named them:\n%1")
                                 .arg(m_droppedDevices.join(QStringLiteral(", ")));
        // Cleared once the text is built, so the next save does not report the same devices again.
        m_droppedDevices.clear();
        qCWarning(lcSetup).noquote() << "deleted devices removed from event policies";
        // Not modal: the Save goes on and ends with its own answer.
        auto *box = new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this,
                                         m_pSkinEntry, true);
        // No pointer to the box is kept; it deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose, true);
        box->open();
    }
    // The null test has to come first, because IsChangeEventPolicyData() answers true for a
    // missing configuration, while a save without one reports 0.
    if (!config || !IsChangeEventPolicyData(config))
        return 0;
    // The saved state becomes the new baseline: a second save without further edits returns 0.
    m_snapshot = config->GetAllEventPolicyDeepCopy(true);
    return 1;
}

TySpEventPolicy QEventRegisterDlg::GetEventPolicy(QList<TySpEventPolicy> list, QString key)
{
    for (const TySpEventPolicy &policy : list)
        if (policy && policy->guid == key)
            return policy;
    // A null pointer tells the caller that no policy has this GUID.
    return TySpEventPolicy();
}

void QEventRegisterDlg::slotKeyboardSearch(const QString &text)
{
    // Searched for as written, without regard to case, as the other setup tables do: a name with
    // "(" or "." is never read as a pattern.
    if (m_pEventTable)
        m_pEventTable->proxyModel()->setFilterRegExp(QRegExp(text, Qt::CaseInsensitive, QRegExp::FixedString));
}

TySpEventPolicy QEventRegisterDlg::currentPolicy() const
{
    const QModelIndex current = m_pEventTable ? m_pEventTable->currentIndex() : QModelIndex();
    if (!current.isValid())
        return TySpEventPolicy();
    // The view's index counts the filtered rows. If the search leaves only the fifth policy, its
    // view row is 0 and its source row is 4, so the index is mapped before the policy is read.
    const QModelIndex source = m_pEventTable->proxyModel()->mapToSource(current);
    return source.data(UI::kEventTablePolicyRole).value<TySpEventPolicy>();
}

void QEventRegisterDlg::slotEventTableViewChangeSelected(bool bNotSelected)
{
    qCDebug(lcSetup) << "EventTable View Select Change!!" << bNotSelected;
    if (!m_pEventTable || !m_pScheduleTable)
        return;
    if (bNotSelected) {
        m_pEventTable->clearSelection();
        // Clearing the selection leaves the current index where it was, and currentPolicy() would
        // still return that row's policy; an invalid index resets it as well.
        m_pEventTable->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_pScheduleTable->SetEventSchedulePolicy(TySpEventPolicy());
        return;
    }
    // Without a current policy the grid keeps what it shows.
    if (TySpEventPolicy policy = currentPolicy())
        m_pScheduleTable->SetEventSchedulePolicy(policy);
}

void QEventRegisterDlg::slotClickedAddEventBtn()
{
    // A policy is not created while the configuration has no device at all.
    if (!m_pEventTable || !m_pConfig || m_pConfig->GetAllDevice(false).isEmpty())
        return;
    // A new policy starts as a recorder alarm that calls PTZ preset "0". The same pointer goes to
    // the configuration and to the table row.
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = EVENTIN_RECORDER_ALARM;
    policy->eventout_type = EVENTOUT_PTZ;
    policy->eventout_values.insert(QStringLiteral("PTZ_PRESET"), QStringLiteral("0"));
    m_pConfig->CreateEventPolicy(policy, false);
    m_pEventTable->insertEventItem(-1, policy);
}

void QEventRegisterDlg::slotClickedScheduleBtn()
{
    if (!m_pScheduleWidget || !m_pScheduleTable)
        return;
    // The button toggles the panel. Closing it also empties the grid, and opening it loads the
    // current row's policy again.
    if (m_pScheduleWidget->isVisible()) {
        m_pScheduleTable->SetEventSchedulePolicy(TySpEventPolicy());
        m_pScheduleWidget->hide();
        return;
    }
    m_pScheduleWidget->show();
    if (TySpEventPolicy policy = currentPolicy())
        m_pScheduleTable->SetEventSchedulePolicy(policy);
}

void QEventRegisterDlg::slotEventRowsRemoved()
{
    if (!m_pScheduleTable || !m_pEventTable)
        return;
    // An empty grid has nothing to lose, whichever rows were removed.
    const TySpEventPolicy shown = m_pScheduleTable->GetEventSchedulePolicy();
    if (!shown)
        return;
    QAbstractItemModel *source = m_pEventTable->sourceModel();
    for (int row = 0; row < source->rowCount(); ++row) {
        // Compares the pointers, so it looks for this very policy object. Searching the source
        // model means that a row merely hidden by the filter still counts as present.
        if (source->index(row, 0).data(UI::kEventTablePolicyRole).value<TySpEventPolicy>() == shown)
            return;
    }
    // The shown policy went: the grid shows the row now current while the panel is open, else nothing.
    const bool panelShown = m_pScheduleWidget && m_pScheduleWidget->isVisible();
    m_pScheduleTable->SetEventSchedulePolicy(panelShown ? currentPolicy() : TySpEventPolicy());
}

void QEventRegisterDlg::slotClickedDeleteEventBtn()
{
    // Rows that go are reported by the model's rowsRemoved signal, and slotEventRowsRemoved() then
    // updates the grid.
    if (m_pEventTable)
        m_pEventTable->deleteEventItem();
}

// ---- The tab page ---------------------------------------------------------------------------------

QEventDlg::QEventDlg(QWidget *parent, Qt::WindowFlags flags)
    : QTabDialog(parent, flags)
{
    AddSubPage<QEventRegisterDlg>(tr("Event"));
    if (m_pMenuWidget)
        m_pMenuWidget->slotClickedMenuButton(1);
}

QEventRegisterDlg *QEventDlg::GetRegisterPage() const
{
    // Index 0 is the page the constructor adds first. The cast gives null if no such page is
    // there, and the load and save calls below allow for that.
    return qobject_cast<QEventRegisterDlg *>(GetSubPage(0));
}

int QEventDlg::LoadToDlgItems(QGlobalConfig *config)
{
    QEventRegisterDlg *page = GetRegisterPage();
    // A missing page is reported as -1, the same answer the page gives for a missing
    // configuration.
    return page ? page->LoadToDlgItems(config) : -1;
}

int QEventDlg::SaveToDlgItems(QGlobalConfig *config, bool flag)
{
    QEventRegisterDlg *page = GetRegisterPage();
    // Without a page there is nothing to compare, so the answer is 0, as for unchanged policies.
    return page ? page->SaveToDlgItems(config, flag) : 0;
}

void QEventDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_linePen);
    // Drawn after the fill, which would otherwise cover it. The last pixel row is height() - 1, so
    // a page 600 high gets its line at 599.
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}
