#include "CommonTblListModel.h"

#include "Config/GlobalConfig.h"
#include "Lists/ProgressItem.h"

#include <QColor>
#include <QLocale>

namespace {

constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;

void registerRecordTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
        qRegisterMetaType<ExportTaskInfo>("EXPORT_TASK_INFO");
        qRegisterMetaType<BookmarkSearchData>("ST_BOOKMARK_SEARCH_DATA");
        qRegisterMetaType<EventSearchData>("ST_EVENT_SEARCH_DATA");
        qRegisterMetaType<PosEventSearchtData>("ST_POS_EVENT_SEARCH_DATA");
        qRegisterMetaType<commonIndexData>("COMMON_INDEX_DATA");
        qRegisterMetaType<QProgressItem *>("QProgressItem*");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QCommonTblListModel::QCommonTblListModel(QObject *parent, int nColumns, int nViewMode, GUI_SKIN::CSkinEntry *pSkin)
    : QStandardItemModel(0, nColumns, parent)
    , m_pSkin(pSkin)
    , m_nViewMode(nViewMode)
{
    registerRecordTypes();
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            countSequences(first, last, 1);
    });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    countSequences(first, last, -1);
            });
    connect(this, &QAbstractItemModel::modelReset, this, &QCommonTblListModel::recountSequences);
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &, const QVector<int> &roles) {
                if (!topLeft.parent().isValid() && topLeft.column() == 0
                    && (roles.isEmpty() || roles.contains(RecordRole)))
                    recountSequences();
            });
}

QCommonTblListModel::~QCommonTblListModel() = default;

void QCommonTblListModel::countSequences(int first, int last, int by)
{
    for (int row = first; row <= last; ++row) {
        const QVariant record = index(row, 0).data(RecordRole);
        if (record.userType() != QMetaType::Int)
            continue;
        int &count = m_sequenceCounts[record.toInt()];
        count += by;
        if (count <= 0)
            m_sequenceCounts.remove(record.toInt());
    }
}

void QCommonTblListModel::recountSequences()
{
    m_sequenceCounts.clear();
    if (rowCount() > 0)
        countSequences(0, rowCount() - 1, 1);
}

void QCommonTblListModel::SetFontEx(QFont *font, QColor *, QColor *)
{
    if (font)
        m_font = *font;
}

QString QCommonTblListModel::dateTimeToAppFormatString(const QDateTime &dt) const
{
    return QLocale().toString(dt, m_strDateFormat + QLatin1Char(' ') + m_strTimeFormat);
}

QString QCommonTblListModel::SizeText(quint64 bytes)
{
    constexpr quint64 kGiB = 1073741824ull;
    if (bytes < kGiB)
        return QStringLiteral("%1MB").arg(double(bytes) / 1048576.0, 0, 'f', 1);
    return QStringLiteral("%1GB").arg(double(bytes) / double(kGiB), 0, 'f', 1);
}

QString QCommonTblListModel::TaskSizeText(quint64 bytes)
{
    return bytes == 0 ? QObject::tr("Unknown") : SizeText(bytes);
}

QString QCommonTblListModel::ActionText(int state)
{
    switch (state) {
    case EXPORT_ROW_QUEUED:
    case EXPORT_ROW_RUNNING:
        return tr("Cancel");
    case EXPORT_ROW_COMPLETED:
        return tr("Open");
    case EXPORT_ROW_FAILED:
        return tr("Retry");
    default:
        return QString();
    }
}

QStandardItem *QCommonTblListModel::cell(const QString &text, int alignment)
{
    auto *item = new QStandardItem(text);
    item->setData(alignment, Qt::TextAlignmentRole);
    return item;
}

bool QCommonTblListModel::insertCells(int row, QList<QStandardItem *> cells)
{
    // The standard model ignores a row out of range and keeps nothing of it: the cells are ours.
    if (cells.isEmpty() || row < 0 || row > rowCount()) {
        qDeleteAll(cells);
        return false;
    }
    insertRow(row, cells);
    return true;
}

bool QCommonTblListModel::InsertItem(int row, QSharedPointer<DEVICE_INFO> spDevice)
{
    return InsertItem(row, spDevice, false);
}

bool QCommonTblListModel::InsertItem(int row, QSharedPointer<DEVICE_INFO> spDevice, bool bCheck)
{
    if (!spDevice)
        return false;
    QStandardItem *first = cell(spDevice->GetDeviceName(true), kLeft);
    first->setData(QVariant::fromValue(spDevice), RecordRole);
    first->setData(spDevice->GetChildDeviceCount() == 0, NoChildRole);
    if (m_bUseCheck)
        first->setData(bCheck ? 2 : 0, CheckRole);
    return insertCells(row, {first});
}

