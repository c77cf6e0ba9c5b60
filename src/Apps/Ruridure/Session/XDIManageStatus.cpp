// Channel status: the live plug-in's answers written into the device records and into the device
// event manager's status records.

#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"

#include <QVector>

#include <utility>

namespace {

// The status kinds of the plug-in interface that a session reads.
enum : quint32 {
    StatusConnection = 0x1,
    StatusFisheyeSupport = 16,
    StatusFisheyeCode = 32,
    StatusFisheyeModel = 64,
    StatusRecordVideo = 0x10000,
    StatusRecordAudio = 0x20000,
    StatusPtz = 0x40000,
    StatusRecordFps = 0x80000,
    StatusRecordBps = 0x100000,
    StatusLiveFps = 0x200000,
    StatusLiveBps = 0x400000,
    StatusVideoCodec = 0x800000,
    StatusResolution = 0x1000000,
    StatusAudioCodec = 0x2000000,
    StatusFirmware = 0x8000000,
    StatusWiper = 0x40000000,
    StatusWasher = 0x80000000,
};

constexpr int kCameraChannelType = 1;

const QString kDefaultFisheyeModel = QStringLiteral("IMV1-1/3");
const QString kWideFisheyeModel = QStringLiteral("L1028KDRW");

int IntOf(const CXDIChannelStatus &item)
{
    return item.Value.toInt();
}

bool FlagOf(const CXDIChannelStatus &item)
{
    return IntOf(item) != 0;
}

// What an item says of the channel's status record, the same for a camera and a recorder's
// channel; the connection and what reaches the device records are the caller's.
void WriteStatusRecord(_DEVSTATUS &status, const CXDIChannelStatus &item)
{
    using Number = void (_DEVSTATUS::*)(int);
    using Text = void (_DEVSTATUS::*)(const QString &);
    static const std::pair<quint32, Number> numbers[] = {{StatusRecordFps, &_DEVSTATUS::SetFPSRec},
                                                         {StatusRecordBps, &_DEVSTATUS::SetBPSRec},
                                                         {StatusLiveFps, &_DEVSTATUS::SetFPSMon},
                                                         {StatusLiveBps, &_DEVSTATUS::SetBPSMon}};
    static const std::pair<quint32, Text> texts[] = {{StatusVideoCodec, &_DEVSTATUS::SetVideoCodec},
                                                     {StatusResolution, &_DEVSTATUS::SetResolutionStr},
                                                     {StatusAudioCodec, &_DEVSTATUS::SetAudioCodec}};
    const quint32 kind = quint32(item.StatusType);
    for (const auto &[number, set] : numbers)
        if (number == kind)
            (status.*set)(IntOf(item));
    for (const auto &[text, set] : texts)
        if (text == kind)
            (status.*set)(item.Value);
    switch (kind) {
    case StatusRecordVideo:
        status.SetRecordVideo(FlagOf(item));
        status.SetRecord(status.IsRecordingVideo() && status.IsRecordingAudio());
        break;
    case StatusRecordAudio:
        status.SetRecordAudio(FlagOf(item));
        status.SetRecord(status.IsRecordingVideo() && status.IsRecordingAudio());
        break;
    case StatusPtz:
        status.SetAvailablePTZ(FlagOf(item));
        break;
    default:
        break;
    }
}

// What one recorder update adds up over its children.
struct CRecorderTotals
{
    int liveFps = 0;
    int liveBps = 0;
    bool video = false;
    bool audio = false;
};

} // namespace

QSharedPointer<DEVICE_INFO> CXDIManage::GetChildDevice(int channel)
{
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device)
        return {};
    if (HasChildDevice(m_eDeviceType)) {
        for (const QSharedPointer<DEVICE_INFO> &child : qAsConst(device->childDevices)) {
            if (child && child->GetDeviceChannel() == channel)
                return child;
        }
        return {};
    }
    if (IsCameraDevice(m_eDeviceType))
        return device;
    return {};
}

int CXDIManage::GetMaxChannel()
{
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device)
        return 1;
    if (HasChildDevice(m_eDeviceType))
        return device->GetChildDeviceCount();
    if (IsCameraDevice(m_eDeviceType))
        return int(device->GetDeviceMaxChannel());
    return 1;
}

void CXDIManage::UpdateStatus()
{
    // The poller's pass of a connected session: a channel the plug-in could not open at its
    // connect (it was still logging in) is asked for again.
    OpenWaitingStreams();
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device || !m_pConfig)
        return;
    CEntityDeviceModelBase model;
    if (!m_pConfig->GetEntity(CatalogueKind::DeviceModel, device->GetXDIModelID(), &model))
        return;
    std::list<CXDIChannelStatus> items;
    if (m_liveAdapter.GetChannelStatus(XDI_CHANNEL_TYPE(kCameraChannelType), model.GetMaxVideo(),
                                       XDI_CHANNEL_STATUS_TYPE(-1), &items))
        OnUpdateStatus(XDI_CHANNEL_TYPE(kCameraChannelType), &items);
}

