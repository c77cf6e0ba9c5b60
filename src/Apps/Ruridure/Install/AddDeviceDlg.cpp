/*
 * Shows devices one at a time and tries to register the shown one with the account typed in.
 * Button presses travel through a signal mapper into slotClickedMenuButton, which steps through
 * the list, starts registerCurrent or closes the window. registerCurrent reads the device through
 * the finder, converts the result, checks the login, emits signalDeviceRegister and drops the
 * entry. m_current is a copy of the entry at m_nCurrent, so the two must change together. The
 * finder, the GUID map and then the list have to be set before OK can do its work.
 */
#include "Install/AddDeviceDlg.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "devfinder/DevFinder.h"
#include "devfinder/DeviceInfo.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>

using namespace DevFinderRecords;

namespace {
CDeviceConverter::Options wizardOptions()
{
    CDeviceConverter::Options options;
    options.chooseStreams = false;
    options.loginTimeoutMs = 10000;
    options.childrenTakeSetupPorts = false;
    return options;
}

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}
} // namespace

// Without a skin entry no widget is built: m_buttons stays empty and the label and edit pointers
// stay null. setDeviceList and showCurrent test for that state.
QAddDeviceDlg::QAddDeviceDlg(QWidget *parent, QFlags<Qt::WindowType> flags)
    : QDialog(parent, flags)
    , m_converter(nullptr, nullptr, wizardOptions())
    , m_pSetup(VxSetupContainer::instance())
{
    if (m_pSetup->m_pSkinEntry)
        initialize();
}

// The finder is used twice, by registerCurrent for the parameter read and by the converter, so
// both get the same pointer. The dialog never deletes it.
void QAddDeviceDlg::setDevFinder(DevFinder *finder)
{
    m_pDevFinder = finder;
    m_converter.setDevFinder(finder);
}

void QAddDeviceDlg::initialize()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    m_frame = InstallSkin::MakeFrame(this, skin);
    // A press runs through map() to mappedInt(id), then to the dialog's own clicked(id) signal and
    // on to the slot. Emitting clicked(id) therefore acts like a press, and this works even if the
    // return below leaves the dialog without widgets.
    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &QAddDeviceDlg::clicked);
    connect(this, &QAddDeviceDlg::clicked, this, &QAddDeviceDlg::slotClickedMenuButton);
    if (!m_frame.complete)
        return;
    UI::Titlebar *title = InstallSkin::MakeTitlebar(this, m_pSetup, tr("Add device"));
    connect(title, &UI::Titlebar::movePosition, this, &QAddDeviceDlg::moveWindow);
    m_pIdEdit = new QColorLineEdit(this);
    m_pPasswordEdit = new QColorLineEdit(this);
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    if (!InstallSkin::StyleEdit(m_pIdEdit, skin, QSize(377, 34))
        || !InstallSkin::StyleEdit(m_pPasswordEdit, skin, QSize(377, 34)))
        return;
    // The position in this table is the id the slot switches on: 0 previous, 1 next, 2 OK, 3
    // Cancel. The layout below picks the buttons by the same positions, so reordering the rows
    // means changing both. An image of -1 keeps the images MakeTextButton gave.
    const struct
    {
        int image;
        const char *text;
        QSize size;
    } records[] = {{70, "", QSize(40, 34)},
                   {69, "", QSize(40, 34)},
                   {-1, QT_TR_NOOP("OK"), QSize(140, 34)},
                   {-1, QT_TR_NOOP("Cancel"), QSize(140, 34)}};
    for (int id = 0; id < 4; ++id) {
        UI::QTextColorButton *button
            = InstallSkin::MakeTextButton(this, skin, 0, 19, tr(records[id].text), records[id].size);
        // Giving up here leaves fewer than four buttons, which is why setDeviceList checks for
        // exactly four before it uses the first two.
        if (!button)
            return;
        if (records[id].image >= 0) {
            if (GUI_SKIN::ButtonImages *images = skin->get_button_image(records[id].image))
                button->setImages(images->normal, images->over, images->pressed, images->selected, images->disabled);
        }
        connect(button, &QPushButton::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
        m_pMapper->setMapping(button, id);
        m_buttons << button;
    }
    m_pDeviceTitle = InstallSkin::MakeLabel(this, skin, QString(), 19, 26, 377);
    m_pMessage = InstallSkin::MakeMessageLabel(this, skin, 377);

    QVBoxLayout *column = InstallSkin::MakeColumn(this, m_frame, title);
    column->addSpacing(8);
    InstallSkin::AddFieldRow(column, this, skin, tr("Device"), m_pDeviceTitle)->addStrut(34);
    column->addSpacing(8);
    InstallSkin::AddFieldRow(column, this, skin, tr("Login ID"), m_pIdEdit);
    column->addSpacing(8);
    InstallSkin::AddFieldRow(column, this, skin, tr("Password"), m_pPasswordEdit);
    column->addSpacing(8);
    InstallSkin::AddMessageRow(column, m_pMessage);
    QHBoxLayout *buttons = InstallSkin::AddButtonStrip(column, this);
    buttons->addWidget(m_buttons.at(0));
    buttons->addSpacing(8);
    buttons->addWidget(m_buttons.at(1));
    buttons->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_buttons.at(2));
    buttons->addSpacing(8);
    buttons->addWidget(m_buttons.at(3));
    setFixedSize(int(skin->get_coordinate_size(53)) + 50, int(skin->get_coordinate_size(54)));
}

