#pragma once

// The in-process drag data of the tree and table bases: a big-endian 32-bit count N, then N raw
// 8-byte QStandardItem addresses of the source model (4 + 8 * N bytes). The addresses mean
// something only inside the process that wrote them and only while those items live, so every
// drop handler reads them through readPxDragItems and never casts the bytes itself.
#include <QList>
#include <QModelIndexList>
#include <QStandardItemModel>
#include <QString>

class QDropEvent;
class QMimeData;
class QObject;
class QStandardItem;

namespace UI {

inline const QString kPxTreeDragFormat = QStringLiteral("QPxTreeItemModel/data");
inline const QString kPxTableDragFormat = QStringLiteral("QPxTableViewItemModel/data");
// Device GUIDs, one a line (UTF-8), that a list whose cells change under a running drag writes
// when the drag starts; a drop reads these in place of its cells.
inline const QString kPxDeviceKeysDragFormat = QStringLiteral("application/x-ruridure-device-keys");
// The same rows' event times, one a line in the order of the keys (ISO 8601 with milliseconds).
inline const QString kPxEventTimesDragFormat = QStringLiteral("application/x-ruridure-event-times");

// The bytes for `indexes` of `model` (indexes of that model, not of a proxy).
QByteArray writePxDragData(const QStandardItemModel *model, const QModelIndexList &indexes);

// The items the drag data names that are items of `model` now, in the order of the data. The
// addresses are compared as numbers against the model's own items and never followed, so junk
// addresses, a deleted row or data from another model give nothing. Data of a length other than
// 4 + 8 * N gives nothing.
QList<QStandardItem *> readPxDragItems(const QMimeData *mime, const QString &format, const QStandardItemModel *model);

// The same for a drop: nothing when the drag did not start in this process (source() null) or
// its source is not a view over a QStandardItemModel (through any chain of proxies).
QList<QStandardItem *> readPxDragItems(const QDropEvent *event, const QString &format);

// The standard item model behind a view or model given as drag source, through its proxies.
const QStandardItemModel *pxDragSourceModel(const QObject *source);

// An item model whose drags carry, besides Qt's standard list, the drag data in `format`.
class QPxDragItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    QPxDragItemModel(const QString &format, QObject *parent);

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    const QString m_sDragFormat;
};

} // namespace UI
