#pragma once

// The "Log" tab: searches the activity log by kind (System, Device, User), ticked sub-kinds and a
// time range, lists the entries newest first in a search result table, and saves the shown rows
// as a CSV file. Each showing of the tab searches again, with untouched bounds moved to now. The panel needs the Log
// right (256): it closes itself when created for, or logged into by, a user without it; the CSV button needs the Log
// Backup right (512).
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/DispPanel.h"

#include <QDateTime>
#include <QString>

class QBoxLayout;
class QCommonTblListModel;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaCombobox;
class QPXTDateTimePickWidget;
class QSearchTblView;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {

class LogPanel : public DispPanel
{
    Q_OBJECT
public:
    static constexpr quint64 kLogRight = 256;
    static constexpr quint64 kLogBackupRight = 512;

    LogPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
             int tabIndex);
    ~LogPanel() override;

    void UpdateDeviceTitle(int, QString) override { }
    // False, with nothing built, without a container or skin.
    bool Initialize() override;
    // Closes the panel when the logged-in user lacks the Log right; shows the CSV button only with
    // the Log Backup right.
    void applyPermition() override;
    void setFullScreen(bool on) override;
    void currentPage(int) override { }
    int currentPage() override { return 0; }
    void processPreChangeMainPanel() override { }
    void processPostChangeMainPanel() override { }

    // The codes a kind's sub-kind list offers, in order.
    static QList<int> OfferedCodes(Database::QActiveLogDatabase::ActiveLogCategory kind);
    // The text of a code as a row shows it: the kind's text, translated; the number when the code
    // is outside the kind's table.
    static QString CodeText(Database::QActiveLogDatabase::ActiveLogCategory kind, int code);
    // The ABOUT column of an entry: its extra text, or what it stands for where that is a stored
    // name and not the operator's.
    static QString AboutText(Database::QActiveLogDatabase::ActiveLogCategory kind, int code, const QString &etc);

    Database::QActiveLogDatabase::ActiveLogCategory currentKind() const;
    QOrviaCombobox *kindCombo() const { return m_pKindCombo; }
    QOrviaCombobox *subKindCombo(Database::QActiveLogDatabase::ActiveLogCategory kind) const;
    QOrviaCheckBox *startCheck() const { return m_pStartCheck; }
    QOrviaCheckBox *endCheck() const { return m_pEndCheck; }
    QPXTDateTimePickWidget *startPicker() const { return m_pStartPicker; }
    QPXTDateTimePickWidget *endPicker() const { return m_pEndPicker; }
    QOrviaButton *searchButton() const { return m_pSearchBtn; }
    QSearchTblView *table() const { return m_pTable; }
    QOrviaButton *csvButton() const { return m_pCsvBtn; }
    QOrviaButton *fullScreenButton() const { return m_pFullScreenBtn; }
    QString exportFolder() const { return m_strExportFolder; }
    bool isFullScreen() const { return m_bFullScreen; }

protected:
    void showEvent(QShowEvent *event) override;

signals:
    // The panel leaves its tab (no Log right); the tab widget opens another allowed tab.
    void signalChangeLiveClose();

public slots:
    void slotPreferenceChange() override;

protected slots:
    void slotSearchLog();
    void slotStartTimeCheckChange(bool bSelect);
    void slotEndTimeCheckChange(bool bSelect);
    void slotFullScreen();
    void slotLogTypeComboChange();
    void slotCloseFullScreen();
    void slotClickCSVExport();
    void slotChangeLoginStatus(bool bLogin);

private:
    void createMainWidget(QBoxLayout *layout);
    void createBottomBar(QBoxLayout *layout);
    QOrviaCombobox *createSubKindCombo(QWidget *parent, Database::QActiveLogDatabase::ActiveLogCategory kind,
                                       const QString &allText);
    // Whether the logged-in user holds the right; false when nobody with a record is logged in.
    bool loginHolds(quint64 right, bool *loggedIn = nullptr) const;
    void applyTableFormat();
    // Runs the search; false when it was refused or failed. `tell`: an invalid range says so.
    bool search(bool tell);
    // Posts a quiet search that runs once the log holds what was queued until then, when the log
    // wrote anything since the last search: the entries of a login come after the hub's notice and
    // the screen it restores.
    void searchAfterQueuedEntries();
    // Moves the bounds the operator has not moved to the current time; whether the end follows it.
    bool followNow(QDateTime *now);
    void showMessage(const QString &text);

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
    QOrviaCombobox *m_pKindCombo = nullptr;
    QOrviaCombobox *m_pSystemCombo = nullptr;
    QOrviaCombobox *m_pDeviceCombo = nullptr;
    QOrviaCombobox *m_pUserCombo = nullptr;
    QOrviaButton *m_pSearchBtn = nullptr;
    QOrviaCheckBox *m_pStartCheck = nullptr;
    QOrviaCheckBox *m_pEndCheck = nullptr;
    QPXTDateTimePickWidget *m_pStartPicker = nullptr;
    QPXTDateTimePickWidget *m_pEndPicker = nullptr;
    QSearchTblView *m_pTable = nullptr;
    QCommonTblListModel *m_pModel = nullptr; // child of the panel
    bool m_bFullScreen = false;
    QOrviaButton *m_pFullScreenBtn = nullptr;
    QOrviaButton *m_pCsvBtn = nullptr;
    QString m_strExportFolder;
    bool m_bLeaving = false;
    quint64 m_nSearchedBatches = 0; // the log's written batches when the last search began
    // The values the panel last gave the pickers: a picker still holding one follows the clock.
    QDateTime m_autoStart;
    QDateTime m_autoEnd;
};

} // namespace REZEZIVED2
