#include "EventTableItemModel.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Policy/EventOutType.h"
#include "Widgets/PxDragData.h"
#include "Widgets/WidgetSkin.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMutexLocker>
#include <QReadWriteLock>
#include <QSet>
#include <QStandardItem>
#include <QWidget>

#include <pthread.h>

Q_LOGGING_CATEGORY(lcEventList, "ruridure.lists.events", QtWarningMsg)

namespace UI {

namespace {

// Past this many waiting events (the GUI thread stopped taking batches for a long time) the
// oldest are dropped, so a stalled window cannot make the worker's appends grow memory for ever.
constexpr int kQueueLimit = 100000;

// Every cell of the list: its content can be handed to another cell in one step, Qt sharing the
// values, so a batch moves the old rows' contents down instead of moving their cells.
class CEventCell : public QStandardItem
{
public:
    using QStandardItem::QStandardItem;
    void takeContent(const QStandardItem &other) { QStandardItem::operator=(other); }
};

QStandardItem *makeCell(const QString &text, const QString &toolTip)
{
    auto *item = new CEventCell(text);
    item->setToolTip(toolTip);
    // Draggable and droppable, never editable.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    return item;
}

} // namespace

PxEventTableItemModel::PxEventTableItemModel(QObject *parent)
    : QPxTableViewItemModel(parent)
{
    m_pSkin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    if (!m_pSkin)
        m_pSkin = UI::CurrentSkin();
    // The shell registers the list type at start-up too; a model made without the shell (a
    // harness) must still pass batches through the queued connection.
    qRegisterMetaType<NOTIFY_DEVICE_EVENT>("NOTIFY_DEVICE_EVENT");
    qRegisterMetaType<QList<NOTIFY_DEVICE_EVENT>>("QList< NOTIFY_DEVICE_EVENT >");
    setColumnCount(ColumnCount);
    connect(this, &PxEventTableItemModel::signalAddItems, this, &PxEventTableItemModel::slotAddItems,
            Qt::QueuedConnection);
    m_thread = std::thread([this] { batchLoop(); });
    pthread_setname_np(m_thread.native_handle(), "ruridure-evlist");
}

PxEventTableItemModel::~PxEventTableItemModel()
{
    // First out of the container, so that the worker (which feeds under the read lock) is done
    // with this model before anything of it goes.
    if (m_pContainer) {
        QWriteLocker locker(&m_pContainer->m_lock);
        if (m_pContainer->m_pEventListModel == this)
            m_pContainer->m_pEventListModel = nullptr;
        if (m_pContainer->m_pEventListLink == this)
            m_pContainer->m_pEventListLink = nullptr;
        m_pContainer = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_bStop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // Batches still posted to this object are discarded with it by Qt.
}

void PxEventTableItemModel::ShareIn(VxContainer *container)
{
    m_pContainer = container;
    if (!container)
        return;
    container->m_pEventListModel = this;
    container->m_pEventListLink = this;
}

void PxEventTableItemModel::HoldForView(QWidget *view)
{
    if (view && !m_viewsHolding.contains(view))
        m_viewsHolding.append(view);
}

void PxEventTableItemModel::ReleaseForView(QWidget *view)
{
    m_viewsHolding.removeAll(view);
    if (m_viewsHolding.isEmpty())
        delete this;
}

void PxEventTableItemModel::containerDestroyed()
{
    m_pContainer = nullptr;
}

void PxEventTableItemModel::batchLoop()
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(kBatchPeriodMs);
    std::unique_lock<std::mutex> lock(m_wakeLock);
    auto deadline = Clock::now() + period;
    while (!m_bStop) {
        if (m_bPauseRequested) {
            m_bPauseAcknowledged = true;
            m_wake.wait(lock, [this] { return m_bStop || !m_bPauseRequested; });
            // A full period again, so batches stay at least a period apart.
            deadline = Clock::now() + period;
            continue;
        }
        if (m_wake.wait_until(lock, deadline, [this] { return m_bStop || m_bPauseRequested; }))
            continue;
        deadline = Clock::now() + period;
        // The last batch still waits for the GUI thread: this period's events wait in the queue.
        if (m_bBatchPosted.load())
            continue;
        lock.unlock();
        QList<NOTIFY_DEVICE_EVENT> batch;
        quint64 number = 0;
        {
            QMutexLocker queue(&m_queueLock);
            batch.swap(m_queue);
            number = m_nClearNumber.load();
        }
        if (!batch.isEmpty()) {
            m_bBatchPosted = true;
            emit signalAddItems(batch, number);
        }
        lock.lock();
    }
    qCDebug(lcEventList) << "batching thread ends";
}

void PxEventTableItemModel::slotNewDeviceEvent(_NOTIFY_DEVICE_EVENT event)
{
    if (m_bStop)
        return;
    QMutexLocker locker(&m_queueLock);
    if (m_queue.size() >= kQueueLimit) {
        m_queue.removeFirst();
        static std::atomic<bool> logged {false};
        if (!logged.exchange(true))
            qCWarning(lcEventList) << "the live event list lags; its oldest waiting events are dropped";
    }
    m_queue.append(event);
}

void PxEventTableItemModel::SetPause(bool pause)
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_bPauseRequested = pause;
        if (!pause)
            m_bPauseAcknowledged = false;
    }
    m_wake.notify_all();
}

