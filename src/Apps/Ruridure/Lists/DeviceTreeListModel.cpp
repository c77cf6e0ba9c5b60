/*
 * Holds the rows of the device status list, finds them by GUID and filters them for the view.
 * insertItem builds device rows and hangs channel rows under a recorder's first cell; UpdateItem
 * rewrites them from the device record and the event manager's status. The GUID index lists the
 * cells of column Mac, which carry the records, and follows the model's own signals, so a lookup
 * walks no rows. A refresh blocks signals while it writes, then announceRow sends one dataChanged
 * that updates both the views and the index. The proxy tests top-level rows and signals the
 * matches for expanding.
 */
#include "DeviceTreeListModel.h"

#include "Container/VxContainer.h"
#include "Device/DevStatus.h"
#include "Device/DeviceType.h"
#include "Events/DeviceEventManager.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVarLengthArray>

#include <array>
#include <iterator>

namespace {

// There is no editable or drop flag: cells can be selected and dragged, but not typed into or
// dropped on.
constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled; // 0x25
const QString kDash = QStringLiteral("-");
const QString kNoModel = QStringLiteral("   -");

QSharedPointer<_DEVSTATUS> statusOf(const TySpDeviceInfo &device)
{
    // The manager fills the pointer passed to it. For a null device it is not asked and the result
    // is null, so callers test the status before they read it.
    QSharedPointer<_DEVSTATUS> status;
    if (device)
        QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status);
    return status;
}

QString orDash(const QString &text, const QString &dash = kDash)
{
    return text.isEmpty() ? dash : text;
}

QString yesOrNo(bool yes)
{
    // Each text literal, so that the catalogue has both.
    return yes ? QCoreApplication::translate("QStandardItemModel", "Yes")
               : QCoreApplication::translate("QStandardItemModel", "No");
}

// Bit rate, frame rate, resolution and codec as the cells show them ("-" without a figure). The bit
// rate shows when the record reports one (not when it reports a frame rate).
std::array<QString, 4> liveFigures(const QSharedPointer<_DEVSTATUS> &status)
{
    if (!status)
        return {kDash, kDash, kDash, kDash};
    // The order has to match the four columns that start at Bps: makeRow and fillLive write entry
    // 0 into Bps, entry 1 into the next column, and so on.
    return {status->GetBPSMon() != 0 ? QString::number(status->GetBPSMon()) : kDash,
            status->GetFPSMon() != 0 ? QString::number(status->GetFPSMon()) : kDash,
            !status->GetResolutionStr().isEmpty() ? QDeviceTreeListModel::GetResolution(status->GetResolutionStr())
                                                  : kDash,
            !status->GetVideoCodec().isEmpty() ? status->GetVideoCodec() : kDash};
}

QStandardItem *cell(const QString &text, int column)
{
    auto *item = new QStandardItem(text);
    item->setFlags(kCellFlags);
    // Columns 0 and 1 are left-aligned, later ones centred. The flags are stored as an int because
    // the delegate reads them back with toInt().
    item->setData(int(column <= 1 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter), Qt::TextAlignmentRole);
    return item;
}

} // namespace

QDeviceTreeListModel::QDeviceTreeListModel(QObject *parent, int columns, unsigned char, QString name,
                                           VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
    , m_strName(std::move(name))
{
    // These handlers keep the GUID index in step with the rows, whoever changes them. A removal is
    // caught before it happens, while the cells can still be reached; an insertion afterwards,
    // when they are in place. Being connected in the constructor, they run before the slots of
    // views attached later, which therefore meet an index already up to date.
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) { indexRows(parent, first, last, true); });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) { indexRows(parent, first, last, false); });
    connect(this, &QAbstractItemModel::dataChanged, this, &QDeviceTreeListModel::indexChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QDeviceTreeListModel::reindex);
    connect(this, &QAbstractItemModel::columnsInserted, this, &QDeviceTreeListModel::columnsChanged);
    connect(this, &QAbstractItemModel::columnsRemoved, this, &QDeviceTreeListModel::columnsChanged);
    initialize();
}