// The previous and next buttons show only when there are at least two devices to step between. An
// empty list leaves m_current as it was; registerCurrent tests the list before it looks at the
// record.
void QAddDeviceDlg::setDeviceList(QList<_DEVICE_INFO_T> list)
{
    m_devices = list;
    if (m_buttons.size() == 4) {
        m_buttons.at(0)->setVisible(m_devices.size() > 1);
        m_buttons.at(1)->setVisible(m_devices.size() > 1);
    }
    if (m_devices.isEmpty())
        return;
    m_nCurrent = 0;
    m_current = m_devices.first();
    showCurrent();
}

void QAddDeviceDlg::showCurrent()
{
    if (!m_pDeviceTitle)
        return;
    const QString name = text(FieldText(m_current.deviceName));
    const QString address = text(FieldText(m_current.ipAddress));
    const QString zeroConf = text(FieldText(m_current.zeroConfAddress));
    // The second address is added only when it differs from the first, so a device found under one
    // address isn't listed with it twice. The multi-argument arg() fills all places in one pass,
    // so a device name containing "%2" stays as it is.
    if (!zeroConf.isEmpty() && zeroConf != address)
        m_pDeviceTitle->setText(QStringLiteral("%1 - %2, %3").arg(name, address, zeroConf));
    else
        m_pDeviceTitle->setText(QStringLiteral("%1 - %2").arg(name, address));
}

void QAddDeviceDlg::step(int delta)
{
    // Stepping doesn't wrap: with three devices, a step of 1 from index 2 gives 3 and is ignored,
    // as is -1 from index 0. The old message is cleared because it spoke of the previous device,
    // while the typed account stays for the next one.
    const int next = m_nCurrent + delta;
    if (next < 0 || next >= m_devices.size())
        return;
    m_nCurrent = next;
    m_current = m_devices.at(next);
    showCurrent();
    if (m_pMessage)
        m_pMessage->clear();
}

void QAddDeviceDlg::slotClickedMenuButton(int id)
{
    switch (id) {
    case 0:
        step(-1);
        break;
    case 1:
        step(1);
        break;
    case 2:
        // registerCurrent has many early returns, so the buttons and the running flag are put back
        // here, where every one of them ends up.
        for (UI::QTextColorButton *button : qAsConst(m_buttons))
            button->setEnabled(false);
        setRunning(true);
        registerCurrent();
        setRunning(false);
        for (UI::QTextColorButton *button : qAsConst(m_buttons))
            button->setEnabled(true);
        break;
    case 3:
        closeWindow();
        break;
    default:
        break;
    }
}

