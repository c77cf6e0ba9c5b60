// The manual registration window's actions: "Test Connection", "Load" and "OK", and the login
// check they share.
#include "Conversion/InstallLog.h"
#include "Install/DiscoveryHost.h"
#include "Install/ManualRegisterDlg.h"
#include "Install/ZoveroLookup.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "devfinder/DevFinder.h"
#include "devfinder/DeviceInfo.h"

#include <QCoreApplication>
#include <QScopedPointer>
#include <QUrl>
#include <QUuid>

namespace {
constexpr int LoadTimeoutMs = 5000;
constexpr int LookupFailed = 108;
} // namespace

void QManualRegisterDlg::slotClickedMenuButton(int id)
{
    switch (id) {
    case TestButton:
        ConnectDeviceTest();
        break;
    case LoadButton:
        LoadDevice();
        break;
    case OkButton:
        SaveDevice();
        break;
    case CancelButton:
        closeWindow();
        break;
    default:
        break;
    }
}

QLoaddingDlg *QManualRegisterDlg::execLoadDialog(const QString &text)
{
    auto *dialog = new QLoaddingDlg(text, this, m_pSetup->m_pContainer);
    dialog->setModal(true);
    // Each action blocks in one call at a time and cannot be abandoned halfway.
    dialog->SetHideCloseBtn(true);
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
}

void QManualRegisterDlg::closeLoadDialog(QLoaddingDlg *&dialog)
{
    if (!dialog)
        return;
    dialog->slotClickedButton();
    delete dialog;
    dialog = nullptr;
}

int QManualRegisterDlg::showMessage(int icon, const QString &text, int role)
{
    QColorMessageBox box(QColorMessageBox::Icon(icon), QString(), text, QColorMessageBox::ButtonRole(role), this,
                         m_pSetup->m_pSkinEntry, true);
    // The box draws no title; its window is named by what it says, as the program's other boxes are.
    box.setWindowTitle(text);
    box.exec();
    return box.clickedCode();
}

int QManualRegisterDlg::zoveroLookup(const TySpDeviceInfo &device, QString &address)
{
    const QString host = m_bZoveroHostSet ? m_sZoveroHost : CZoveroLookup::ServiceHost();
    return CZoveroLookup::Zovero_Login(device, address, host, m_nZoveroPort);
}

int QManualRegisterDlg::checkLogin(QSharedPointer<DEVICE_INFO> device)
{
    m_nLoginHttpStatus = 0;
    if (!device)
        return CDeviceConverter::LoginNoAnswer;
    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    // Nothing in this program speaks to these recorders: they keep the result of a passed check.
    if (kind == PX_DEVICE_IDIS || Is3RDevice(kind))
        return CDeviceConverter::LoginAccepted;
    if (IsOnvifDevice(kind))
        return m_converter.checkOnvifLogin(device);
    // A relay connection cannot be tried from here: such a record keeps a passed check.
    if (device->GetEnableP2P())
        return CDeviceConverter::LoginAccepted;
    QString address = device->GetAddress();
    // The SDK kinds of "Recorder Type B" are reached by their Zovero ID as the recorders are.
    if ((HasChildDevice(kind) || IsSdKDevice(kind)) && device->GetEnableZovero()) {
        QString found;
        if (zoveroLookup(device, found) != 0)
            return LookupFailed;
        address = found;
    }
    if (IsSdKDevice(kind)) {
        if (address == device->GetAddress())
            return m_converter.checkSdkLogin(device);
        TySpDeviceInfo found(new DEVICE_INFO);
        DEVICE_INFO::CopyEssentialData(*device, *found);
        found->SetAddress(address);
        return m_converter.checkSdkLogin(found);
    }
    QString modelType = device->GetModelType();
    if (modelType.isEmpty()) {
        if (kind == PX_DEVICE_DOROZE_NVR)
            modelType = QStringLiteral("KdModel");
        else if (kind == PX_DEVICE_NVR)
            modelType = QStringLiteral("KdModel2");
        else
            modelType = QStringLiteral("KaModel3");
    }
    return CDeviceConverter::HttpLoginCheck(address, device->GetEnableSSL(), device->GetHTTPPort(),
                                            device->GetHTTPSPort(), device->GetLoginID(), device->GetLoginPassword(),
                                            CDeviceConverter::ModelTypeTable(modelType).loginPath,
                                            m_converter.options().loginTimeoutMs, &m_nLoginHttpStatus);
}

// --- Test Connection -----------------------------------------------------------------------------