bool QDeviceTreeListModel::initialize()
{
    if (!m_pContainer)
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    // A missing skin is no failure: the arrow icon stays empty and the rows are built without it.
    // False means that there is no container.
    if (!m_pSkin)
        return true;
    // 37 the closed arrow, 40 the open one; frame 4 is the selected picture.
    if (GUI_SKIN::ButtonImages *closed = m_pSkin->get_button_image(37)) {
        // Off holds the closed arrow and On the open one. The delegate picks between them by
        // isExpanded, and asks for the Selected picture on a selected row.
        if (closed->normal)
            m_iconArrow.addPixmap(*closed->normal, QIcon::Normal, QIcon::Off);
        if (closed->selected)
            m_iconArrow.addPixmap(*closed->selected, QIcon::Selected, QIcon::Off);
    }
    if (GUI_SKIN::ButtonImages *open = m_pSkin->get_button_image(40)) {
        if (open->normal)
            m_iconArrow.addPixmap(*open->normal, QIcon::Normal, QIcon::On);
        if (open->selected)
            m_iconArrow.addPixmap(*open->selected, QIcon::Selected, QIcon::On);
    }
    return true;
}

int QDeviceTreeListModel::ImageStateOf(int treeStatus, bool channelInsertion)
{
    // Gives the state 0 to 4 that picks the icon. The flag matters for 2 and 3 alone: status 2
    // gives state 2 when a channel is being inserted and 0 otherwise. An unknown number gives 0.
    switch (treeStatus) {
    case 1:
    case 6:
    case 9:
    case 10:
        return 1;
    case 2:
        return channelInsertion ? 2 : 0;
    case 3:
        return channelInsertion ? 3 : 0;
    case 4:
    case 5:
    case 7:
        return 4;
    default:
        return 0;
    }
}

TySpDeviceInfo QDeviceTreeListModel::RecordOf(const QStandardItem *item)
{
    if (!item)
        return {};
    const QVariant value = item->data(DeviceTreeRole::Record);
    // The exact type is tested, so a cell with no record, or with some other value under this
    // role, gives a null pointer just as a null item does.
    return value.userType() == qMetaTypeId<TySpDeviceInfo>() ? value.value<TySpDeviceInfo>() : TySpDeviceInfo();
}

QString QDeviceTreeListModel::GetResolution(QString text)
{
    static const struct
    {
        const char *size;
        const char *name;
    } kNames[] = {{"2592X1944", "1944P"}, {"2048X1536", "QXGA"},   {"1920X1080", "1080P"}, {"1600X1200", "UXGA"},
                  {"1280X1024", "SXGA"},  {"1280X960", "QUADVGA"}, {"1280X720", "720P"},   {"1024X768", "XGA"},
                  {"704X576", "576P"},    {"704X480", "480P"},     {"640X480", "VGA"},     {"640X360", "VGAWIDE"},
                  {"352X288", "CIFP"},    {"352X240", "CIFN"},     {"320X240", "QVGA"}};
    // A size or its name gives the size: "1080P" and "1920X1080" both return "1920X1080". The
    // comparison is case-sensitive, and a text that is not in the table comes back unchanged.
    for (const auto &entry : kNames) {
        if (text == QLatin1String(entry.size) || text == QLatin1String(entry.name))
            return QLatin1String(entry.size);
    }
    return text;
}

// --- the GUID index ----------------------------------------------------------------------------

void QDeviceTreeListModel::indexCell(QStandardItem *cell)
{
    unindexCell(cell); // a cell is never listed twice
    const TySpDeviceInfo device = RecordOf(cell);
    // A cell that no longer has a record ends up unlisted, since its old entry has just been taken
    // out.
    if (!device)
        return;
    const QString guid = device->GetGuid();
    m_cellsByGuid.insert(guid, cell);
    m_guidOfCell.insert(cell, guid);
}

void QDeviceTreeListModel::unindexCell(QStandardItem *cell)
{
    // The old key comes from m_guidOfCell and not from the cell, whose record may already be
    // another one. The pointer is compared here and never followed. Removing by key and cell
    // leaves other cells of the same GUID listed.
    const auto it = m_guidOfCell.find(cell);
    if (it == m_guidOfCell.end())
        return;
    m_cellsByGuid.remove(it.value(), cell);
    m_guidOfCell.erase(it);
}

