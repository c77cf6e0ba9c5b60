// The live object's device configuration: division control, channel configuration, folder
// listing, satellite state, alarm counts, and the connection settings kept for Connect.
#include "XDILive.h"

#include "DevProto6Log.h"
#include "SdkLiveWire.h"
#include "SdkWire.h"

using namespace SdkWire;

namespace {

constexpr unsigned int kListingWaitMs = 3000;
// Each of the two window arrays of the satellite state has four entries.
constexpr unsigned int kWindowEntries = 4;

uint16_t u16(const uint8_t *at)
{
    return uint16_t(at[0] | at[1] << 8);
}

} // namespace

int CXDILive::SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                                 const std::vector<unsigned int> &channels)
{
    const auto device = commandDevice();
    if (!device)
        return 0;
    int value = 0;
    switch (command) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
        value = command;
        break;
    default:
        break;
    }
    const bool queued = device->reqDivisionControl(value, a, b, c, d, e, channels);
    device->reqSateliteState();
    return queued ? 1 : 0;
}

int CXDILive::SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int index,
                               int c, int d)
{
    // The index picks one of four entries of each window array; a larger one would read the
    // next array or past the record.
    if (index >= kWindowEntries) {
        qCWarning(lcDevProto6, "SetChannelConfig: window index %u refused", index);
        return 0;
    }
    const auto device = commandDevice();
    if (!device)
        return 0;
    const std::vector<uint8_t> state = device->getSatelliteState();
    if (state.size() < kSatelliteState)
        return 0;
    const uint16_t first = u16(state.data() + 19236 + 2 * index);
    const uint16_t second = u16(state.data() + 19244 + 2 * index);
    return device->reqChannelConfig(a, configs, first, second, c, d) ? 1 : 0;
}

bool CXDILive::GetPath(const std::string &command, std::vector<_XDI_PATH> &entries)
{
    const auto device = commandDevice();
    if (!device)
        return false;
    entries.clear();
    // The text runs as a shell command on the device: only a plain listing goes out.
    if (!isSafeListCommand(command)) {
        qCWarning(lcDevProto6, "GetPath: command refused; only \"ls\", a tab and a plain path are sent");
        return false;
    }
    const QList<QSharedPointer<char>> answers
        = device->collectSyncWork(kListingWaitMs, [&](int &seq) { return device->reqShellCmd(command, seq, true); });
    for (const QSharedPointer<char> &copy : answers) {
        const auto *packet = reinterpret_cast<const uint8_t *>(copy.data());
        Packet answer;
        if (!readPacket(packet, framedLength(packet), answer))
            continue;
        for (const ListingEntry &entry : parseListing(answer.payload, answer.length)) {
            _XDI_PATH path;
            path.name = QString::fromStdString(entry.name);
            path.folder = entry.folder;
            path.file = entry.file;
            entries.push_back(path);
        }
    }
    return !answers.isEmpty();
}

bool CXDILive::GetAlarmCount(int &inputs, int &outputs)
{
    const auto device = commandDevice();
    if (!device)
        return false;
    const std::vector<uint8_t> equipment = device->getEquipInfo();
    if (equipment.size() < 16)
        return false;
    inputs = int32_t(u32(equipment.data() + 8));
    outputs = int32_t(u32(equipment.data() + 12));
    return true;
}

void CXDILive::SetSupportLocrly(int flag, const QString &address, const QString &id)
{
    m_bSupportLocrly = flag != 0;
    m_strLocrlyAddress = address;
    m_strLocrlyId = id;
}

void CXDILive::SetP2PInfo(bool flag, const QString &peerId, const QString &suffix, const QString &host)
{
    m_bEnableP2P = flag;
    m_strP2PPeerId = peerId;
    m_strP2PSuffix = suffix;
    m_strP2PAddress = host;
}