void QAddDeviceDlg::registerCurrent()
{
    if (m_devices.isEmpty() || m_current.registered || !m_pIdEdit)
        return;
    const QString loginId = m_pIdEdit->text();
    const QString password = m_pPasswordEdit->text();
    // The login ID is always required; an empty password is accepted only for an ONVIF device.
    if (loginId.isEmpty() || (password.isEmpty() && m_current.vendor != DEVICE_VENDOR_ONVIF)) {
        m_pMessage->setText(tr("Please enter your Login ID and Password."));
        return;
    }
    _CONNECTION_INFO_T connection;
    connection.address = text(FieldText(m_current.ipAddress));
    connection.zeroConfAddress = text(FieldText(m_current.zeroConfAddress));
    // For the SDK vendor the webPort field of the request carries the RTSP port.
    connection.webPort = m_current.vendor == DEVICE_VENDOR_SDK ? m_current.rtspPort : m_current.webPort;
    connection.sslPort = m_current.sslPort;
    connection.loginId = loginId;
    connection.loginPassword = password;
    connection.macAddress = text(FieldText(m_current.macAddress));
    connection.enableSsl = m_current.enableSsl;
    // The zero-conf address is tried first when there is one. usedZeroConf records which address
    // the final read went to, since the converted device must be given that same address.
    bool usedZeroConf = !connection.zeroConfAddress.isEmpty();
    if (usedZeroConf)
        connection.address = connection.zeroConfAddress;

    _RT_DEVICEINFO result;
    QDeviceInfo *info = nullptr;
    if (m_pDevFinder)
        info = m_pDevFinder->GetDeviceInfo(&connection, m_current.vendor, 3000, result);
    // Only a read that returned nothing with code 102 is repeated, this time on the ordinary
    // address. The code is preset to 109 so that the old 102 can't be taken for the outcome of the
    // second read; 109 would end in the default case below.
    if (!info && result.errorCode == 102 && m_pDevFinder) {
        connection.address = text(FieldText(m_current.ipAddress));
        usedZeroConf = false;
        result.errorCode = 109;
        info = m_pDevFinder->GetDeviceInfo(&connection, m_current.vendor, 3000, result);
    }
    // The read hands over ownership of the result, and the scoped pointer frees it on each of the
    // returns below.
    QScopedPointer<QDeviceInfo> owned(info);
    switch (result.errorCode) {
    case 0:
        break;
    case 102:
        m_pMessage->setText(tr("Connect Failed."));
        return;
    case 103:
        m_pMessage->setText(tr("Invalid User ID or Password."));
        return;
    case 107:
        m_pMessage->setText(tr("The model does not support."));
        return;
    default:
        m_pMessage->setText(tr("Internal Error."));
        return;
    }
    if (!info)
        return;
    // Has to happen before the conversion, which takes its data from info.
    if (info->deviceName.isEmpty())
        info->deviceName = text(FieldText(m_current.deviceName));
    const TySpDeviceInfo device = m_converter.convertDeviceInfo(info);
    if (!device) {
        m_pMessage->setText(tr("The model does not support."));
        return;
    }
    if (usedZeroConf) {
        device->SetZeroConfAddress(connection.address);
        device->SetAddress(connection.address);
    }
    // A device whose MAC address is already in the map keeps its earlier GUID instead of the one
    // from the conversion. It is set before the login check and the signal, so both see the final
    // GUID.
    const auto known = m_guids.constFind(device->GetMACAddress());
    if (known != m_guids.constEnd())
        device->SetGuid(known.value());
    int status = m_converter.checkLogin(device);
    // This model gets a second login with the discovered MAC address and the address that was just
    // read. If the device already had that address, the retry would only repeat the failed login,
    // so it is skipped.
    if (status == 102 && device->GetModelType() == QLatin1String("KdModel2")
        && device->GetAddress() != connection.address) {
        device->SetMACAddress(connection.macAddress);
        device->SetAddress(connection.address);
        status = m_converter.checkLogin(device);
    }
    if (status == 102) {
        m_pMessage->setText(tr("Connect Failed."));
        return;
    }
    if (status != 0) {
        m_pMessage->setText(tr("Invalid User ID or Password"));
        return;
    }
    // The copy is marked before the signal, so receivers get a record that says registered. The
    // entry leaves the list only after the emit, so a directly connected slot still finds it in
    // deviceList().
    m_current.registered = 1;
    emit signalDeviceRegister(device, m_current, 0);
    m_devices.removeAt(m_nCurrent);
    if (m_devices.isEmpty()) {
        closeWindow();
        return;
    }
    // After the removal the same index points to the next device. Removing index 2 of three leaves
    // two entries, so the index drops to 1; removing index 0 keeps 0, now the former second
    // device.
    if (m_nCurrent >= m_devices.size())
        m_nCurrent = m_devices.size() - 1;
    m_current = m_devices.at(m_nCurrent);
    showCurrent();
    m_pMessage->clear();
}

void QAddDeviceDlg::moveWindow(QPoint pt)
{
    // pt is the distance the title bar was dragged, not a screen position.
    move(pos() + pt);
}

void QAddDeviceDlg::closeWindow()
{
    close();
}

void QAddDeviceDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstallSkin::PaintFrame(painter, this, m_frame, 50);
}
