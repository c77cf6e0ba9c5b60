/*
 * Edits the plate database's login, its use flag and the gate-to-recorder links. Values live in
 * three places: the widgets, the shared QVortaDatabase object and the settings file. LoadDBInfo()
 * brings the file into the widgets, storeSettings() copies the login and the flag from the widgets
 * to the shared object, and SaveDBInfo() writes the widgets to the file. Connecting needs them in
 * that order: store, query the server, refill the table, save. A picked recorder goes into both
 * the table and the shared object at once, but reaches the file with the next save.
 */
#include "LPRSetupDlg.h"

#include "Config/GlobalConfig.h"
#include "Database/VortaDatabase.h"
#include "Lists/LPRSetupTblView.h"
#include "Pickers/SelectDeviceDialog.h"
#include "PlateView/VortaSettingsFile.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcLprSetup, "ruridure.plateview.setup", QtInfoMsg)

namespace {

const QString kDriver = QStringLiteral("QMYSQL");

QHBoxLayout *Row()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

QFrame *Line(const QColor &colour)
{
    QFrame *line = CreateHLineFrame(colour, 1);
    line->setFixedHeight(1);
    return line;
}

// A known recorder is one the configuration hub has under the gate's MAC address.
bool IsKnownRecorder(const QString &mac)
{
    return !QGlobalConfig::GetInstance()->GetDeviceByMacAddress(mac).isNull();
}

} // namespace

LPRSetupDlg::LPRSetupDlg(QWidget *parent)
    : QDialog(parent)
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
{
    Initialize();
    LoadDBInfo();
    // Called by hand so that the edits match the box even when loading returned early or left the
    // box in the state it already had.
    slotSelectChange(m_pUseCheck->IsSelected());
}

LPRSetupDlg::~LPRSetupDlg() = default;

