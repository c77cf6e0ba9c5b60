#include "BackupWidgetDlg.h"

#include "Config/ConfigBackupCheck.h"
#include "Config/GlobalConfig.h"
#include "Config/LogoInfo.h"
#include "Database/ActiveLogDatabase.h"
#include "Setup/SetupDlg.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/ReadableColour.h"
#include "Widgets/SaveFileDialog.h"
#include "Widgets/TextColorButton.h"
#include "skin/SkinEntry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVBoxLayout>

namespace {
// The code a single-Done message box reports for its Done button.
constexpr int kDoneCode = 4;

QHBoxLayout *CentredRow(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    row->addWidget(widget);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    return row;
}

QLabel *Caption(QWidget *parent, const QString &text, const QColor &color, QFont *font)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    if (font)
        label->setFont(*font);
    return label;
}

} // namespace

QBackupWidgetDlg::QBackupWidgetDlg(QWidget *parent, Qt::WindowFlags flags, unsigned char mode)
    : QDialog(parent, flags)
    , m_nMode(mode)
    , m_pSkinEntry(VxSetupContainer::instance()->m_pSkinEntry)
    , m_pSetupContainer(VxSetupContainer::instance())
{
    if (!m_pSkinEntry)
        return;
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    InitDlgItems();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(0);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    if (m_pPictureWidget)
        layout->addLayout(CentredRow(m_pPictureWidget));
    layout->addSpacing(10);
    if (m_pButton)
        layout->addLayout(CentredRow(m_pButton));
    layout->addSpacing(42);
    auto textColor = [this](int id) {
        const QColor *color = m_pSkinEntry->get_skin_text_color(id);
        return color ? *color : QColor();
    };
    QFont *font = m_pSkinEntry->get_font(21);
    if (m_nMode == ModeImport) {
        layout->addLayout(CentredRow(Caption(
            this, tr("Device, User, Backup all the settings associated with the event."), textColor(20), font)));
        layout->addSpacing(8);
        layout->addLayout(CentredRow(
            Caption(this, tr("All previous settings registered will be deleted."), QColor(255, 97, 66), font)));
    } else {
        layout->addLayout(CentredRow(
            Caption(this, tr("Device, User, Backup all settings associated with the event."), textColor(2), font)));
    }
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_bUpdate = false;
}

bool QBackupWidgetDlg::InitDlgItems()
{
    GUI_SKIN::TextButtonInfos *style = m_pSkinEntry->get_text_button_info(8);
    if (!style)
        return false;
    m_pButton = new UI::QTextColorButton(this, 4, QString());
    if ((style->flags & 0x20) && style->background && style->text) {
        const GUI_SKIN::ButtonColors &b = *style->background;
        const GUI_SKIN::ButtonColors &t = *style->text;
        // The style's white text reads at 3.6:1 on its blue: the blue is darkened until it reads.
        const auto ground = [](const QColor &colour, const QColor &text) { return UI::ReadableOn(colour, text); };
        m_pButton->setBackgroundColors(ground(b.normal, t.normal), ground(b.hover, t.hover),
                                       ground(b.pressed, t.pressed), ground(b.selected, t.selected), b.disabled);
        m_pButton->setTextColors(t.normal, t.hover, t.pressed, t.selected, t.disabled);
    }
    if (QFont *font = m_pSkinEntry->get_font(19))
        m_pButton->setFont(*font);
    m_pButton->setFixedSize(style->size);
    if (QFont *font = m_pSkinEntry->get_font(15))
        m_pButton->setFont(*font);
    m_pButton->setText(m_nMode == ModeImport ? tr("Import") : tr("Export"));
    GUI_SKIN::PixmapImages *image = m_pSkinEntry->get_pixmap_image(m_nMode == ModeImport ? 3 : 2);
    m_pPicture = image ? image->image : nullptr;
    if (m_pPicture) {
        m_pPictureWidget = new UI::PixmapWidget(this, QString());
        m_pPictureWidget->setPixmap(m_pPicture, 0);
        if (const QColor *background = m_pSkinEntry->get_define_color(9))
            m_pPictureWidget->setColors(*background);
        m_pPictureWidget->setFixedSize(m_pPicture->size());
    }
    connect(m_pButton, &QPushButton::clicked, this, &QBackupWidgetDlg::slotClickedMenuButton);
    return true;
}

QString QBackupWidgetDlg::ExportTarget(const QString &chosen)
{
    const int dot = chosen.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || chosen.mid(dot + 1) != QLatin1String("db3"))
        return chosen + QLatin1String(".db3");
    return chosen;
}