void QManualRegisterDlg::ConnectDeviceTest()
{
    if (!m_bBuilt)
        return;
    QLoaddingDlg *wait = execLoadDialog(tr("Please wait."));
    int result = CDeviceConverter::LoginNoAnswer;
    if (m_pDeviceInfo) {
        setDeviceInfoFromUi();
        result = checkLogin(m_pDeviceInfo);
    }
    QString message;
    switch (result) {
    case 0:
        message = tr("Successfully Connected");
        break;
    case 102:
        message = tr("The connection failed.");
        break;
    case 103:
        message = tr("Invalid User ID or Password.");
        break;
    case 107:
        message = tr("The model does not support.");
        break;
    case LookupFailed:
        message = QStringLiteral("%1(%2)").arg(tr("The connection failed."), tr("Zovero"));
        break;
    case CDeviceConverter::LoginNotSentInClear:
        message = tr("The device asks for the password without encryption, so it was not sent and the login was "
                     "not checked. Turn on SSL to check it.");
        break;
    case CDeviceConverter::LoginOtherStatus:
        // The device answered, but has no page of this model type: it is of another model, which
        // the operator can act on; "unknown error" would say nothing.
        message
            = m_nLoginHttpStatus == 404 ? tr("The model does not support.") : tr("The login failed.(unknown error)");
        break;
    default:
        message = tr("The login failed.(unknown error)");
        break;
    }
    closeLoadDialog(wait);
    showMessage(result == 0 ? QColorMessageBox::Information : QColorMessageBox::Critical, message,
                QColorMessageBox::DoneOnly);
}

// --- OK ------------------------------------------------------------------------------------------

void QManualRegisterDlg::SaveDevice()
{
    if (!m_bBuilt)
        return;
    QLoaddingDlg *wait = execLoadDialog(tr("Please wait."));
    QString failed;
    const bool noAddress = m_edits[AddressEdit]->text().trimmed().isEmpty();
    if (m_edits[NameEdit]->text().isEmpty()) {
        failed = tr("Please enter Device name.");
    } else if (m_nDeviceType == TypeRecorderB) {
        const bool noId = m_pIdEdit->text().isEmpty();
        const Radio radio = selectedRadio();
        if (radio == RadioZovero && noId)
            failed = tr("Please enter Zovero User ID.");
        else if (radio == RadioP2P && noId)
            failed = tr("Please enter P2P Peer ID.");
        else if (radio == RadioNotUse && noAddress)
            failed = tr("Please enter IP address name.");
    } else if (m_nDeviceType == TypeRecorder) {
        if (noAddress && !m_pZoveroBox->isChecked())
            failed = tr("Please enter IP address name.");
        else if (m_pZoveroBox->isChecked() && m_edits[ZoveroUserEdit]->text().isEmpty())
            failed = tr("Please enter Zovero User ID.");
    }
    if (!failed.isEmpty()) {
        closeLoadDialog(wait);
        showMessage(QColorMessageBox::Question, failed, QColorMessageBox::DoneOnly);
        return;
    }
    setDeviceInfoFromUi();
    if (m_pHost && m_pDeviceInfo) {
        // The page refuses some records (a second one on the same address and port): asked first,
        // so that the window stays with what was typed instead of closing on a record nobody took.
        // A modified device is asked about with the ports it will be stored with.
        if (m_nMode == ModifyMode)
            setModifiedPorts(*m_pDeviceInfo);
        const QString refusal = m_pHost->RegistrationRefusal(m_pDeviceInfo);
        if (!refusal.isEmpty()) {
            closeLoadDialog(wait);
            showMessage(QColorMessageBox::Warning, refusal, QColorMessageBox::DoneOnly);
            return;
        }
    }
    int result = 0;
    if (m_nMode == ModifyMode)
        ModifyDevice();
    else
        result = RegisterDevice();
    closeLoadDialog(wait);
    if (result != 107 && result != 108)
        closeWindow();
}

void QManualRegisterDlg::addChildren(const TySpDeviceInfo &parent)
{
    parent->childDevices.clear();
    m_converter.AddChildDevice(parent);
    for (const TySpDeviceInfo &child : qAsConst(parent->childDevices)) {
        child->SetEnableZovero(parent->GetEnableZovero());
        if (parent->GetEnableZovero())
            child->SetZoveroID(parent->GetZoveroID());
    }
}