void QDeviceTreeListModel::indexRows(const QModelIndex &parent, int first, int last, bool add)
{
    const auto apply = [this, add](QStandardItem *cell) {
        if (!cell)
            return;
        if (add)
            indexCell(cell);
        else
            unindexCell(cell);
    };
    // Two levels are listed: top-level rows, and channels under a top-level row's Model cell.
    // recordCell relies on this when it takes the parent of a listed cell for a top-level row.
    if (!parent.isValid()) {
        for (int row = first; row <= last; ++row) {
            apply(item(row, Mac));
            // A row may come (or go) with its channels already under it.
            QStandardItem *top = item(row, Model);
            for (int child = 0; top && child < top->rowCount(); ++child)
                apply(top->child(child, Mac));
        }
        return;
    }
    // Only the rows under a top-level row's first cell are channels; deeper rows are never looked up.
    if (parent.parent().isValid() || parent.column() != Model)
        return;
    QStandardItem *top = itemFromIndex(parent);
    for (int row = first; top && row <= last; ++row)
        apply(top->child(row, Mac));
}

void QDeviceTreeListModel::indexChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                        const QVector<int> &roles)
{
    // A range that misses column Mac cannot have changed a record.
    if (topLeft.column() > Mac || bottomRight.column() < Mac)
        return;
    if (roles.isEmpty()) {
        // Every role: a cell was cleared or taken out (its pointer may be gone), which is rare.
        reindex();
        return;
    }
    // Changes of text or icon state leave the keys alone, so they cost no index work.
    if (!roles.contains(DeviceTreeRole::Record))
        return;
    const QModelIndex parent = topLeft.parent();
    if (parent.isValid() && (parent.parent().isValid() || parent.column() != Model))
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (QStandardItem *cell = itemFromIndex(index(row, Mac, parent)))
            indexCell(cell);
    }
}

void QDeviceTreeListModel::columnsChanged(const QModelIndex &parent, int first)
{
    // A row's first channel gives its first cell its columns before the row comes: nothing moves.
    if (first > Mac || rowCount(parent) == 0)
        return;
    if (parent.isValid() && (parent.parent().isValid() || parent.column() != Model))
        return;
    // A change at or before column Mac can move other items into that column or take listed ones
    // away, so the index is built anew.
    reindex();
}

void QDeviceTreeListModel::reindex()
{
    m_cellsByGuid.clear();
    m_guidOfCell.clear();
    // indexRows takes in the channels as well, so one call over the top-level rows is enough.
    if (rowCount() > 0)
        indexRows(QModelIndex(), 0, rowCount() - 1, true);
}

QStandardItem *QDeviceTreeListModel::recordCell(const TySpDeviceInfo &device, bool *alone) const
{
    // The result is the record cell that a walk from top to bottom would meet first. The flag, if
    // asked for, becomes true when this is the one cell listed for the GUID, which spares
    // refreshChannel a second search; it stays false when nothing is found.
    if (alone)
        *alone = false;
    if (!device)
        return nullptr;
    const QString guid = device->GetGuid();
    auto it = m_cellsByGuid.constFind(guid);
    const auto end = m_cellsByGuid.constEnd();
    if (it == end)
        return nullptr;
    // Entries with equal keys stand next to each other, so a look at the next one tells whether
    // the GUID is listed once.
    if (std::next(it) == end || std::next(it).key() != guid) {
        // The device's only cell, the common case: no order to settle.
        QStandardItem *cell = it.value();
        QStandardItem *top = cell->parent();
        // The walk skips a row without a record, with its channels.
        if (top && !m_guidOfCell.contains(item(top->row(), Mac)))
            return nullptr;
        if (alone)
            *alone = true;
        return cell;
    }
    QStandardItem *best = nullptr;
    QPair<int, int> bestAt; // (top-level row, channel row or -1): the walk's order
    for (; it != end && it.key() == guid; ++it) {
        QStandardItem *cell = it.value();
        QStandardItem *top = cell->parent();
        if (top && !m_guidOfCell.contains(item(top->row(), Mac)))
            continue;
        // Pairs compare by the first number, then by the second: a recorder in row 2 is (2, -1)
        // and comes before its first channel (2, 0), which comes before the next row's (3, -1).
        const QPair<int, int> at = top ? qMakePair(top->row(), cell->row()) : qMakePair(cell->row(), -1);
        if (!best || at < bestAt) {
            best = cell;
            bestAt = at;
        }
    }
    return best;
}

