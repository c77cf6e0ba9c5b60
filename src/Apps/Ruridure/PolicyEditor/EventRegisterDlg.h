#pragma once

// The Setup window's "Event" tab: QEventDlg holds the one page QEventRegisterDlg, a search box, the
// buttons "Add Event", "Schedule" and "Delete", the policy table and the weekly schedule panel. The
// page edits the policies of the configuration copy in place; saving only answers whether they
// differ from the snapshot taken at load or at the last save that found a change.
#include "Policy/EventPolicyStruct.h"
#include "SetupKit/Framework/MenuDialog.h"
#include "SetupKit/Framework/TabDialog.h"

#include <QList>

class QEventTblView;
class QGlobalConfig;
class QOrviaButton;
class QOrviaSearch;
class QVBoxLayout;
namespace UI {
class QEventScheduleTableView;
}

class QEventRegisterDlg : public QMenuDialog
{
    Q_OBJECT
public:
    QEventRegisterDlg(QWidget *parent, Qt::WindowFlags flags);

    int LoadToDlgItems(QGlobalConfig *config) override;
    // 1 when the copy's policies differ from the snapshot (which then moves forward), else 0.
    int SaveToDlgItems(QGlobalConfig *config, bool bDatabase) override;
    using QMenuDialog::LoadToDlgItems;
    using QMenuDialog::SaveToDlgItems;
    bool IsChangeEventPolicyData(QGlobalConfig *config);
    void UpdateData(bool) override { }
    static TySpEventPolicy GetEventPolicy(QList<TySpEventPolicy> list, QString key);

    QEventTblView *table() const { return m_pEventTable; }
    QWidget *schedulePanel() const { return m_pScheduleWidget; }
    UI::QEventScheduleTableView *scheduleView() const { return m_pScheduleTable; }
    QOrviaSearch *searchBox() const { return m_pSearch; }
    QOrviaButton *addButton() const { return m_pAddButton; }
    QOrviaButton *scheduleButton() const { return m_pScheduleButton; }
    QOrviaButton *deleteButton() const { return m_pDeleteButton; }

public slots:
    void slotKeyboardSearch(const QString &text);
    void slotEventTableViewChangeSelected(bool bNotSelected);
    void slotClickedAddEventBtn();
    void slotClickedScheduleBtn();
    void slotClickedDeleteEventBtn();
    void slotEventRowsRemoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Drops from the shown policies the sources and targets that the copy no longer holds (a device
    // deleted on the Devices tab, or a channel of a deleted recorder) and refreshes their rows; the
    // names of the dropped devices are kept for the next Save to tell.
    void dropDeletedDevices();
    void InitDlgItems();
    void makeTopWidget();
    void makeEventSearchFilter();
    bool makeEventButtons();
    void makeScheduleWidget();
    TySpEventPolicy currentPolicy() const;

    QGlobalConfig *m_pConfig = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
    QWidget *m_pTopWidget = nullptr;
    QEventTblView *m_pEventTable = nullptr;
    QWidget *m_pScheduleWidget = nullptr;
    UI::QEventScheduleTableView *m_pScheduleTable = nullptr;
    QOrviaSearch *m_pSearch = nullptr;
    QOrviaButton *m_pAddButton = nullptr;
    QOrviaButton *m_pScheduleButton = nullptr;
    QOrviaButton *m_pDeleteButton = nullptr;
    QList<TySpEventPolicy> m_snapshot;
    QStringList m_droppedDevices; // dropped since the last Save, named by it
};

// "Event": the tab page holding the policy page.
class QEventDlg : public QTabDialog
{
    Q_OBJECT
public:
    QEventDlg(QWidget *parent, Qt::WindowFlags flags);
    int LoadToDlgItems(QGlobalConfig *config);
    int SaveToDlgItems(QGlobalConfig *config, bool flag);
    QEventRegisterDlg *GetRegisterPage() const;

public slots:
    void reject() override { }

protected:
    void paintEvent(QPaintEvent *event) override;
};