bool QBackupWidgetDlg::ExportDatabase(const QString &databasePath, const QString &targetPath, QString *pWhy)
{
    auto fail = [pWhy](const QString &why) {
        if (pWhy)
            *pWhy = why;
        return false;
    };
    if (!QFileInfo::exists(databasePath))
        return fail(QStringLiteral("the configuration database does not exist"));
    if (QFileInfo::exists(targetPath) && !QFile::remove(targetPath))
        return fail(QStringLiteral("the existing file cannot be replaced"));
    {
        // An empty file only its owner may read: the copy holds every stored password.
        QFile target(targetPath);
        if (!target.open(QIODevice::WriteOnly))
            return fail(target.errorString());
        target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bool ok = false;
    QString why;
    const QString name = QStringLiteral("setup-export-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            why = db.lastError().text();
        } else {
            // A consistent copy even while the writer of the live database is at work.
            QSqlQuery query(db);
            query.prepare(QStringLiteral("VACUUM INTO ?"));
            query.addBindValue(targetPath);
            ok = query.exec();
            if (!ok)
                why = query.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        QFile::remove(targetPath);
        return fail(why);
    }
    QFile::setPermissions(targetPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool QBackupWidgetDlg::ImportDatabase(const QString &chosenPath, const QString &backupPath, QString *pWhy)
{
    QString why;
    if (!CConfigBackupCheck::IsRestorable(chosenPath, &why)) {
        if (pWhy)
            *pWhy = why;
        return false;
    }
    if (!QFile::copy(chosenPath, backupPath)) {
        if (pWhy)
            *pWhy = QFileInfo::exists(backupPath) ? QStringLiteral("an earlier import still waits for the restart")
                                                  : QStringLiteral("the file cannot be copied");
        return false;
    }
    QFile::setPermissions(backupPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void QBackupWidgetDlg::slotClickedMenuButton()
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir(dataFolder).exists())
        QDir().mkpath(dataFolder);
    const QString databasePath = QStringLiteral("%1/%2").arg(dataFolder, QLatin1String(kDatabaseFileName));
    const QString backupPath = QStringLiteral("%1/%2").arg(dataFolder, QLatin1String(kBackupFileName));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QGlobalConfig *config = m_pSetupContainer->m_pConfig)
        folder += QLatin1Char('/') + config->GetLogoInfo()->app_name;
    if (!QDir(folder).exists())
        QDir().mkdir(folder);
    if (m_nMode == ModeImport)
        runImport(backupPath, folder);
    else
        runExport(databasePath, folder);
}

void QBackupWidgetDlg::runExport(const QString &databasePath, const QString &folder)
{
    QGlobalConfig *config = m_pSetupContainer->m_pConfig;
    const QString user = config ? config->Get_LoginUser() : QString();
    // The file is the database as the Saves left it: applying the copy here would store edits not
    // saved yet, which "No" at the close could then no longer drop. A Save that failed to apply
    // would leave a backup short of it: the export waits for a Save that succeeds.
    auto *setup = qobject_cast<VxSetupDlg *>(window());
    if (setup && setup->HasUnstoredSave()) {
        qCWarning(lcSetup) << "export refused: the last Save was not stored";
        Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_SETUP_EXPORT_FAILED, user, QString(),
                                                                QString());
        QColorMessageBox box(QColorMessageBox::Warning, QString(),
                             tr("The last Save could not be stored. Save again before exporting."),
                             QColorMessageBox::DoneOnly, this, m_pSkinEntry, true);
        box.exec();
        return;
    }
    // The dialog asks about replacing the name chosen; the program asks about the ".db3" it adds.
    const QString target = UI::AskWrittenPath(window(), m_pSkinEntry, tr("Export Setup Infomation"), folder,
                                              tr("Backup file(*.db3)"), &QBackupWidgetDlg::ExportTarget);
    if (target.isEmpty())
        return;
    QString why;
    if (ExportDatabase(databasePath, target, &why)) {
        Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_SETUP_EXPORT_SUCCESS, user, QString(), target);
    } else {
        qCWarning(lcSetup).noquote() << "Failed DB File Copy:" << why;
        Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_SETUP_EXPORT_FAILED, user, QString(),
                                                                QString());
    }
}

void QBackupWidgetDlg::runImport(const QString &backupPath, const QString &folder)
{
    const QString chosen
        = QFileDialog::getOpenFileName(window(), tr("Import Setup Infomation"), folder, tr("Backup file(*.db3)"));
    if (chosen.isEmpty())
        return;
    QGlobalConfig *config = m_pSetupContainer->m_pConfig;
    const QString user = config ? config->Get_LoginUser() : QString();
    QString why;
    if (!ImportDatabase(chosen, backupPath, &why)) {
        qCWarning(lcSetup).noquote() << "Failed DB File Copy:" << why;
        Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_SETUP_IMPORT_FAILED, user, QString(), chosen);
        QColorMessageBox box(QColorMessageBox::Warning, QString(), tr("Import failure."), QColorMessageBox::DoneOnly,
                             this, m_pSkinEntry, true);
        box.exec();
        return;
    }
    QColorMessageBox box(QColorMessageBox::Information, QString(), tr("Please restart a program."),
                         QColorMessageBox::DoneOnly, this, m_pSkinEntry, true);
    // A Done box's exec() gives 0 for Done too: only its clicked code tells Done from a close.
    box.exec();
    if (box.clickedCode() != kDoneCode)
        return;
    Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_SETUP_IMPORT_SUCCESS, user, QString(), chosen);
    emit signalRestartProgram();
}