int QDeviceTreeListModel::topLevelRow(const QString &guid) const
{
    // The lowest matching row wins, and -1 means none. The index does not keep equal keys in row
    // order, so each is looked at; a cell with a parent is a channel and does not count.
    int found = -1;
    for (auto it = m_cellsByGuid.constFind(guid); it != m_cellsByGuid.constEnd() && it.key() == guid; ++it) {
        if (it.value()->parent())
            continue;
        const int row = it.value()->row();
        if (found < 0 || row < found)
            found = row;
    }
    return found;
}

QStandardItem *QDeviceTreeListModel::findItem(TySpDeviceInfo device) const
{
    QStandardItem *cell = recordCell(device);
    // A top-level match comes back as the row's Model cell, the one that channels are appended
    // under; a channel comes back as its record cell. Row number and parent are the same for
    // either cell, so callers may take both from the result.
    return cell && !cell->parent() ? item(cell->row(), Model) : cell;
}

QStandardItem *QDeviceTreeListModel::findItemEx(TySpDeviceInfo device) const
{
    // Gives the record cell at both levels, which a caller needs to replace the record.
    return recordCell(device);
}

bool QDeviceTreeListModel::isExistItem(TySpDeviceInfo device) const
{
    return recordCell(device) != nullptr;
}

int QDeviceTreeListModel::getExistItemCount(TySpDeviceInfo device) const
{
    if (!device)
        return 0;
    int count = 0;
    const QString guid = device->GetGuid();
    for (auto it = m_cellsByGuid.constFind(guid); it != m_cellsByGuid.constEnd() && it.key() == guid; ++it) {
        // Channels are left out, so the count can be 0 for a device that isExistItem finds.
        if (!it.value()->parent())
            ++count;
    }
    return count;
}

QList<QStandardItem *> QDeviceTreeListModel::makeRow(const TySpDeviceInfo &device,
                                                     const QSharedPointer<_DEVSTATUS> &status) const
{
    // The cells are added in column order, because appendRow takes the position in the list as the
    // column. They belong to no model until the caller appends the row.
    QList<QStandardItem *> row;
    row << cell(QString(), Model) << cell(device->GetDeviceName(true), Name) << cell(device->GetAddress(), Address)
        << cell(orDash(device->GetMACAddress()), Mac);
    const std::array<QString, 4> figures = liveFigures(status);
    for (int at = 0; at < int(figures.size()); ++at)
        row << cell(figures[at], Bps + at);
    row << cell(kDash, Record) << cell(QString(), Ver);
    row.at(Model)->setData(m_iconArrow, Qt::DecorationRole);
    // Has to be set before the row is appended: the rowsInserted handler reads it, and a cell
    // without it is not listed and cannot be found later.
    row.at(Mac)->setData(QVariant::fromValue(device), DeviceTreeRole::Record);
    return row;
}

void QDeviceTreeListModel::insertItem(TySpDeviceInfo device, int)
{
    // A device that is already found, as a row of its own or as a channel, is neither added again
    // nor refreshed.
    if (!device || isExistItem(device))
        return;
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    QList<QStandardItem *> row = makeRow(device, status);
    row.at(Ver)->setText(orDash(device->GetFirmwareVersion()));
    int state = ImageStateOf(device->GetDeviceStatus(), false);
    // A login that was not accepted overrides the device's own state. Without a status record the
    // device's state stands.
    if (status && !status->bLoginAccepted)
        state = 2;
    const QString model = orDash(device->GetModelName(), kNoModel);
    // Kind 1 selects the second icon row, used for devices that can have children.
    const QTreeStatusImageItem image(m_pContainer, model, HasChildDevice(device->GetDeviceType()) ? 1 : 0);
    row.at(Model)->setText(model);
    row.at(Model)->setData(QVariant::fromValue(image), DeviceTreeRole::StatusImage);
    row.at(Model)->setData(state, DeviceTreeRole::ImageState);
    appendRow(row);
}

