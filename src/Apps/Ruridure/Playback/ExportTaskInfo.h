#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The state of one clip export task.
enum EXPORT_TASK_STATUS : int {
    EXPORT_TASK_QUEUED = 0,
    EXPORT_TASK_RUNNING = 1,
    EXPORT_TASK_COMPLETED = 2,
    EXPORT_TASK_FAILED = 3,
};

// One clip export task as the export status table shows it; identified by its id.
struct ExportTaskInfo
{
    quint64 nTaskId = 0;
    QString strFileName; // the file-name part of the export target
    quint64 nSize = 0; // bytes
    EXPORT_TASK_STATUS eStatus = EXPORT_TASK_QUEUED;
    int nProgress = 0; // percent, 0 to 100
};

Q_DECLARE_METATYPE(ExportTaskInfo)