bool QCommonTblListModel::InsertItem(int row, ExportTaskInfo info)
{
    QStandardItem *first = cell(info.strFileName, kLeft);
    first->setData(QVariant::fromValue(info), RecordRole);
    auto *progress = new QProgressCellItem(m_pSkin);
    progress->progressItem()->setStatus(info.nProgress, info.eStatus);
    progress->setData(kLeft, Qt::TextAlignmentRole);
    return insertCells(
        row, {first, cell(TaskSizeText(info.nSize), kLeft), progress, cell(ActionText(info.eStatus), kCentre)});
}

bool QCommonTblListModel::InsertItem(int row, BookmarkSearchData data)
{
    // A bookmark whose device is gone shows no device name.
    const TySpDeviceInfo device = QGlobalConfig::GetInstance()->GetDevice(data.nDeviceIndex);
    QStandardItem *first = cell(dateTimeToAppFormatString(data.dtTime), kCentre);
    first->setData(QVariant::fromValue(data), RecordRole);
    return insertCells(
        row, {first, cell(data.strName, kCentre), cell(device ? device->GetDeviceName(true) : QString(), kLeft)});
}

bool QCommonTblListModel::InsertItem(int row, EventSearchData data)
{
    QStandardItem *first = cell(dateTimeToAppFormatString(data.dtTime), kCentre);
    first->setData(QVariant::fromValue(data), RecordRole);
    first->setData(0, PressedRole);
    return insertCells(row, {first, cell(data.strEvent, kCentre), cell(data.strDevice, kLeft)});
}

bool QCommonTblListModel::InsertItem(int row, PosEventSearchtData data)
{
    QStandardItem *first = cell(dateTimeToAppFormatString(data.dtTime), kCentre);
    first->setData(QVariant::fromValue(data), RecordRole);
    return insertCells(row, {first, cell(data.strDevice, kCentre), cell(data.strText, kLeft)});
}

bool QCommonTblListModel::InsertItem(int row, ActiveTblLogData data)
{
    QStandardItem *first = cell(dateTimeToAppFormatString(data.dtTime), kCentre);
    first->setData(data.nSequence, RecordRole);
    return insertCells(row,
                       {first, cell(data.strName, kCentre), cell(data.strUser, kCentre), cell(data.strLog, kCentre),
                        cell(data.strAbout, kCentre)});
}

bool QCommonTblListModel::InsertItem(int row, commonIndexData data, bool bCheck)
{
    // A record without texts could never be found again: refused.
    if (data.listText.isEmpty())
        return false;
    QList<QStandardItem *> cells;
    for (int i = 0; i < data.listText.size(); ++i) {
        auto *item = new QStandardItem(data.listText.at(i));
        if (i < data.listAlign.size())
            item->setData(data.listAlign.at(i), Qt::TextAlignmentRole);
        cells << item;
    }
    cells.first()->setData(QVariant::fromValue(data), RecordRole);
    if (m_bUseCheck)
        cells.first()->setData(bCheck ? 2 : 0, CheckRole);
    return insertCells(row, cells);
}

bool QCommonTblListModel::InsertRow(int row, const QList<QStandardItem *> &items)
{
    for (QStandardItem *item : items) {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        item->setData(m_font, Qt::FontRole);
    }
    return insertCells(row, items);
}

template<class Match>
bool QCommonTblListModel::findRow(Match match, QModelIndex &index) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex first = this->index(row, 0);
        if (match(first.data(RecordRole))) {
            index = first;
            return true;
        }
    }
    return false;
}

bool QCommonTblListModel::FindItem(QSharedPointer<DEVICE_INFO> spDevice, QModelIndex &index) const
{
    if (!spDevice)
        return false;
    const QString guid = spDevice->GetGuid();
    return findRow(
        [&guid](const QVariant &value) {
            const TySpDeviceInfo stored = value.value<TySpDeviceInfo>();
            return stored && stored->GetGuid() == guid;
        },
        index);
}

bool QCommonTblListModel::FindItem(ExportTaskInfo info, QModelIndex &index) const
{
    return findRow(
        [&info](const QVariant &value) {
            return value.canConvert<ExportTaskInfo>() && value.value<ExportTaskInfo>().nTaskId == info.nTaskId;
        },
        index);
}

bool QCommonTblListModel::FindItem(BookmarkSearchData data, QModelIndex &index) const
{
    return findRow(
        [&data](const QVariant &value) {
            return value.canConvert<BookmarkSearchData>()
                && value.value<BookmarkSearchData>().nBookmarkIndex == data.nBookmarkIndex;
        },
        index);
}

