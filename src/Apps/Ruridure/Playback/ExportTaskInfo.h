#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The state of one export row of the status table (the executor keeps its own task states).
enum EXPORT_ROW_STATE : int {
    EXPORT_ROW_QUEUED = 0,
    EXPORT_ROW_RUNNING = 1,
    EXPORT_ROW_COMPLETED = 2,
    EXPORT_ROW_FAILED = 3,
};

// One clip export task as the export status table shows it; identified by its id.
struct ExportTaskInfo
{
    quint64 nTaskId = 0;
    QString strFileName; // the file-name part of the export target
    quint64 nSize = 0; // bytes
    EXPORT_ROW_STATE eStatus = EXPORT_ROW_QUEUED;
    int nProgress = 0; // percent, 0 to 100
};

Q_DECLARE_METATYPE(ExportTaskInfo)