bool PxEventTableItemModel::IsPause() const
{
    return m_bPauseRequested && m_bPauseAcknowledged;
}

void PxEventTableItemModel::ClearList()
{
    QMutexLocker locker(&m_queueLock);
    m_queue.clear();
    m_nClearNumber.fetch_add(1);
}

void PxEventTableItemModel::RemoveAllRows()
{
    // The views hear of the removal (with their screen updates possibly off): a removal they did
    // not hear of would leave them with rows the model no longer has.
    QMutexLocker locker(&m_modelLock);
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

void PxEventTableItemModel::setOwnerUpdates(bool enabled)
{
    if (auto *owner = qobject_cast<QWidget *>(QObject::parent()))
        owner->setUpdatesEnabled(enabled);
    for (QWidget *view : qAsConst(m_viewsHolding))
        view->setUpdatesEnabled(enabled);
}

QString PxEventTableItemModel::EventText(int eventType, const TySpDeviceInfo &device, int number, int *iconId)
{
    int icon = 0;
    QString text;
    switch (eventType) {
    case XDI_EVENT_MOTION:
        text = QCoreApplication::translate("PxEventTableItemModel", "Motion");
        icon = 41;
        break;
    case XDI_EVENT_VIDEO_LOSS:
        text = QCoreApplication::translate("PxEventTableItemModel", "Video Loss");
        icon = 45;
        break;
    case XDI_EVENT_NETWORK_LOSS:
        text = QCoreApplication::translate("PxEventTableItemModel", "Networkloss");
        icon = 42;
        break;
    case XDI_EVENT_ALARM: {
        const bool recorder
            = device && (IsNVRecorderDevice(device->GetDeviceType()) || IsNvrCamera(device->GetDeviceType()));
        text = recorder ? QCoreApplication::translate("PxEventTableItemModel", "Alarm") : QCoreApplication::translate("PxEventTableItemModel", "Alarm %1").arg(number);
        icon = 39;
        break;
    }
    case XDI_EVENT_TRIGGER:
        text = QCoreApplication::translate("PxEventTableItemModel", "Trigger %1").arg(number);
        icon = 44;
        break;
    case XDI_EVENT_AUDIO_DETECT:
        text = QCoreApplication::translate("PxEventTableItemModel", "Audio");
        icon = 40;
        break;
    case XDI_EVENT_HDD_ERROR:
        text = QCoreApplication::translate("PxEventTableItemModel", "HDD Error");
        icon = 46;
        break;
    case XDI_EVENT_VA_MOTION:
        text = QCoreApplication::translate("PxEventTableItemModel", "VA Motion");
        icon = 41;
        break;
    case XDI_EVENT_VA_LINE:
        text = QCoreApplication::translate("PxEventTableItemModel", "Line Detect");
        icon = 41;
        break;
    case XDI_EVENT_VA_FIELD:
        text = QCoreApplication::translate("PxEventTableItemModel", "Field Detect");
        icon = 41;
        break;
    case XDI_EVENT_VA_ABSENT:
        text = QCoreApplication::translate("PxEventTableItemModel", "Absent");
        icon = 41;
        break;
    case XDI_EVENT_VA_LOITERING:
        text = QCoreApplication::translate("PxEventTableItemModel", "Loitering");
        icon = 41;
        break;
    case XDI_EVENT_TAMPERING:
        text = QCoreApplication::translate("PxEventTableItemModel", "Tamper");
        icon = 43;
        break;
    case XDI_EVENT_VA_HUMAN_DETECT:
        text = QCoreApplication::translate("PxEventTableItemModel", "Human Detect");
        icon = 41;
        break;
    case XDI_EVENT_VA_INTRUSION:
        text = QCoreApplication::translate("PxEventTableItemModel", "Intrusion");
        icon = 41;
        break;
    case XDI_EVENT_FLAME_DETECT:
        text = QCoreApplication::translate("PxEventTableItemModel", "Flame Detect");
        icon = 47;
        break;
    default:
        text = QCoreApplication::translate("PxEventTableItemModel", "Unknown");
        break;
    }
    if (iconId)
        *iconId = icon;
    return text;
}

PxEventTableItemModel::BatchContext PxEventTableItemModel::newBatchContext() const
{
    BatchContext context;
    context.user = QGlobalConfig::GetInstance()->Get_LoginUser();
    return context;
}

QList<QStandardItem *> PxEventTableItemModel::makeRow(BatchContext &context, const TySpDeviceInfo &device, int type,
                                                      const QDateTime &time, const QStringList &policyKeys,
                                                      int number) const
{
    if (!device)
        return {};
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QString guid = device->GetGuid();
    auto known = context.devices.find(guid);
    if (known == context.devices.end()) {
        BatchContext::Device entry;
        entry.name = device->GetDeviceName(true);
        entry.shown = entry.name;
        entry.address = device->GetAddress();
        // Rows only for what the logged-in user may see (nobody logged in: none); a view's
        // actions check again when they run.
        entry.usable = hub->IsUserDevice(context.user, guid);
        if (entry.usable && IsNvrCamera(device->GetDeviceType())) {
            const TySpDeviceInfo parent = hub->GetDevice(int(device->GetParentDeviceIndex()));
            if (parent)
                entry.shown += QStringLiteral(" (%1)").arg(parent->GetDeviceName(true));
            else
                entry.usable = false;
        }
        known = context.devices.insert(guid, entry);
    }
    if (!known->usable)
        return {};

    int iconId = 0;
    const QString eventText = EventText(type, device, number, &iconId);

    const QString policyKey = policyKeys.join(QLatin1Char('\n'));
    auto texts = context.policies.find(policyKey);
    if (texts == context.policies.end()) {
        QString eventOut;
        QString target;
        QList<TySpEventPolicy> policies;
        for (const QString &key : policyKeys)
            if (const TySpEventPolicy policy = hub->GetEventPolicy(key))
                policies << policy;
        for (const TySpEventPolicy &policy : qAsConst(policies))
            eventOut += EnumString<eEventOutType>::From(eEventOutType(policy->eventout_type)) + QStringLiteral(", ");
        for (const TySpEventPolicy &policy : qAsConst(policies))
            for (const TySpDeviceInfo &out : policy->eventout_devices)
                if (out)
                    target += out->GetDeviceName(true) + QStringLiteral(", ");
        if (!eventOut.isEmpty())
            eventOut.chop(2);
        if (!target.isEmpty())
            target.chop(2);
        texts = context.policies.insert(policyKey, qMakePair(eventOut, target));
    }

    // A local time is shown as it is: converting it again costs a time-zone look-up per row.
    const QString timeText
        = context.locale.toString(time.timeSpec() == Qt::LocalTime ? time : time.toLocalTime(), m_strDateTimeFormat);

    QStandardItem *deviceCell = makeCell(known->shown, known->name);
    // The GUID, not a reference to the record: a row outlives the device it names.
    deviceCell->setData(guid, RecordRole);
    QStandardItem *eventCell = makeCell(eventText, eventText);
    if (iconId != 0 && m_pSkin) {
        auto icon = context.icons.find(iconId);
        if (icon == context.icons.end()) {
            QVariant value;
            if (GUI_SKIN::IconImages *image = m_pSkin->get_icon_image(static_cast<unsigned short>(iconId)))
                if (image->icon)
                    value = *image->icon;
            icon = context.icons.insert(iconId, value);
        }
        if (icon->isValid())
            eventCell->setData(*icon, Qt::DecorationRole);
    }
    QStandardItem *timeCell = makeCell(timeText, timeText);
    timeCell->setData(time, RecordRole);
    timeCell->setData(16, RightInsetRole);
    return {deviceCell,
            makeCell(known->address, known->address),
            eventCell,
            makeCell(texts->first, QStringLiteral("event out")),
            makeCell(texts->second, QStringLiteral("target")),
            timeCell};
}

void PxEventTableItemModel::placeBlock(const QList<QList<QStandardItem *>> &rows, int trim)
{
    const int made = rows.size();
    const int before = rowCount();
    trim = qBound(0, trim, before);
    if (made == 0 && trim == 0)
        return;
    if (columnCount() < ColumnCount)
        setColumnCount(ColumnCount);
    const int kept = before - trim; // old rows that stay, each moving down by `made`
    const int after = kept + made;

    // Cells come and go only at the bottom. A cell that moves keeps a stale cached position in
    // Qt's item model, and every later removal of it searches the whole list for it: inserting at
    // the top and trimming at the bottom made a batch cost the square of its size.
    if (after < before) {
        removeRows(after, before - after);
    } else if (after > before) {
        insertRows(before, after - before);
        const QSignalBlocker quiet(this);
        for (int row = before; row < after; ++row)
            for (int column = 0; column < ColumnCount; ++column)
                setItem(row, column, new CEventCell);
    }
    if (made == 0)
        return; // only trimmed: nothing moves

    // The contents move down by `made` and the batch's rows fill the top; selections and other
    // kept indexes follow their rows, those of trimmed rows end.
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    QModelIndexList movedTo;
    for (const QModelIndex &from : persistent) {
        if (from.parent().isValid())
            continue;
        moved << from;
        movedTo << (from.row() < kept ? index(from.row() + made, from.column()) : QModelIndex());
    }
    {
        const QSignalBlocker quiet(this);
        const auto assign = [this](int row, int column, const QStandardItem &content) {
            auto *cell = dynamic_cast<CEventCell *>(item(row, column));
            if (!cell) {
                cell = new CEventCell;
                setItem(row, column, cell);
            }
            cell->takeContent(content);
        };
        for (int row = after - 1; row >= made; --row)
            for (int column = 0; column < ColumnCount; ++column)
                if (const QStandardItem *content = item(row - made, column))
                    assign(row, column, *content);
        const CEventCell empty;
        for (int row = 0; row < made; ++row) {
            for (int column = 0; column < ColumnCount; ++column) {
                QStandardItem *content = rows.at(row).value(column);
                if (content)
                    assign(row, column, *content);
                else
                    assign(row, column, empty);
                delete content;
            }
        }
    }
    changePersistentIndexList(moved, movedTo);
    emit layoutChanged();
}

QStringList PxEventTableItemModel::mimeTypes() const
{
    return QPxTableViewItemModel::mimeTypes() << kPxDeviceKeysDragFormat;
}

QMimeData *PxEventTableItemModel::mimeData(const QModelIndexList &indexes) const
{
    QMimeData *data = QPxTableViewItemModel::mimeData(indexes);
    if (!data)
        return nullptr;
    QStringList keys;
    QStringList times;
    QSet<int> rows;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid() || index.model() != this || rows.contains(index.row()))
            continue;
        rows.insert(index.row());
        const QString key = this->index(index.row(), ColDevice).data(RecordRole).toString();
        if (key.isEmpty())
            continue;
        keys << key;
        times << this->index(index.row(), ColTime).data(RecordRole).toDateTime().toString(Qt::ISODateWithMs);
    }
    data->setData(kPxDeviceKeysDragFormat, keys.join(QLatin1Char('\n')).toUtf8());
    data->setData(kPxEventTimesDragFormat, times.join(QLatin1Char('\n')).toUtf8());
    return data;
}