bool QCommonTblListModel::FindItem(EventSearchData data, QModelIndex &index) const
{
    return findRow(
        [&data](const QVariant &value) {
            if (!value.canConvert<EventSearchData>())
                return false;
            const EventSearchData stored = value.value<EventSearchData>();
            return stored.nChannel == data.nChannel && stored.strEvent == data.strEvent && stored.dtTime == data.dtTime;
        },
        index);
}

bool QCommonTblListModel::FindItem(PosEventSearchtData data, QModelIndex &index) const
{
    return findRow(
        [&data](const QVariant &value) {
            if (!value.canConvert<PosEventSearchtData>())
                return false;
            const PosEventSearchtData stored = value.value<PosEventSearchtData>();
            return stored.nChannel == data.nChannel && stored.strText == data.strText && stored.dtTime == data.dtTime;
        },
        index);
}

bool QCommonTblListModel::FindItem(ActiveTblLogData data, QModelIndex &index) const
{
    if (!m_sequenceCounts.contains(data.nSequence))
        return false;
    return findRow(
        [&data](const QVariant &value) {
            return value.userType() == QMetaType::Int && value.toInt() == data.nSequence;
        },
        index);
}

bool QCommonTblListModel::FindItem(commonIndexData data, QModelIndex &index) const
{
    return findRow(
        [&data](const QVariant &value) {
            if (!value.canConvert<commonIndexData>())
                return false;
            const QStringList stored = value.value<commonIndexData>().listText;
            // Fewer given texts than the row holds: not this row.
            if (stored.isEmpty() || data.listText.size() < stored.size())
                return false;
            for (int i = 0; i < stored.size(); ++i)
                if (stored.at(i) != data.listText.at(i))
                    return false;
            return true;
        },
        index);
}

bool QCommonTblListModel::RemoveItem(const QModelIndex &index)
{
    return index.isValid() && removeRow(index.row());
}

void QCommonTblListModel::Clear()
{
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

bool QCommonTblListModel::UpdateItem(QSharedPointer<DEVICE_INFO> spDevice)
{
    QModelIndex index;
    if (!FindItem(spDevice, index))
        return false;
    QStandardItem *first = itemFromIndex(index);
    first->setText(spDevice->GetDeviceName(true));
    emit dataChanged(index, this->index(index.row(), columnCount() - 1));
    first->setData(QVariant::fromValue(spDevice), RecordRole);
    return true;
}

bool QCommonTblListModel::UpdateItem(QSharedPointer<DEVICE_INFO> spDevice, bool bCheck)
{
    QModelIndex index;
    if (!FindItem(spDevice, index))
        return false;
    return setData(index, bCheck ? 2 : 0, CheckRole);
}

bool QCommonTblListModel::UpdateItem(const QModelIndex &index, bool bCheck)
{
    return setData(index, bCheck ? 2 : 0, CheckRole);
}

bool QCommonTblListModel::UpdateItem(ExportTaskInfo info)
{
    QModelIndex index;
    if (!FindItem(info, index))
        return false;
    const int row = index.row();
    setData(index, QVariant::fromValue(info), RecordRole);
    if (QStandardItem *size = item(row, 1))
        size->setText(TaskSizeText(info.nSize));
    if (auto *progress = dynamic_cast<QProgressCellItem *>(item(row, 2))) {
        progress->progressItem()->setStatus(info.nProgress, info.eStatus);
        progress->setData(QVariant::fromValue(progress->progressItem()), Qt::DisplayRole);
    }
    if (QStandardItem *action = item(row, 3))
        action->setText(ActionText(info.eStatus));
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

QList<QModelIndex> QCommonTblListModel::Items() const
{
    QList<QModelIndex> indexes;
    for (int row = rowCount() - 1; row >= 0; --row)
        indexes << index(row, 0);
    return indexes;
}

QList<QModelIndex> QCommonTblListModel::FindCompleteItem() const
{
    QList<QModelIndex> indexes;
    for (int row = rowCount() - 1; row >= 0; --row) {
        const QVariant value = index(row, 0).data(RecordRole);
        if (value.canConvert<ExportTaskInfo>() && value.value<ExportTaskInfo>().nProgress >= 100)
            indexes << index(row, 0);
    }
    return indexes;
}

QList<QModelIndex> QCommonTblListModel::selectedRowsToUser(int nColumn) const
{
    QList<QModelIndex> indexes;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = index(row, nColumn);
        if (cell.data(CheckRole).toInt() != 0)
            indexes << cell;
    }
    return indexes;
}
