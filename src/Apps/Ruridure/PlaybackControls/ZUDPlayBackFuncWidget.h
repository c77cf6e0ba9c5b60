#pragma once

#include "ColorWidget.h"

#include "Playback/ExportExecuter.h"
#include "Playback/ExportTaskInfo.h"
#include "Policy/UserInfo.h"

#include <QMap>
#include <QMutex>

class ClipExportSetupDlg;
class ExportStatusDlg;
class QCommonTblListModel;
class ZUDPlayBackCtrlManager;
class ZUDSearchCalendar;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PsButton;
class QPxLabel;
} // namespace UI

// The function bar of the playback control area: the play date and time (a click opens the
// search calendar) and the event-search, export, thumbnail and bookmark buttons. It runs clip
// export end to end: the right check, the set-up dialog, the task for the process-wide executor,
// and the status dialog that mirrors the executor's messages and carries out the rows' commands.
//
// Threads: the executor calls ExecuterMessageHandler on the GUI thread, its own thread or a
// session's callback thread. The handler updates the process-wide row map under its lock and
// posts every table change to the bar's thread, so that the shared table changes on the GUI
// thread in the order of the messages.
class ZUDPlayBackFuncWidget : public ColorWidget
{
    Q_OBJECT

public:
    ZUDPlayBackFuncWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent, QColor background);
    ~ZUDPlayBackFuncWidget() override;

    void ShowEventSearchButton(bool show);

    static void ExecuterMessageHandler(unsigned int message, unsigned long long taskId, unsigned long long context);

    // The Backup right: all rights, or the Backup bit; no user record has none.
    static bool HasExportRight(const TySpUserInfo &user);
    // The range the set-up opens on: 30 s after the play time (at most the recorded end) and the
    // minute before that.
    static void DefaultExportRange(quint64 playTime, quint64 recEnd, quint64 &start, quint64 &end);
    // The task the closed set-up dialog describes; task id 0 when no channel is checked.
    _EXPORTTASK BuildExportTask();
    // What a task's status row names: the file part of each file the task writes, as written
    // (one a channel), or of its path when it has no list.
    static QString StatusFileName(const _EXPORTTASK &task);
    // The rows of the process, by task id (a copy).
    static QMap<quint64, ExportTaskInfo> taskRows();

    ClipExportSetupDlg *setupDialog() const { return m_pSetupDlg; }
    ExportStatusDlg *statusDialog() const { return m_pStatusDlg; }
    ZUDSearchCalendar *searchCalendar() const { return m_pCalendar; }
    UI::QPxLabel *dateTimeLabel() const { return m_pDateTime; }
    UI::PsButton *exportButton() const { return m_pExport; }
    UI::PsButton *thumbnailButton() const { return m_pThumbnail; }
    UI::PsButton *bookmarkButton() const { return m_pBookmark; }
    UI::PsButton *eventSearchButton() const { return m_pEventSearch; }
    // The process-wide model slot of the status table.
    static QCommonTblListModel **statusModelSlot();

signals:
    void addBookMark();
    void prepareExport(quint64 start, quint64 end);
    void prepareEndExport();
    void exportFinish(quint64 taskId);
    void signalShowThumbanil(bool show);

public slots:
    void showCalandar();
    void changePlayTime(const quint64 &t);
    void Export();
    void exportSetupFinish(int result);
    void onExportFinish(quint64 TaskId);
    void showExportStatus();
    void showSearchDlg();
    void exportStatusUserChange(ExportTaskInfo row);
    void clearFinishTask();
    void slotShowThumbanil(bool bShow);
    void slotPreferenceChange();

private:
    // Runs on the bar's thread: the table change a message asked for.
    enum class RowChange { Insert, Update, Remove };
    void applyRow(RowChange change, ExportTaskInfo row);
    void handleMessage(unsigned int message, unsigned long long taskId);
    void showDialog(QDialog *dialog);
    QString timeText(quint64 t) const;
    // Deletes the task's files and what a writer leaves while it writes.
    static void removeTaskFiles(const _EXPORTTASK &task);

    ZUDPlayBackCtrlManager *m_pManager;
    GUI_SKIN::CSkinEntry *m_pSkin;
    UI::QPxLabel *m_pDateTime = nullptr;
    UI::PsButton *m_pEventSearch = nullptr;
    UI::PsButton *m_pExport = nullptr;
    UI::PsButton *m_pThumbnail = nullptr;
    UI::PsButton *m_pBookmark = nullptr;
    ZUDSearchCalendar *m_pCalendar = nullptr; // a window of its own; deleted with the bar
    ClipExportSetupDlg *m_pSetupDlg = nullptr;
    ExportStatusDlg *m_pStatusDlg = nullptr;
    CExportExecuter *m_pExecuter = nullptr;
    QString m_strDateFormat = QStringLiteral("yyyy.MM.dd");
    QString m_strTimeFormat = QStringLiteral("hh:mm:ss");
};
