#include "CommonTblListModel.h"

QCommonTblListModel::QCommonTblListModel(QObject *parent)
    : QStandardItemModel(parent)
{ }

void QCommonTblListModel::Clear()
{
    removeRows(0, rowCount());
}
