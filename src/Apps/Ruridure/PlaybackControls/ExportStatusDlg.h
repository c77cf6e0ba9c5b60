#pragma once

#include "Playback/ExportTaskInfo.h"

#include <QDialog>
#include <QPoint>

class FrameLessTitle;
class QCommonTblListModel;
class QExportTblView;
class QOrviaButton;
class ZUDPlayBackCtrlManager;
namespace GUI_SKIN {
class CSkinEntry;
}

// The "Backup Export Status" dialog: the export tasks of the process with size, progress and a
// command each. Its rows live in the model slot it is given (the executor's), so that they outlive
// the dialog and every status dialog shows the same rows; only the function bar changes them.
class ExportStatusDlg : public QDialog
{
    Q_OBJECT

public:
    ExportStatusDlg(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QCommonTblListModel **modelSlot,
                    QWidget *parent);

    void InsertExportStatus(ExportTaskInfo row);
    void UpdateExportStatus(ExportTaskInfo row);
    void RemoveStatusListItem(ExportTaskInfo row);

    QExportTblView *table() const { return m_pTable; }
    FrameLessTitle *title() const { return m_pTitle; }
    QOrviaButton *resetButton() const { return m_pReset; }
    QOrviaButton *closeButton() const { return m_pClose; }

signals:
    void clearFinishTask();
    void signalExportStatusUserChange(ExportTaskInfo info);

public slots:
    void moveWindow(QPoint pt);
    void completedNfailedStatusClear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZUDPlayBackCtrlManager *m_pManager;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QCommonTblListModel **m_ppModelSlot;
    QExportTblView *m_pTable = nullptr;
    FrameLessTitle *m_pTitle = nullptr;
    QOrviaButton *m_pReset = nullptr;
    QOrviaButton *m_pClose = nullptr;
};