void QDeviceTreeListModel::insertItem(TySpDeviceInfo recorder, TySpDeviceInfo channel)
{
    if (!channel)
        return;
    bool alone = false;
    // A channel already listed is not added again. If a recorder is given, its row is refreshed
    // instead; without one nothing changes.
    if (QStandardItem *found = recordCell(channel, &alone)) {
        if (recorder)
            refreshChannel(found, alone, recorder, channel);
        return;
    }
    QStandardItem *parent = recorder ? findItem(recorder) : nullptr;
    const bool underRecorder = parent != nullptr;
    // Without a listed recorder the channel becomes a top-level row.
    if (!parent)
        parent = invisibleRootItem();
    const QSharedPointer<_DEVSTATUS> status = statusOf(channel);
    QList<QStandardItem *> row = makeRow(channel, status);
    row.at(Ver)->setText(kDash);
    int state = ImageStateOf(channel->GetDeviceStatus(), true);
    if (status && !status->bLoginAccepted)
        state = 2;
    // Channels count from 0 and labels from 1: channel 0 is drawn as " - CH #1". The delegate
    // draws this label in place of the cell's text, which holds the channel's name and is what the
    // filter searches.
    const QTreeStatusImageItem image(m_pContainer, QStringLiteral(" - CH #%1").arg(channel->GetDeviceChannel() + 1), 0);
    row.at(Model)->setText(channel->GetDeviceName(true));
    row.at(Model)->setData(QVariant::fromValue(image), DeviceTreeRole::StatusImage);
    row.at(Model)->setData(state, DeviceTreeRole::ImageState);
    for (int column = 0; column < row.size(); ++column) {
        // The cells from Bps to Record are marked in any channel row; the others are marked just
        // when the row hangs under a recorder.
        const bool live = column >= Bps && column <= Record;
        row.at(column)->setData(live || underRecorder, DeviceTreeRole::Marked);
    }
    parent->appendRow(row);
}

bool QDeviceTreeListModel::setText(QStandardItem *parent, int row, int column, const QString &text) const
{
    // Most refreshes find the text as it was: a read is cheaper than a write that changes nothing.
    QStandardItem *target = parent->child(row, column);
    // False means that nothing was written, either because the text was the same or because there
    // is no such cell. The refreshes add up these results to decide whether to announce the row.
    if (!target || target->text() == text)
        return false;
    target->setText(text);
    return true;
}

bool QDeviceTreeListModel::setRole(QStandardItem *target, const QVariant &value, int role)
{
    if (!target || target->data(role) == value)
        return false;
    target->setData(value, role);
    return true;
}

bool QDeviceTreeListModel::setRecord(QStandardItem *target, const TySpDeviceInfo &device)
{
    // The same shared record is no change; compared as pointers, not as variants of a custom type.
    if (!target || RecordOf(target) == device)
        return false;
    target->setData(QVariant::fromValue(device), DeviceTreeRole::Record);
    return true;
}

void QDeviceTreeListModel::announceRow(QStandardItem *parent, int row)
{
    // Stands in for the signals of the single writes, which were blocked. Record has to be among
    // the roles, because indexChanged re-keys a cell only when the change names it or names no
    // role at all.
    static const QVector<int> kRoles {Qt::DisplayRole, Qt::EditRole, DeviceTreeRole::ImageState,
                                      DeviceTreeRole::Record};
    const QModelIndex under = parent == invisibleRootItem() ? QModelIndex() : parent->index();
    emit dataChanged(index(row, 0, under), index(row, columnCount(under) - 1, under), kRoles);
}

