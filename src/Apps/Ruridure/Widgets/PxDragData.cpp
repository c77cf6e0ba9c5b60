#include "PxDragData.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QSet>
#include <QStandardItemModel>
#include <QtEndian>

#include <cstring>

namespace UI {

static_assert(sizeof(QStandardItem *) == 8, "the drag data holds 8-byte item addresses");

QByteArray writePxDragData(const QStandardItemModel *model, const QModelIndexList &indexes)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(indexes.size());
    for (const QModelIndex &index : indexes) {
        QStandardItem *item = model->itemFromIndex(index);
        stream.writeRawData(reinterpret_cast<const char *>(&item), sizeof(item));
    }
    return bytes;
}

QList<QStandardItem *> readPxDragItems(const QMimeData *mime, const QString &format, const QStandardItemModel *model)
{
    if (!mime || !model || !mime->hasFormat(format))
        return {};
    const QByteArray bytes = mime->data(format);
    if (bytes.size() < 4)
        return {};
    const qint32 count = qFromBigEndian<qint32>(bytes.constData());
    if (count < 0 || qint64(bytes.size()) != 4 + 8 * qint64(count))
        return {};

    QVector<quintptr> addresses(count);
    if (count > 0)
        std::memcpy(addresses.data(), bytes.constData() + 4, size_t(count) * sizeof(quintptr));
    QSet<quintptr> wanted;
    for (quintptr address : addresses)
        wanted.insert(address);
    wanted.remove(0);

    // Walk the model's own items and keep those whose address was asked for; stop once all are found.
    QSet<quintptr> found;
    QVector<const QStandardItem *> stack;
    stack.push_back(model->invisibleRootItem());
    while (!stack.isEmpty() && found.size() < wanted.size()) {
        const QStandardItem *parent = stack.takeLast();
        const int rows = parent->rowCount();
        const int columns = parent->columnCount();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QStandardItem *item = parent->child(row, column);
                if (!item)
                    continue;
                if (wanted.contains(quintptr(item)))
                    found.insert(quintptr(item));
                if (item->hasChildren())
                    stack.push_back(item);
            }
        }
    }

    QList<QStandardItem *> items;
    for (quintptr address : addresses) {
        if (found.contains(address))
            items.append(reinterpret_cast<QStandardItem *>(address));
    }
    return items;
}

const QStandardItemModel *pxDragSourceModel(const QObject *source)
{
    const QAbstractItemModel *model = nullptr;
    if (auto *view = qobject_cast<const QAbstractItemView *>(source))
        model = view->model();
    else
        model = qobject_cast<const QAbstractItemModel *>(source);
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return qobject_cast<const QStandardItemModel *>(model);
}

QList<QStandardItem *> readPxDragItems(const QDropEvent *event, const QString &format)
{
    if (!event || !event->source())
        return {};
    return readPxDragItems(event->mimeData(), format, pxDragSourceModel(event->source()));
}

QPxDragItemModel::QPxDragItemModel(const QString &format, QObject *parent)
    : QStandardItemModel(parent)
    , m_sDragFormat(format)
{ }

QStringList QPxDragItemModel::mimeTypes() const
{
    return QStandardItemModel::mimeTypes() << m_sDragFormat;
}

QMimeData *QPxDragItemModel::mimeData(const QModelIndexList &indexes) const
{
    QMimeData *data = QStandardItemModel::mimeData(indexes);
    if (data)
        data->setData(m_sDragFormat, writePxDragData(this, indexes));
    return data;
}

} // namespace UI
