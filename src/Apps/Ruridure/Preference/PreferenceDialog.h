#pragma once

#include "Config/PreferenceData.h"
#include "Widgets/BaseDialog.h"

#include <QMap>

#include <functional>

class IStatusCheckTarget;
class QHBoxLayout;
class QSignalMapper;
class QStackedWidget;

namespace UI {

class PixmapWidget;
class QPxLabel;
class QPreferenceSystem;
class QPreferenceDevice;
class QPreferenceDisplay;
class QPreferenceUser;
class QPreferenceLog;
class QPreferenceEmergencyRecord;
class QPreferenceMap;

// The preferences dialog: a menu of seven pages on the left, the pages in a stack on the right.
// The pages load the hub's record when they are built and keep their edits; OK checks the edits,
// writes a copy of the record with them to "Preference.xml" and only once that is written takes
// the copy into the hub, pushes the dwell time and the status-check period to their threads,
// switches live buffering of the sessions that differ, announces the change and logs it. A check
// that fails or a file that cannot be written is shown, the dialog stays open on the page
// concerned, and nothing changes. Cancel and the close button discard the edits.
class QPreferenceDialog : public QBaseDialog
{
    Q_OBJECT

public:
    enum Page { PageSystem = 0, PageDevice, PageDisplay, PageUser, PageLog, PageEmergencyRecord, PageMap, PageCount };

    explicit QPreferenceDialog(QWidget *parent);
    ~QPreferenceDialog() override;

    // Writes a copy of the record to the preferences file; false when it was not written.
    bool SetPreferenceData(_PREFERENCE_DATA data);

    int currentPage() const;
    QWidget *page(int index) const;
    QPxLabel *menuEntry(int index) const { return m_mapMenu.value(index); }
    QString lastMessage() const { return m_strLastMessage; }

    // The status poller's setter for the status-check period; null (the default) pushes nothing.
    static void SetStatusCheckTarget(IStatusCheckTarget *target);
    // Where the dialog's messages go instead of a message box (tests); empty restores the box.
    static void SetMessageSink(std::function<void(const QString &)> sink);

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotMapper(int nIndex);
    void slotShowMessage(const QString &text);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    void init();
    void makeContentLeftWidget();
    void makeStackedWidget();
    // The first problem of the edits in page order, with its page; false when there is none.
    bool findProblem(const _PREFERENCE_DATA &data, int *page, QString *text) const;
    // Creates the standard pictures and movies folders that the record names and a fresh account
    // lacks, then checks that every folder takes a file.
    bool prepareFolders(const _PREFERENCE_DATA &data, int *page, QString *text) const;
    _PREFERENCE_DATA collect() const;
    void fail(int page, const QString &text);

    QHBoxLayout *m_pContentHLayout = nullptr;
    PixmapWidget *m_pMenuWidget = nullptr;
    QStackedWidget *m_pStackedWidget = nullptr;
    QPxLabel *m_pMenus[PageCount] = {};
    QMap<int, QPxLabel *> m_mapMenu;
    QSignalMapper *m_pMapper = nullptr;
    QString m_strLastMessage;
};

} // namespace UI