void CXDIManage::OnUpdateStatus(XDI_CHANNEL_TYPE type, std::list<CXDIChannelStatus> *items)
{
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    if (!device || !items || items->empty())
        return;
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    const bool cameraChannels = int(type) == kCameraChannelType;

    if (device->childDevices.isEmpty()) {
        QSharedPointer<_DEVSTATUS> status;
        if (!events->GetDeviceStatus(device->GetGuid(), status) || !status)
            return;
        const bool connected = CXDIBase::IsConnected();
        const TREE_CAMERA_STATUS idle = connected ? TREE_CAMERA_CONNECTED : TREE_CAMERA_DISCONNECTED;
        for (const CXDIChannelStatus &item : *items) {
            if (!cameraChannels || item.Channel < 0)
                continue;
            WriteStatusRecord(*status, item);
            switch (quint32(item.StatusType)) {
            case StatusConnection:
                device->SetDeviceStatus(IntOf(item) == 0 ? TREE_CAMERA_DISCONNECTED : idle);
                status->SetConnected(FlagOf(item));
                break;
            case StatusRecordVideo:
            case StatusRecordAudio:
                device->SetDeviceStatus(FlagOf(item) ? TREE_CAMERA_RECORDING : idle);
                break;
            case StatusFirmware:
                device->SetFirmwareVersion(item.Value);
                break;
            default:
                break;
            }
        }
        events->AddDeviceStatus(device->GetGuid(), status);
        device->setDiveceSignal(true);
        return;
    }

    // A recorder: the items come grouped by channel, and each child's record is stored when the
    // next child's items begin.
    const QList<QSharedPointer<DEVICE_INFO>> children = device->childDevices;
    const int count = children.size();
    const int first = items->front().Channel;
    if (first < 0 || first >= count)
        return;

    QVector<QSharedPointer<_DEVSTATUS>> records(count);
    auto take = [&](int channel) {
        QSharedPointer<_DEVSTATUS> record(new _DEVSTATUS);
        if (const QSharedPointer<DEVICE_INFO> &child = children.at(channel))
            events->GetDeviceStatus(child->GetGuid(), record);
        records[channel] = record;
        return record;
    };
    auto store = [&](int channel) {
        const QSharedPointer<DEVICE_INFO> &child = children.at(channel);
        if (!child)
            return;
        child->setDiveceSignal(true);
        events->AddDeviceStatus(child->GetGuid(), records[channel]);
    };

    CRecorderTotals totals;
    int current = first;
    QSharedPointer<_DEVSTATUS> status = take(current);
    for (const CXDIChannelStatus &item : *items) {
        if (!cameraChannels || item.Channel < 0 || item.Channel >= count)
            continue;
        if (item.Channel != current) {
            store(current);
            current = item.Channel;
            status = take(current);
        }
        const QSharedPointer<DEVICE_INFO> &child = children.at(current);
        if (!child || !status)
            continue;
        WriteStatusRecord(*status, item);
        switch (quint32(item.StatusType)) {
        case StatusConnection:
            if (item.Value == QLatin1String("1")) {
                child->SetDeviceStatus(TREE_CAMERA_CONNECTED);
                status->SetConnected(true);
            } else if (item.Value == QLatin1String("2")) {
                child->SetDeviceStatus(TREE_CAMERA_DISCONNECTED);
                status->SetConnected(false);
            } else {
                child->SetDeviceStatus(TREE_CAMERA_CHANNEL_UNKNOWN);
            }
            break;
        case StatusRecordVideo:
            if (FlagOf(item)) {
                child->SetDeviceStatus(TREE_CAMERA_RECORDING);
                totals.video = true;
            }
            break;
        case StatusRecordAudio:
            if (FlagOf(item)) {
                child->SetDeviceStatus(TREE_CAMERA_RECORDING);
                totals.audio = true;
            }
            break;
        case StatusPtz:
            child->SetOptBuiltinPTZ(FlagOf(item));
            break;
        case StatusLiveFps:
            totals.liveFps += IntOf(item);
            break;
        case StatusLiveBps:
            totals.liveBps += IntOf(item);
            break;
        case StatusFirmware:
            device->SetFirmwareVersion(item.Value);
            break;
        case StatusWiper:
            child->SetSupportWiper(FlagOf(item));
            break;
        case StatusWasher:
            child->SetSupportWasher(FlagOf(item));
            break;
        case StatusFisheyeSupport:
            child->SetSupportFishEyeLens(FlagOf(item));
            break;
        case StatusFisheyeCode: {
            int code = IntOf(item);
            child->SetFishEyeLensModelCode(code);
            if (child->IsSupportFishEyeLens() && code == 0) {
                code = 1;
                child->SetFishEyeLensModelCode(code);
                child->SetFishEyeLensModel(kDefaultFisheyeModel);
            }
            if (child->GetFishEyeLensModel().isEmpty()) {
                if (code == 2)
                    child->SetFishEyeLensModel(kWideFisheyeModel);
                else if (code == 1)
                    child->SetFishEyeLensModel(kDefaultFisheyeModel);
            }
            break;
        }
        case StatusFisheyeModel:
            child->SetFishEyeLensModel(item.Value);
            break;
        default:
            break;
        }
    }
    store(current);

    // Children this update said nothing about have no signal.
    for (int i = 0; i < count; ++i) {
        if (!records.at(i) && children.at(i))
            children.at(i)->setDiveceSignal(false);
    }

    QSharedPointer<_DEVSTATUS> own;
    if (events->GetDeviceStatus(device->GetGuid(), own) && own) {
        own->SetBPSMon(totals.liveBps);
        own->SetFPSMon(totals.liveFps);
        own->SetRecordVideo(totals.video);
        own->SetRecordAudio(totals.audio);
        events->AddDeviceStatus(device->GetGuid(), own);
    }
}
