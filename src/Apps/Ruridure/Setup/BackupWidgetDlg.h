#pragma once
// One panel of the Backup tab. Export writes a consistent copy of the configuration database to a
// file the operator picks (it holds every stored secret, so only the owner may read it); import
// examines the chosen file, places it beside the database for the next start and then ends the
// program in its orderly way when the operator confirms.
#include <QDialog>
#include <QString>

class QPixmap;
class VxSetupContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PixmapWidget;
class QTextColorButton;
} // namespace UI

class QBackupWidgetDlg : public QDialog
{
    Q_OBJECT
public:
    enum Mode : unsigned char { ModeExport = 0, ModeImport = 1 };
    static constexpr const char *kDatabaseFileName = "configDatabase.db3";
    static constexpr const char *kBackupFileName = "configDatabase.db3.backup";

    QBackupWidgetDlg(QWidget *parent, Qt::WindowFlags flags, unsigned char mode);

    bool CheckUpdate() const { return m_bUpdate; }
    int SaveToDlgItems(class QGlobalConfig *) { return 0; }
    int LoadToDlgItems(class QGlobalConfig *) { return 0; }
    UI::QTextColorButton *GetActionButton() const { return m_pButton; }

    // The two steps without their file dialogs; false (with the reason) when nothing was written.
    static bool ExportDatabase(const QString &databasePath, const QString &targetPath, QString *pWhy);
    static bool ImportDatabase(const QString &chosenPath, const QString &backupPath, QString *pWhy);
    // The export's target: ".db3" is added unless the path already ends in it.
    static QString ExportTarget(const QString &chosen);

signals:
    void signalRestartProgram();

public slots:
    void reject() override { }

private slots:
    void slotClickedMenuButton();

private:
    bool InitDlgItems();
    void runExport(const QString &databasePath, const QString &folder);
    void runImport(const QString &backupPath, const QString &folder);

    unsigned char m_nMode;
    QPixmap *m_pPicture = nullptr;
    UI::PixmapWidget *m_pPictureWidget = nullptr;
    UI::QTextColorButton *m_pButton = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkinEntry;
    VxSetupContainer *m_pSetupContainer;
    bool m_bUpdate = false;
};
