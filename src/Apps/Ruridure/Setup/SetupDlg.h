#pragma once
// The frameless "Setup" window: tabs over a working copy of the configuration, Save and Close. The
// pages write only into the copy; Save applies the marked changes through the opener at once, Close
// collects the last changes (asking whether to keep them) and hands the change mask back through
// the copy and signalClose(). The window never writes the database itself.
#include "SetupKit/Framework/TabDialog.h"
#include "SetupKit/Views/SetupUxCallback.h"

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QPen>
#include <QRect>
#include <QVector>

class QBackupWidgetDlg;
class QDeviceRegisterGroupDlg;
class QEventDlg;
class QGlobalConfig;
class QOrviaButton;
class QSetupTab;
class QUserDlg;
class VxContainer;
class VxSetupContainer;
namespace UI {
class Titlebar;
}
namespace REZEZIVED2 {
class ISetupHost;
struct SetupRefusedUsers;
} // namespace REZEZIVED2

// "Devices": the registration page.
class QDeviceDlg : public QTabDialog
{
    Q_OBJECT
public:
    QDeviceDlg(QWidget *parent, Qt::WindowFlags flags);
    bool InitDlgItems();
    QDeviceRegisterGroupDlg *GetRegisterPage() const;

public slots:
    void reject() override { }
};

// "Backup": the export and the import panel side by side.
class QBackupDlg : public QTabDialog
{
    Q_OBJECT
public:
    QBackupDlg(QWidget *parent, Qt::WindowFlags flags);
    bool InitDlgItems();
    bool CheckUpdate() const;
    QBackupWidgetDlg *GetExportPanel() const { return m_pExport; }
    QBackupWidgetDlg *GetImportPanel() const { return m_pImport; }

public slots:
    void reject() override { }

private:
    QBackupWidgetDlg *m_pExport = nullptr;
    QBackupWidgetDlg *m_pImport = nullptr;
};

class VxSetupDlg : public QDialog, public SetupUxCallback
{
    Q_OBJECT
public:
    // A tab of the window: its skin icon, caption and the page it makes. Later editors add their
    // rows; pages are found by what they are, never by the tab they sit in.
    struct TabEntry
    {
        int nIconId;
        const char *sCaption;
        QTabDialog *(*pCreate)(QWidget *parent);
    };

    VxSetupDlg(QWidget *parent, Qt::WindowFlags flags, VxContainer *container, QGlobalConfig *config);
    ~VxSetupDlg() override;
    static VxSetupDlg *createNew(QWidget *parent, Qt::WindowFlags flags, VxContainer *container, QGlobalConfig *config);
    static QVector<TabEntry> &TabTable();

    void onEnableWindow(bool bEnable) override;
    int LoadConfigData();
    int SaveConfigData(bool save);
    void setFullScreen(bool) { }
    void setColors();

    QSetupTab *GetTabWidget() const { return m_pTabWidget; }
    QDeviceDlg *GetDevicePage() const { return m_pDeviceDlg; }
    QUserDlg *GetUserPage() const { return m_pUserDlg; }
    QEventDlg *GetEventPage() const { return m_pEventDlg; }
    QBackupDlg *GetBackupPage() const { return m_pBackupDlg; }
    // A Save whose apply failed and has not been saved again: the database lacks part of it.
    bool HasUnstoredSave() const { return m_nFailedMask != 0; }
    QOrviaButton *GetSaveButton() const { return m_pBtnSave; }
    QOrviaButton *GetCloseButton() const { return m_pBtnClose; }
    UI::Titlebar *GetTitleBar() const { return m_pTitleBar; }
    int GetWindowMode() const { return m_nWindowMode; }

signals:
    void signalClose();
    // A confirmed import: the program must end in its orderly way so that it starts over it.
    void signalRestartProgram();

public slots:
    int setWindowMode(int flag);
    void setMaxMode(bool isReset);
    void slotCurrentTabChanged(int index);

private slots:
    void slotSaveConfig();
    void closeWindow();
    void moveWindow(QPoint pt);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The desktop's close (Alt+F4, a window manager's button) is the Close button's.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool InitDlgItems();
    void createTabWidget();
    QRect availableArea() const;
    void rememberNormalGeometry();
    void centreOn(QSize size);
    REZEZIVED2::ISetupHost *host() const;
    // Tells a refused apply's failures; where users' changes were refused, offers to take them back.
    void reportRefusal(const QString &error, const REZEZIVED2::SetupRefusedUsers &users);

    UI::Titlebar *m_pTitleBar = nullptr;
    QOrviaButton *m_pBtnSave = nullptr;
    QOrviaButton *m_pBtnClose = nullptr;
    QGlobalConfig *m_pConfig;
    QColor m_backgroundColor;
    QColor m_activeColor;
    QColor m_inactiveColor;
    int m_nWindowMode = 0;
    QPen m_borderPen;
    QSetupTab *m_pTabWidget = nullptr;
    QDeviceDlg *m_pDeviceDlg = nullptr;
    QUserDlg *m_pUserDlg = nullptr;
    QEventDlg *m_pEventDlg = nullptr;
    QBackupDlg *m_pBackupDlg = nullptr;
    int m_nRememberedMode = 0;
    QRect m_normalGeometry;
    QRect m_maxGeometry;
    VxSetupContainer *m_pSetupContainer;
    VxContainer *m_pContainer;
    // What Saves have applied already while the window is open.
    unsigned short m_nAppliedMask = 0;
    // Changes a page wrote into the copy when it lost the tab, not yet saved.
    unsigned short m_nPendingMask = 0;
    // Change bits of a Save whose apply failed: the copy keeps them for the close, and the next
    // Save applies them again.
    unsigned short m_nFailedMask = 0;
};