// Creates the widgets first and the panels last, because the build functions put the member
// pointers into their layouts and need them set.
void LPRSetupDlg::Initialize()
{
    // Without a system frame the window has no native title bar to drag; the custom one reports
    // movement through movePosition, which slotMoveWindow() applies.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // With a translucent window, what is not painted shows the desktop, so paintEvent() has to
    // fill the whole rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    // With this attribute exec() deletes the dialog before it returns, so a caller must not touch
    // it afterwards without a guard such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(360, 544);
    if (m_pSkin) {
        // A colour the skin lacks leaves the member at its default from the class.
        if (QColor *colour = m_pSkin->get_define_color(9))
            m_backgroundColor = *colour;
        if (GUI_SKIN::LineInfos *line = m_pSkin->get_skin_line_info(2))
            m_borderColor = line->color;
    }

    m_pTitlebar = new UI::Titlebar(this, QGlobalConfig::GetInstance()->GetVxContainer(), 36);
    m_pTitlebar->setTitleName(tr("LPR Setup"));
    if (m_pSkin) {
        m_pTitlebar->setFixedHeight(int(m_pSkin->get_coordinate_size(51)));
        if (QFont *font = m_pSkin->get_font(20))
            m_pTitlebar->setTitleFont(*font);
    }
    m_pTitlebar->setContentsMargins(10, 0, 5, 0);
    connect(m_pTitlebar, &UI::Titlebar::movePosition, this, &LPRSetupDlg::slotMoveWindow);

    const auto button = [this](const QString &text, QSize size) {
        QOrviaButton *made = CreateOrviaButton(2, QSize(238, 34), text, 68, eImgType_ButtonImage, this);
        made->setFixedSize(size);
        return made;
    };
    m_pConnectButton = button(tr("Connect"), QSize(110, 28));
    m_pOkButton = button(tr("Ok"), QSize(134, 34));
    m_pCancelButton = button(tr("Cancel"), QSize(134, 34));
    connect(m_pConnectButton, &QAbstractButton::clicked, this, &LPRSetupDlg::slotConnect);
    connect(m_pOkButton, &QAbstractButton::clicked, this, &LPRSetupDlg::slotOK);
    connect(m_pCancelButton, &QAbstractButton::clicked, this, &LPRSetupDlg::slotCancel);

    // The order must match the edits array in buildLoginPanel(), which pairs label and edit by
    // index.
    const QStringList titles {tr("Login ID"), tr("Password"), tr("Server IP"), tr("Server Port")};
    for (int i = 0; i < 4; ++i) {
        m_pLabels[i] = new QOrviaLabel(titles.at(i), this, QOrviaLabel::eLabelAttr_None);
        m_pLabels[i]->setFixedSize(70, 28);
        m_pLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (m_pSkin) {
            if (QColor *colour = m_pSkin->get_define_color(8))
                m_pLabels[i]->SetTextColor(*colour);
            if (QFont *font = m_pSkin->get_font(18))
                m_pLabels[i]->setFont(*font);
        }
    }

    const auto edit = [this](int width) {
        QOrviaLineEdit *made = CreateOrviaLineEdit(4, QStringLiteral("-"), this);
        // Clears four attribute bits and leaves the others as the factory set them.
        made->SetAttribute(made->GetAttribute()
                           & ~QFlags<QOrviaLineEdit::eLineEditAttribute>(0x08 | 0x10 | 0x20 | 0x40));
        made->setFixedSize(width, 28);
        made->SetHilightColor(QColor(8, 136, 240));
        made->SetBackgroundColors(QColor(8, 24, 40), QColor(8, 16, 24), QColor(8, 24, 40), QColor(8, 16, 24),
                                  QColor(8, 16, 24));
        made->SetTextColor(QColor(248, 248, 248), QColor(168, 192, 208), QColor(120, 136, 156), QColor(248, 248, 248),
                           QColor(248, 248, 248, 51));
        return made;
    };
    m_pLoginEdit = edit(232);
    m_pPasswordEdit = edit(232);
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pServerIpEdit = edit(232);
    m_pServerPortEdit = edit(116);

    m_pUseCheck = CreateOrviaCheckBox(1, tr("Use LPR"), 15, this);
    m_pUseCheck->setFixedHeight(20);
    connect(m_pUseCheck, &QOrviaToggleBox::sigSelectChange, this, &LPRSetupDlg::slotSelectChange);

    m_pGateTable = new LPRSetupTblView(this);
    m_pGateTable->setFixedSize(320, 237);

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setSpacing(0);
    // The 1 px margin keeps child widgets off the border that paintEvent() draws.
    m_pMainLayout->setContentsMargins(1, 1, 1, 1);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    m_pMainLayout->addWidget(m_pTitlebar);
    m_pMainLayout->addSpacing(20);
    m_pMainLayout->addWidget(buildLoginPanel());
    m_pMainLayout->addSpacing(8);
    m_pMainLayout->addWidget(buildTablePanel());
    m_pMainLayout->addSpacing(8);
    // The stretch takes up spare height, which keeps the line and the buttons at the bottom of the
    // fixed-size window.
    m_pMainLayout->addStretch();
    m_pMainLayout->addWidget(Line(QColor(56, 80, 104, 102)));
    m_pMainLayout->addSpacing(8);
    m_pMainLayout->addWidget(buildButtonPanel());
    m_pMainLayout->addSpacing(8);
}

QWidget *LPRSetupDlg::buildLoginPanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(19, 0, 19, 0);
    layout->setSpacing(0);
    QHBoxLayout *use = Row();
    use->addWidget(m_pUseCheck);
    use->addStretch();
    layout->addLayout(use);
    layout->addSpacing(12);
    QOrviaLineEdit *edits[4] = {m_pLoginEdit, m_pPasswordEdit, m_pServerIpEdit, m_pServerPortEdit};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            layout->addSpacing(8);
        QHBoxLayout *row = Row();
        row->addWidget(m_pLabels[i]);
        row->addSpacing(8);
        row->addWidget(edits[i]);
        // The port edit is shorter to make room for the button: 70 + 8 + 116 + 6 + 110 = 310 px,
        // the same as 70 + 8 + 232 in the rows above, so the right edges line up.
        if (i == 3) {
            row->addSpacing(6);
            row->addWidget(m_pConnectButton);
        }
        row->addStretch();
        layout->addLayout(row);
    }
    return panel;
}