bool PxEventTableItemModel::addItem(TySpDeviceInfo device, XDI_EVENT_TYPE type, QDateTime time, QStringList policyKeys,
                                    int number)
{
    BatchContext context = newBatchContext();
    const QList<QStandardItem *> row = makeRow(context, device, type, time, policyKeys, number);
    if (row.isEmpty())
        return false;
    QMutexLocker locker(&m_modelLock);
    placeBlock({row}, 0);
    return true;
}

void PxEventTableItemModel::slotAddItems(const QList<NOTIFY_DEVICE_EVENT> &events, quint64 clearNumber)
{
    // Taken: the batching thread may post the next one.
    struct Taken
    {
        std::atomic<bool> &posted;
        ~Taken() { posted = false; }
    } taken {m_bBatchPosted};
    if (clearNumber != m_nClearNumber.load()) {
        qCDebug(lcEventList) << "a batch of" << events.size() << "events from before the last clear is dropped";
        return;
    }
    if (events.isEmpty())
        return;
    setOwnerUpdates(false);
    {
        QMutexLocker locker(&m_modelLock);
        const int rows = rowCount();
        const int count = events.size();
        // Every event of the batch counts, also those that will make no row; a batch larger than
        // the list removes nothing.
        const int trim = rows > kTrimAbove && count <= rows ? count : 0;

        QGlobalConfig *hub = QGlobalConfig::GetInstance();
        BatchContext context = newBatchContext();
        QHash<QString, TySpDeviceInfo> records; // the hub's records by GUID, for this batch
        QList<QList<QStandardItem *>> block; // newest first
        block.reserve(count);
        for (const NOTIFY_DEVICE_EVENT &event : events) {
            if (m_bPauseRequested)
                break; // a view is clearing: the rest of the batch goes
            auto found = records.find(event.strGuid);
            if (found == records.end())
                found = records.insert(event.strGuid, hub->GetDevice(event.strGuid));
            const TySpDeviceInfo device = *found;
            if (!device)
                continue;
            QList<QStandardItem *> row
                = makeRow(context, device, event.nType, event.dtTime, event.lstPolicyGuids, event.nChannel);
            if (!row.isEmpty())
                block.prepend(row);
        }
        const int made = block.size();
        placeBlock(block, trim);
        if (lcEventList().isDebugEnabled()) {
            // What the rows show, for whoever watches the program from outside.
            for (int row = made - 1; row >= 0; --row) {
                const auto text = [this, row](int column) {
                    const QStandardItem *cell = item(row, column);
                    return cell ? cell->text() : QString();
                };
                qCDebug(lcEventList).noquote()
                    << QStringLiteral("event row %1 device \"%2\" event \"%3\" out \"%4\" time \"%5\"")
                           .arg(row)
                           .arg(text(ColDevice), text(ColEvent), text(ColEventOut), text(ColTime));
            }
        }
    }
    setOwnerUpdates(true);
}

} // namespace UI