int QManualRegisterDlg::RegisterDevice()
{
    if (!m_pDeviceInfo || !m_bBuilt)
        return 109;
    const TySpDeviceInfo device = m_pDeviceInfo;
    setDeviceInfoFromUi();
    device->SetGuid(QUuid::createUuid().toString());
    device->SetStreamPort(device->GetRTSPPort());
    device->SetSetupPort(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort());

    if (device->GetModelType().isEmpty()) {
        struct Row
        {
            const char *modelType;
            const char *modelName;
            int modelId;
            int protocolId;
            bool oneChannel;
        };
        Row row {"KaModel3", nullptr, 6, 1, true};
        switch (device->GetDeviceType()) {
        case PX_DEVICE_DOROZE_CAMERA:
            break;
        case PX_DEVICE_DOROZE_NVR:
            row = {"KdModel", nullptr, 7, 2, false};
            break;
        case PX_DEVICE_NVR:
            row = {"KdModel2", nullptr, 8, 3, false};
            break;
        case PX_DEVICE_ONVIF_CAMERA:
            row = {"ONVIF", nullptr, 9, 4, false};
            break;
        case PX_DEVICE_IDIS:
            row = {"IDIS", "Recorder Type A", 10, 5, false};
            break;
        case PX_DEVICE_VAROD_SDK_NVR:
        case PX_DEVICE_VAROD_SDK_CAMERA:
            row = {"KaModel3", nullptr, 11, 6, false};
            break;
        case PX_DEVICE_3R_RECODER:
            row = {"3R", "Recorder Type C", 12, 7, false};
            break;
        case PX_DEVICE_RTSP_CAMERA:
            row = {"RTSP", nullptr, 13, 2, true};
            break;
        default:
            device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
            break;
        }
        device->SetModelType(QString::fromLatin1(row.modelType));
        if (row.modelName)
            device->SetModelName(QString::fromLatin1(row.modelName));
        device->SetXDIModelID(row.modelId);
        device->SetXDIProtocolID(row.protocolId);
        device->SetManufactureID(1);
        if (row.oneChannel)
            device->SetDeviceMaxChannel(1);
    }

    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    if (HasChildDevice(kind)) {
        if (!IsSdKDevice(kind) && device->GetDeviceMaxChannel() > 32)
            device->SetDeviceMaxChannel(32);
        addChildren(device);
    } else {
        if (device->GetStreamInfoCount() == 0) {
            for (int i = 0; i < 3; ++i) {
                _DEVICE_STREAM_INFO profile;
                profile.nStreamID = i;
                profile.nChannelID = i;
                device->AddStreamInfo(profile, false);
            }
        }
        device->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*device));
    }

    int status = 0;
    if (!IsRtspDevice(kind)) {
        status = checkLogin(device);
        if (status == 107 && IsOnvifDevice(kind)) {
            showMessage(QColorMessageBox::Critical, tr("The model does not support."), QColorMessageBox::DoneOnly);
            return 107;
        }
    }
    emit signalDeviceRegister(device, status);
    // The page may refuse it (an address in use): the window stays open with what was typed.
    if (m_pHost && !m_pHost->HoldsDevice(device))
        return 108;
    return 0;
}

void QManualRegisterDlg::ModifyDevice()
{
    if (!m_pDeviceInfo || !m_bBuilt)
        return;
    const TySpDeviceInfo device = m_pDeviceInfo;
    setDeviceInfoFromUi();
    setModifiedPorts(*device);
    const int status = IsRtspDevice(device->GetDeviceType()) ? 0 : checkLogin(device);
    UpdateChildDevice(device);
    emit signalDeviceModify(device, status);
}

void QManualRegisterDlg::setModifiedPorts(DEVICE_INFO &device)
{
    device.SetStreamPort(device.GetRTSPPort());
    device.SetSetupPort(device.GetEnableSSL() ? device.GetHTTPSPort() : device.GetHTTPPort());
}

bool QManualRegisterDlg::UpdateChildDevice(QSharedPointer<DEVICE_INFO> parent)
{
    if (!parent)
        return false;
    for (const TySpDeviceInfo &child : qAsConst(parent->childDevices)) {
        if (!child)
            continue;
        child->SetAddress(parent->GetAddress());
        child->SetHTTPPort(parent->GetHTTPPort());
        child->SetHTTPSPort(parent->GetHTTPSPort());
        child->SetHttpMode(parent->GetHttpMode());
        child->SetSearchPort(parent->GetSearchPort());
        child->SetSetupPort(parent->GetSetupPort());
        child->SetRTSPPort(parent->GetRTSPPort());
        child->SetStreamPort(parent->GetStreamPort());
        child->SetEnableSSL(parent->GetEnableSSL());
        child->SetProtocolType(parent->GetProtocolType());
        child->SetLoginID(parent->GetLoginID());
        child->SetLoginPassword(parent->GetLoginPassword());
        child->SetMACAddress(parent->GetMACAddress());
        child->SetFirmwareVersion(parent->GetFirmwareVersion());
        child->SetParentGuid(parent->GetGuid());
    }
    return true;
}