bool QDeviceTreeListModel::fillLive(QStandardItem *parent, int row, const QSharedPointer<_DEVSTATUS> &status) const
{
    const std::array<QString, 4> figures = liveFigures(status);
    bool changed = false;
    // The |= runs each write even after an earlier one has changed something; a || would skip the
    // rest.
    for (int at = 0; at < int(figures.size()); ++at)
        changed |= setText(parent, row, Bps + at, figures[at]);
    // A null status shows "No" here, while the four figures show a dash.
    changed |= setText(parent, row, Record, yesOrNo(status && status->IsRecording()));
    return changed;
}

bool QDeviceTreeListModel::fillDevice(QStandardItem *parent, int row, const TySpDeviceInfo &device,
                                      const QSharedPointer<_DEVSTATUS> &status) const
{
    // The Model cell is not touched here; the callers choose and set its icon state themselves.
    bool changed = setText(parent, row, Name, device->GetDeviceName(true));
    changed |= setText(parent, row, Address, orDash(device->GetAddress()));
    changed |= setText(parent, row, Mac, orDash(device->GetMACAddress()));
    changed |= fillLive(parent, row, status);
    changed |= setText(parent, row, Ver, orDash(device->GetFirmwareVersion()));
    return changed;
}

bool QDeviceTreeListModel::UpdateItem(TySpDeviceInfo recorder, TySpDeviceInfo channel)
{
    bool alone = false;
    QStandardItem *found = recordCell(channel, &alone);
    // A null channel finds no cell either, so both cases end in false.
    if (!found)
        return false;
    refreshChannel(found, alone, recorder, channel);
    return true;
}

void QDeviceTreeListModel::refreshChannel(QStandardItem *found, bool alone, const TySpDeviceInfo &recorder,
                                          const TySpDeviceInfo &channel)
{
    // Done while signals still run, so a new record reaches the index and the views at once, even
    // if the channel turns out to hang elsewhere and nothing below is written.
    setRecord(found, channel);
    // The channel's rows under the recorder's first top-level row (row 0 when it has none); a
    // channel listed elsewhere keeps its texts.
    const int recorderRow = recorder ? qMax(0, topLevelRow(recorder->GetGuid())) : 0;
    QStandardItem *first = item(recorderRow, Model);
    if (!first)
        return;
    // Collected first: a refresh that stores a new record re-keys its cell.
    QVarLengthArray<QStandardItem *, 4> cells;
    if (alone) {
        // The one known cell needs no search, just the test that it hangs under this recorder's
        // row.
        if (found->parent() == first)
            cells.append(found);
    } else {
        const QString guid = channel->GetGuid();
        for (auto it = m_cellsByGuid.constFind(guid); it != m_cellsByGuid.constEnd() && it.key() == guid; ++it) {
            if (it.value()->parent() == first)
                cells.append(it.value());
        }
    }
    for (QStandardItem *cell : cells) {
        const int child = cell->row();
        const TySpDeviceInfo device = RecordOf(cell);
        const int state = ImageStateOf(device->GetDeviceStatus(), false);
        const QSharedPointer<_DEVSTATUS> status = statusOf(channel);
        bool changed = false;
        {
            // Without this, each write below would send its own dataChanged. The inner block ends
            // before announceRow, whose signal would otherwise be held back too.
            const QSignalBlocker once(this);
            const QString name = channel->GetDeviceName(true);
            changed |= setText(first, child, Model, name);
            // Recording turns state 1 into 4. Any other state keeps its icon even while the
            // channel records.
            changed |= setRole(first->child(child, Model), status && state == 1 && status->IsRecording() ? 4 : state,
                               DeviceTreeRole::ImageState);
            changed |= setText(first, child, Name, name);
            changed |= setText(first, child, Address, QString());
            // The text is emptied, but the cell goes on carrying the record that the index is
            // built from.
            changed |= setText(first, child, Mac, QString());
            changed |= setRecord(cell, channel);
            changed |= fillLive(first, child, status);
            changed |= setText(first, child, Ver, QString());
        }
        if (changed)
            announceRow(first, child);
    }
}