QWidget *LPRSetupDlg::buildTablePanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    // Inside the window's 1 px border, these margins leave 360 - 2 - 38 = 320 px, exactly the
    // fixed width of the gate table.
    layout->setContentsMargins(19, 0, 19, 0);
    layout->setSpacing(0);
    layout->addWidget(Line(QColor(8, 8, 8)));
    layout->addWidget(Line(QColor(56, 80, 104, 102)));
    layout->addSpacing(8);
    layout->addWidget(m_pGateTable);
    return panel;
}

QWidget *LPRSetupDlg::buildButtonPanel()
{
    auto *panel = new QWidget(this);
    QHBoxLayout *layout = Row();
    panel->setLayout(layout);
    layout->setContentsMargins(0, 0, 19, 0);
    layout->addStretch();
    layout->addWidget(m_pOkButton);
    layout->addSpacing(8);
    layout->addWidget(m_pCancelButton);
    return panel;
}

void LPRSetupDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_borderColor);
    // A 1 px pen draws the outline on the right and bottom edges just beyond the rectangle's size.
    // Reduced by one, a 360 x 544 window gets its last lines at x = 359 and y = 543, still inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LPRSetupDlg::addGateRows(const QList<_VortaEqInfo> &gates)
{
    for (const _VortaEqInfo &gate : gates)
        m_pGateTable->AddItem(gate, IsKnownRecorder(gate.strNvrKey));
}

// When the file cannot be loaded, the widgets stay as they are. Rows are removed before the new
// ones are added, so a second call does not list a gate twice.
void LPRSetupDlg::LoadDBInfo()
{
    CVortaSettings settings;
    if (!CVortaSettingsFile::Load(*Database::QVortaDatabase::GetInstance(), &settings))
        return;
    m_pGateTable->RemoveAllItem();
    m_pLoginEdit->setText(settings.strId);
    m_pPasswordEdit->setText(settings.strPassword);
    m_pServerIpEdit->setText(settings.strIp);
    m_pServerPortEdit->setText(settings.strPort);
    m_pUseCheck->SetSelect(settings.bUsed);
    addGateRows(settings.listEqInfo);
}

bool LPRSetupDlg::SaveDBInfo()
{
    CVortaSettings settings;
    settings.bUsed = m_pUseCheck->IsSelected();
    settings.strId = m_pLoginEdit->text();
    settings.strIp = m_pServerIpEdit->text();
    settings.strPort = m_pServerPortEdit->text();
    settings.strPassword = m_pPasswordEdit->text();
    // The gates come from the table and so carry the links as shown there. The passage kinds have
    // no widget here and are taken from the shared object; left out, they would be missing from
    // the saved settings.
    settings.listEqInfo = m_pGateTable->GetVortaList();
    settings.listEnExType = Database::QVortaDatabase::GetInstance()->GetExEnTypeList();
    QString error;
    if (CVortaSettingsFile::Save(settings, &error))
        return true;
    qCWarning(lcLprSetup) << "settings file not written:" << error;
    showMessage(tr("Failed to save the settings"));
    return false;
}

// Changes the shared object in memory and not the file. slotConnect() runs it before opening the
// connection, so that the login uses what is typed now instead of what was loaded earlier.
void LPRSetupDlg::storeSettings()
{
    Database::QVortaDatabase *reader = Database::QVortaDatabase::GetInstance();
    reader->SetUsed(m_pUseCheck->IsSelected());
    reader->SetDBInfo(QString(), kDriver, m_pServerIpEdit->text(), m_pServerPortEdit->text(), m_pLoginEdit->text(),
                      m_pPasswordEdit->text());
}