// --- Load ----------------------------------------------------------------------------------------

QString QManualRegisterDlg::OnvifServiceUri(const QString &address, bool ssl, unsigned httpPort, unsigned httpsPort)
{
    QUrl url;
    url.setScheme(ssl ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(address);
    const unsigned port = ssl ? httpsPort : httpPort;
    if (port != 0 && port != (ssl ? 443u : 80u))
        url.setPort(int(port));
    url.setPath(QStringLiteral("/onvif/device_service"));
    return url.toString();
}

void QManualRegisterDlg::LoadDevice()
{
    if (!m_pDeviceInfo || !m_bBuilt)
        return;
    QLoaddingDlg *wait = execLoadDialog(tr("Please wait."));
    int code = 109;
    if (m_edits[AddressEdit]->text().trimmed().isEmpty()) {
        const bool looksUp
            = m_nDeviceType == TypeRecorderB ? selectedRadio() == RadioZovero : m_pZoveroBox->isChecked();
        if (!looksUp) {
            closeLoadDialog(wait);
            showMessage(QColorMessageBox::Warning, tr("Please enter the address"), QColorMessageBox::DoneOnly);
            return;
        }
    }
    setDeviceInfoFromUi();
    const TySpDeviceInfo device = m_pDeviceInfo;
    QString looked;
    if (device->GetEnableZovero() && zoveroLookup(device, looked) != 0) {
        closeLoadDialog(wait);
        showMessage(QColorMessageBox::Warning, tr("Connect Failed."), QColorMessageBox::DoneOnly);
        return;
    }

    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    _CONNECTION_INFO_T connection;
    connection.address = looked.isEmpty() ? device->GetAddress() : looked;
    connection.enableSsl = device->GetEnableSSL();
    connection.loginId = device->GetLoginID();
    connection.loginPassword = device->GetLoginPassword();
    connection.webPort = static_cast<unsigned short>(IsSdKDevice(kind) ? device->GetRTSPPort() : device->GetHTTPPort());
    connection.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    QScopedPointer<QDeviceInfo> info;
    if (m_pDevFinder) {
        const unsigned short searcher = IsOnvifDevice(kind) ? DEVICE_VENDOR_ONVIF
            : IsSdKDevice(kind)                             ? DEVICE_VENDOR_SDK
                                                            : DEVICE_VENDOR_DOROZE;
        _RT_DEVICEINFO result;
        info.reset(m_pDevFinder->GetDeviceInfo(&connection, searcher, LoadTimeoutMs, result));
        code = result.errorCode;
    }

    QString message;
    if (info && code == 0) {
        takeReadDevice(info.data(), connection.address, wait);
        message = tr("Successfully Loaded");
    } else if (code == 102) {
        message = tr("Connect Failed.");
    } else if (code == 107) {
        message = tr("The model does not support.");
    } else if (code == 103) {
        message = tr("Invalid User ID or Password.");
    } else {
        message = tr("Failed to obtain device information. Please check the connection information.");
    }
    closeLoadDialog(wait);
    showMessage(code == 0 && info ? QColorMessageBox::Information : QColorMessageBox::Warning, message,
                QColorMessageBox::DoneOnly);
}

void QManualRegisterDlg::takeReadDevice(QDeviceInfo *info, const QString &readAddress, QLoaddingDlg *&wait)
{
    const TySpDeviceInfo device = m_pDeviceInfo;
    // The operator's name stands: the device's own name only fills an empty editor.
    const QString typedName = m_edits[NameEdit]->text();
    m_converter.takeDeviceInfo(*device, *info);
    if (!typedName.isEmpty())
        device->SetDeviceName(typedName);
    device->SetOnvifServiceUri(
        OnvifServiceUri(device->GetAddress(), device->GetEnableSSL(), device->GetHTTPPort(), device->GetHTTPSPort()));

    int item = TypeIpCamera;
    int channels = 1;
    int profiles = 0;
    switch (device->GetDeviceType()) {
    case PX_DEVICE_DOROZE_CAMERA:
    case PX_DEVICE_ONVIF_CAMERA:
    case PX_DEVICE_RTSP_CAMERA:
        item = device->GetDeviceType() == PX_DEVICE_DOROZE_CAMERA ? TypeIpCamera
            : device->GetDeviceType() == PX_DEVICE_ONVIF_CAMERA   ? TypeOnvifCamera
                                                                  : TypeRtsp;
        channels = int(device->GetDeviceMaxChannel());
        profiles = device->GetStreamInfoCount();
        break;
    case PX_DEVICE_NVR:
        item = TypeRecorder;
        if (device->GetDeviceMaxChannel() > 32)
            device->SetDeviceMaxChannel(32);
        channels = int(device->GetDeviceMaxChannel());
        break;
    case PX_DEVICE_VAROD_SDK_NVR:
    case PX_DEVICE_VAROD_SDK_CAMERA:
    case PX_DEVICE_DOROZE_SDK_DVR:
    case PX_DEVICE_DOROZE_SDK_HYBRID:
    case PX_DEVICE_DOROZE_SDK_MATRIX:
    case PX_DEVICE_DOROZE_SDK_SATELLITE:
    case PX_DEVICE_DOROZE_SDK_DECODER:
    case PX_DEVICE_DOROZE_SDK_NAS:
    case PX_DEVICE_DOROZE_SDK_ENCODER:
        item = TypeRecorderB;
        channels = int(device->GetDeviceMaxChannel());
        break;
    default:
        break;
    }
    m_pTypeBox->selectItem(static_cast<unsigned long long>(item));
    // What was read belongs to the type the read chose.
    m_nRecordType = m_nDeviceType;
    m_edits[OnvifEdit]->setText(device->GetOnvifServiceUri());
    device->SetEnableSSL(m_pSslBox->isChecked());

    // The question names each port that differs with the device's number for it (the stream and
    // web ports alone read as a difference where only the HTTPS port differed), and Yes sets the
    // numbers it named: both come from one reading of the device's ports, taken before the
    // question's own event loop runs.
    struct DevicePort
    {
        Editor editor;
        const char *name;
        unsigned port;
    };
    const DevicePort devicePorts[] = {{HttpPortEdit, QT_TR_NOOP("Http Port"), device->GetHTTPPort()},
                                      {HttpsPortEdit, QT_TR_NOOP("Https Port"), device->GetHTTPSPort()},
                                      {VideoPortEdit, QT_TR_NOOP("Video Port"), device->GetStreamPort()}};
    QStringList differing;
    for (const DevicePort &entry : devicePorts) {
        if (portOf(entry.editor) != int(entry.port))
            differing << QStringLiteral("%1 %2").arg(tr(entry.name)).arg(entry.port);
    }
    if (!differing.isEmpty()) {
        closeLoadDialog(wait);
        const QString question = tr("Different input port and the device port. Do you want to change?")
            + QStringLiteral("(%1)").arg(differing.join(QStringLiteral(", ")));
        if (showMessage(QColorMessageBox::Warning, question, QColorMessageBox::YesNo) == 2) {
            for (const DevicePort &entry : devicePorts)
                m_edits[entry.editor]->setText(QString::number(entry.port));
            device->SetHTTPPort(devicePorts[0].port);
            device->SetHTTPSPort(devicePorts[1].port);
            device->SetStreamPort(devicePorts[2].port);
            device->SetRTSPPort(devicePorts[2].port);
            device->SetSetupPort(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort());
        } else {
            device->SetStreamPort(unsigned(portOf(VideoPortEdit)));
            device->SetRTSPPort(device->GetStreamPort());
            device->SetHTTPSPort(unsigned(portOf(HttpsPortEdit)));
            device->SetHTTPPort(unsigned(portOf(HttpPortEdit)));
            device->SetSetupPort(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort());
        }
    }

    m_edits[NameEdit]->setText(device->GetDeviceName(true));
    const int shown = qMin(profiles, 4);
    fillStreams(shown);
    if (shown > 0) {
        const QSignalBlocker quietHigh(m_pHighStreamBox);
        const QSignalBlocker quietLow(m_pLowStreamBox);
        m_pHighStreamBox->selectIndex(int(device->GetHighStream()));
        if (int(device->GetLowStream()) < shown) {
            m_pLowStreamBox->selectIndex(int(device->GetLowStream()));
        } else {
            m_pLowStreamBox->selectIndex(shown - 1);
            device->SetLowStream(unsigned(shown - 1));
        }
    }
    fillChannels({channels}, channels);
    if (item != TypeRecorderB && m_pZoveroBox->isChecked()) {
        m_edits[AddressEdit]->setText(readAddress);
        device->SetAddress(readAddress);
    }
}