bool QDeviceTreeListModel::UpdateItem(TySpDeviceInfo device)
{
    QStandardItem *found = findItemEx(device);
    if (!found)
        return false;
    // A top-level item has no parent item, as Qt keeps those rows under the invisible root. Taking
    // the root here lets both levels be written through child().
    QStandardItem *parent = found->parent() ? found->parent() : invisibleRootItem();
    const int row = found->row();
    const int treeState = ImageStateOf(device->GetDeviceStatus(), false);
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    // The last step that applies wins: the device's status gives 0, 1 or 4, recording raises 1 to
    // 4, and a login not accepted gives 2.
    int state = status && treeState == 1 && status->IsRecording() ? 4 : treeState;
    if (status && !status->bLoginAccepted)
        state = 2;
    bool changed = false;
    {
        const QSignalBlocker once(this);
        // Replaced while signals are blocked, so the index learns of the new record through
        // announceRow.
        changed |= setRecord(found, device);
        changed |= setRole(parent->child(row, Model), state, DeviceTreeRole::ImageState);
        changed |= fillDevice(parent, row, device, status);
    }
    if (changed)
        announceRow(parent, row);
    return true;
}

bool QDeviceTreeListModel::UpdateItem(TySpDeviceInfo device, unsigned char treeStatus)
{
    QStandardItem *found = findItem(device);
    if (!found)
        return false;
    QStandardItem *parent = found->parent() ? found->parent() : invisibleRootItem();
    const int row = found->row();
    const QSharedPointer<_DEVSTATUS> status = statusOf(device);
    // The status comes from the caller and not from the device's record. A number above 10 counts
    // as 0 and gives state 0. Recording does not alter the state here, and the stored record stays
    // as it is.
    int state = ImageStateOf(treeStatus > 10 ? 0 : treeStatus, false);
    if (status && !status->bLoginAccepted)
        state = 2;
    bool changed = false;
    {
        const QSignalBlocker once(this);
        changed |= setRole(found, state, DeviceTreeRole::ImageState);
        changed |= fillDevice(parent, row, device, status);
    }
    if (changed)
        announceRow(parent, row);
    return true;
}

void QDeviceTreeListModel::removeItem(TySpDeviceInfo device)
{
    // Takes out the first match in list order, and other rows of the same device stay. A
    // recorder's row goes with its channels, which the removal handler unlists while they still
    // exist.
    if (QStandardItem *found = findItem(device)) {
        const QModelIndex index = found->index();
        removeRow(index.row(), index.parent());
    }
}

void QDeviceTreeListModel::removeItem(const QModelIndex &index)
{
    // An invalid index has row -1, which the removal refuses, so nothing happens.
    removeRow(index.row(), index.parent());
}

void QDeviceTreeListModel::clear()
{
    // Removing the rows keeps the columns and headers, which QStandardItemModel::clear() would
    // drop, and unlists the cells through the usual removal signal.
    if (rowCount() > 0)
        removeRows(0, rowCount());
}

// --- QDeviceTreeItemProxyModel ----------------------------------------------------------------

QDeviceTreeItemProxyModel::QDeviceTreeItemProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Filter and order are applied again when source data changes, so a row can appear, vanish or
    // move after a refresh announces it.
    setDynamicSortFilter(true);
}

bool QDeviceTreeItemProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true; // a channel stands or falls with its recorder's row
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    // An empty expression matches at position 0, so without a filter a row is accepted on its
    // first column.
    const QRegExp expression = filterRegExp();
    for (int column = 0; column < source->columnCount(); ++column) {
        const QModelIndex index = source->index(sourceRow, column, sourceParent);
        if (!index.isValid())
            return false;
        if (expression.indexIn(index.data(Qt::DisplayRole).toString()) != -1) {
            // Sent whenever a top-level row is accepted, so it can come again for the same row
            // each time the filter runs. The index belongs to the source model, and a receiver
            // that works on the proxy has to map it first. One hit is enough, so later columns are
            // not searched.
            emit signalExpandIndex(index, true);
            return true;
        }
    }
    return false;
}

bool QDeviceTreeItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QSortFilterProxyModel::lessThan(left, right);
}
