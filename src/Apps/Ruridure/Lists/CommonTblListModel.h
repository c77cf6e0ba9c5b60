#pragma once

#include <QStandardItemModel>

// The table model of the lists (the export status table among them), so far as its users need
// it: rows of standard items and Clear().
class QCommonTblListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit QCommonTblListModel(QObject *parent = nullptr);

public slots:
    // Removes every row; the columns and their headers stay.
    void Clear();
};