void LPRSetupDlg::showMessage(const QString &text)
{
    QColorMessageBox::Ask(
        new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin));
}

// Tries the typed login and, if it works, replaces the gate list. The table is cleared after both
// reads have succeeded, so a failed connection or query leaves the rows on show untouched.
void LPRSetupDlg::slotConnect()
{
    storeSettings();
    Database::QVortaDatabase *reader = Database::QVortaDatabase::GetInstance();
    if (!reader->initLedgerix()) {
        showMessage(tr("The LPR server connection failed"));
        return;
    }
    // Gates are reloaded after the kinds, keeping the links of those still there.
    if (!reader->selectTblEnExType() || !reader->selectTblEqInfo()) {
        // Closed before the message appears, so the server connection is not held while the
        // operator reads it.
        reader->CloseLedgerix();
        showMessage(tr("Failed to load data"));
        return;
    }
    m_pGateTable->RemoveAllItem();
    addGateRows(reader->GetEqInfoList());
    reader->CloseLedgerix();
    // Comes after the table is refilled, because the save takes its gates from the table. From
    // here the new list is in the file, even if the operator then cancels.
    SaveDBInfo();
}

void LPRSetupDlg::slotOK()
{
    storeSettings();
    // A file that could not be written keeps the dialog open: closing would look like a save.
    if (SaveDBInfo())
        done(1);
}

void LPRSetupDlg::slotCancel()
{
    done(0);
}

void LPRSetupDlg::closeWindow()
{
    done(0);
}

// Switches the login fields and the connect button with the box. The gate table and the closing
// buttons stay usable, so links can be changed and the off state saved.
void LPRSetupDlg::slotSelectChange(bool checked)
{
    for (QWidget *widget : std::initializer_list<QWidget *> {m_pLoginEdit, m_pPasswordEdit, m_pServerIpEdit,
                                                             m_pServerPortEdit, m_pConnectButton})
        widget->setEnabled(checked);
}

void LPRSetupDlg::slotMoveWindow(QPoint offset)
{
    // The offset is relative to the present position, not a point on the screen.
    move(pos() + offset);
}

// Lets the operator pick the recorder for the gate in the clicked row.
void LPRSetupDlg::slotExtButtonClicked(QModelIndex const &index)
{
    // exec() below runs an event loop in which another click can arrive; the pointer, set while a
    // picker is open, turns that click away.
    if (m_pDeviceDialog)
        return;
    m_pDeviceDialog = new SelectDeviceDialog(this);
    // The picker must outlive exec(), because the chosen device is read from it afterwards; it is
    // deleted by hand at the end.
    m_pDeviceDialog->setAttribute(Qt::WA_DeleteOnClose, false);
    m_pDeviceDialog->setFixedHeight(300);
    if (m_pDeviceDialog->exec() == 1) {
        QSharedPointer<DEVICE_INFO> device = m_pDeviceDialog->GetSelectDevice();
        if (device) {
            // The list's row for no device (made for this dialog alone): choosing it removes the link.
            if (device->GetMACAddress() == QLatin1String("NONE"))
                device->SetMACAddress(QString());
            m_pGateTable->UpdateItem(index, device);
            // Read back after the update, so the record holds the gate's own number together with
            // its new link. Passing it to the shared object keeps that list in step with the
            // table.
            const _VortaEqInfo gate = m_pGateTable->GetSelectItem(index).value<_VortaEqInfo>();
            Database::QVortaDatabase::GetInstance()->SetLinkNVR(gate.EqNo, gate.strNvrKey, gate.strNvrName);
        }
    }
    delete m_pDeviceDialog;
    // Reset so that the next click opens a picker again instead of being turned away.
    m_pDeviceDialog = nullptr;
}
