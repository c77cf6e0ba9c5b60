#pragma once

// The one item model behind the flat tables: rows built from typed records (devices, export
// tasks, bookmark, event and POS hits, log entries, numbered rows), each row keeping its record in
// its first cell so that rows are found, updated and removed by the identity of a record. The
// plate-recognition rows come with their tables.
#include "Device/DeviceInfo.h"
#include "Lists/CommonTblRecords.h"
#include "Playback/ExportTaskInfo.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QStandardItemModel>

namespace GUI_SKIN {
class CSkinEntry;
}
class QColor;

class QCommonTblListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int CheckRole = Qt::UserRole + 1; // 2 checked, 0 unchecked
    static constexpr int PressedRole = Qt::UserRole + 2; // a search row's play icon
    static constexpr int ActiveRole = Qt::UserRole + 6; // drawn in background colour 2
    static constexpr int RecordRole = Qt::UserRole + 10;
    static constexpr int NoChildRole = Qt::UserRole + 50;

    QCommonTblListModel(QObject *parent, int nColumns, int nViewMode, GUI_SKIN::CSkinEntry *pSkin);
    ~QCommonTblListModel() override;

    bool initialize() const { return m_pSkin != nullptr; }
    void SetFontEx(QFont *font, QColor *, QColor *);
    void setDateStringFormat(const QString &format) { m_strDateFormat = format; }
    void setTimeStringFormat(const QString &format) { m_strTimeFormat = format; }
    // The date format, one blank, the time format, in the default locale.
    QString dateTimeToAppFormatString(const QDateTime &dt) const;
    // "%1MB" below 1 GiB, "%1GB" from there, one decimal.
    static QString SizeText(quint64 bytes);
    // An export task's size: SizeText, or "Unknown" while no size is known (0 bytes): no estimate
    // came and the export has not reported one yet.
    static QString TaskSizeText(quint64 bytes);
    // "Cancel" (queued, running), "Open" (completed), "Retry" (failed), else empty.
    static QString ActionText(int state);
    int viewMode() const { return m_nViewMode; }

    // Inserts return false when the record is refused (a null device, a numbered row without
    // texts) or the row number is outside 0 to the row count; refused cells are freed.
    bool InsertItem(int row, QSharedPointer<DEVICE_INFO> spDevice);
    bool InsertItem(int row, QSharedPointer<DEVICE_INFO> spDevice, bool bCheck);
    bool InsertItem(int row, ExportTaskInfo info);
    bool InsertItem(int row, BookmarkSearchData data);
    bool InsertItem(int row, EventSearchData data);
    bool InsertItem(int row, PosEventSearchtData data);
    bool InsertItem(int row, ActiveTblLogData data);
    bool InsertItem(int row, commonIndexData data, bool bCheck);
    bool InsertRow(int row, const QList<QStandardItem *> &items);

    bool FindItem(QSharedPointer<DEVICE_INFO> spDevice, QModelIndex &index) const;
    bool FindItem(ExportTaskInfo info, QModelIndex &index) const;
    bool FindItem(BookmarkSearchData data, QModelIndex &index) const;
    bool FindItem(EventSearchData data, QModelIndex &index) const;
    bool FindItem(PosEventSearchtData data, QModelIndex &index) const;
    bool FindItem(ActiveTblLogData data, QModelIndex &index) const;
    bool FindItem(commonIndexData data, QModelIndex &index) const;
    template<class Record>
    bool IsExistItem(Record record) const
    {
        QModelIndex index;
        return FindItem(record, index);
    }
    template<class Record>
    bool RemoveItem(Record record)
    {
        QModelIndex index;
        return FindItem(record, index) && removeRow(index.row());
    }
    bool RemoveItem(const QModelIndex &index);
    Q_INVOKABLE void Clear(); // invokable: the export executor, a layer below, clears the table by name

    bool UpdateItem(QSharedPointer<DEVICE_INFO> spDevice);
    bool UpdateItem(QSharedPointer<DEVICE_INFO> spDevice, bool bCheck);
    bool UpdateItem(const QModelIndex &index, bool bCheck);
    bool UpdateItem(ExportTaskInfo info);

    // First cells, last row first.
    QList<QModelIndex> Items() const;
    // First cells of the export rows at 100 percent, last row first.
    QList<QModelIndex> FindCompleteItem() const;
    // The cells in the column of the rows checked there, first row first.
    QList<QModelIndex> selectedRowsToUser(int nColumn) const;

    // Set by the owner: device and numbered rows carry a check state.
    bool m_bUseCheck = false;

private:
    template<class Match>
    bool findRow(Match match, QModelIndex &index) const;
    // Counts the log rows' sequence numbers of rows first to last (by -1 when they go).
    void countSequences(int first, int last, int by);
    void recountSequences();
    bool insertCells(int row, QList<QStandardItem *> cells);
    static QStandardItem *cell(const QString &text, int alignment);

    GUI_SKIN::CSkinEntry *m_pSkin; // not owned
    QFont m_font;
    int m_nViewMode;
    QString m_strDateFormat;
    QString m_strTimeFormat;
    // How many rows hold each log sequence number, kept from the model's own row signals, so that
    // a log row absent from the table is known so without a walk over every row.
    QHash<int, int> m_sequenceCounts;
};
