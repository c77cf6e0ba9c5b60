#include "NVSDK.h"

#include "Converters.h"
#include "DeviceManager.h"

#include <cstring>

clsNVSDK::clsNVSDK(unsigned int thread_count)
{
    init(thread_count);
}

// Creates what is missing; a failure (memory, threads) propagates after releasing what was made,
// so no half-built handle is handed out and nothing is left running.
void clsNVSDK::init(unsigned int thread_count)
{
    if (!m_networkManager)
        m_networkManager = create_network_mgr(int(thread_count));
    if (!m_deviceManager) {
        try {
            m_deviceManager = new clsDeviceManager(m_networkManager);
        } catch (...) {
            delete_network_mgr(m_networkManager);
            m_networkManager = nullptr;
            throw;
        }
    }
}

clsNVSDK::~clsNVSDK()
{
    // The devices first: their connections live on the network manager's I/O service.
    delete m_deviceManager;
    m_deviceManager = nullptr;
    delete_network_mgr(m_networkManager);
    m_networkManager = nullptr;
}

int clsNVSDK::CreateDevice(Settings settings)
{
    if (!m_deviceManager)
        return -1;
    return m_deviceManager->createDevice(std::move(settings));
}

bool clsNVSDK::DeleteDevice(int id)
{
    if (!m_deviceManager || id < 0)
        return false;
    return m_deviceManager->deleteDevice(id);
}

void clsNVSDK::SetResponseFunction(int id, ResponseFunction function, void *user_data)
{
    if (m_networkManager)
        m_networkManager->set_response_notify(id, std::move(function), user_data);
}

void clsNVSDK::SetConnectNotify(int id, NoticeFunction function)
{
    if (m_networkManager)
        m_networkManager->set_connect_notify(id, std::move(function));
}

void clsNVSDK::SetDisconnectNotify(int id, NoticeFunction function)
{
    if (m_networkManager)
        m_networkManager->set_disconnect_notify(id, std::move(function));
}

bool clsNVSDK::RequestCmd(int id, Settings request, void *payload, void *extra)
{
    if (request.find("COMMAND") == request.end() || !m_deviceManager) {
        cvt::delete_nv_pkt(payload);
        return false;
    }
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device) {
        cvt::delete_nv_pkt(payload);
        return false;
    }
    // From here the device frees a refused payload and the network library a queued one.
    return device->requestCommand(std::move(request), payload, extra);
}

void clsNVSDK::SetDeviceSessionID(int id, const std::string &session_id)
{
    if (m_deviceManager)
        m_deviceManager->setDeviceSessionId(id, session_id);
}

void clsNVSDK::SetSDKType(_sdk_type type)
{
    if (!m_networkManager || !m_deviceManager)
        return;
    m_sdkType = type;
    m_deviceManager->setSDKType(type);
    m_networkManager->set_process_type(eProcessType(type));
}

const char *clsNVSDK::GetSDKVersion()
{
    return m_networkManager ? m_networkManager->get_version() : "";
}

// ---- typed requests ----
// Each looks the device up before it builds anything, and hands map and payload to the device as
// a raw request reaches it; the device frees the payload when it refuses the request.

bool clsNVSDK::req_discovery(int id, unsigned int oem_code, unsigned int device_type)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"},
                                   {"COMMAND", StdUtil::getStdString(0x8000000u)},
                                   {"OEM_CODE", StdUtil::getStdString(oem_code)},
                                   {"DEVICE_TYPE", StdUtil::getStdString(device_type)}},
                                  nullptr, nullptr);
}

bool clsNVSDK::req_login(int id, const std::string &login_id, const std::string &password, _login_type type,
                         unsigned int value, bool flag)
{
    (void)flag; // has no effect on the request
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    apiRequestLogin_ *payload = cvt::new_nv_pkt<apiRequestLogin_>();
    payload->login_type = uint32_t(type);
    // Each text up to its first zero or 32 bytes; a text of 32 bytes fills its field unterminated.
    memcpy(payload->id, login_id.c_str(), strnlen(login_id.c_str(), sizeof payload->id));
    memcpy(payload->password, password.c_str(), strnlen(password.c_str(), sizeof payload->password));
    payload->caller_value = value;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"USE_SSL", "FALSE"}, {"COMMAND", "1"}}, payload,
                                  nullptr);
}

bool clsNVSDK::req_device_info(int id)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", "2"}},
                                  cvt::new_nv_pkt<apiRequestDeviceInfo_>(), nullptr);
}

bool clsNVSDK::req_media_info(int id)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", "3"}},
                                  cvt::new_nv_pkt<apiRequestMediaInfo_>(), nullptr);
}

bool clsNVSDK::frameRequest(int id, _st_req_frame_list *list, const char *mode, FrameConverter convert, bool startLive)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device || !list || list->count == 0)
        return false;
    Settings request {{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", "4096"}, {"SUB_COMMAND", mode}};
    // One live connection for every channel, not one per channel.
    if (startLive)
        request.emplace("ENABLE_MULTI_LIVESOCKET", "FALSE");
    apiRequestFrame_ *payload = convert(list);
    if (!payload)
        return false;
    return device->requestCommand(std::move(request), payload, nullptr);
}

bool clsNVSDK::frameStop(int id, const char *mode, StopConverter convert)
{
    if (!m_networkManager || !m_deviceManager)
        return false;
    const std::shared_ptr<clsDevice> device = m_deviceManager->getDevice(id);
    if (!device)
        return false;
    return device->requestCommand({{"SDK_TYPE", "SDK_TYPE_FUNC"}, {"COMMAND", "4096"}, {"SUB_COMMAND", mode}},
                                  convert(), nullptr);
}

namespace SdkToPacket = cvt::SdkToPacket;

bool clsNVSDK::req_start_live_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "0", SdkToPacket::live_start, true);
}
bool clsNVSDK::req_stop_live_stream(int id)
{
    return frameStop(id, "0", SdkToPacket::live_stop);
}
bool clsNVSDK::req_pause_live_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "0", SdkToPacket::live_pause, false);
}
bool clsNVSDK::req_resume_live_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "0", SdkToPacket::live_resume, false);
}
bool clsNVSDK::req_change_live_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "0", SdkToPacket::live_change, false);
}
bool clsNVSDK::req_start_play_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "1", SdkToPacket::play_start, false);
}
bool clsNVSDK::req_stop_play_stream(int id)
{
    return frameStop(id, "1", SdkToPacket::play_stop);
}
bool clsNVSDK::req_pause_play_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "1", SdkToPacket::play_pause, false);
}
bool clsNVSDK::req_resume_play_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "1", SdkToPacket::play_resume, false);
}
bool clsNVSDK::req_change_play_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "1", SdkToPacket::play_change, false);
}
bool clsNVSDK::req_start_export_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "2", SdkToPacket::export_start, false);
}
bool clsNVSDK::req_stop_export_stream(int id)
{
    return frameStop(id, "2", SdkToPacket::export_stop);
}
bool clsNVSDK::req_pause_export_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "2", SdkToPacket::export_pause, false);
}
bool clsNVSDK::req_resume_export_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "2", SdkToPacket::export_resume, false);
}
bool clsNVSDK::req_change_export_stream(int id, _st_req_frame_list *list)
{
    return frameRequest(id, list, "2", SdkToPacket::export_change, false);
}
