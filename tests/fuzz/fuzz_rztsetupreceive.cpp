// Feeds arbitrary bytes, in pieces of the sizes the input's first bytes pick, through the receive
// steps of the recorder plug-in's setup connection (the real manager, never connected) during a
// firmware upload of a 5000-byte file: the type-17 answers in any order and with any words.
// Checks: the loop never consumes more than is buffered, every progress lies in 0-100, and the
// progress of a running upload never falls back.
#include "RztSetupCmdManager.h"

#include <QTemporaryFile>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace rzt;

namespace {

struct Observer : QXDIFWUpgradeStatusCallback
{
    int last = -1;
    void OnProgress(int value) override
    {
        if (value < 0 || value > 100)
            abort();
        // A failure reports 0; otherwise each step goes forward or stays.
        if (value != 0 && value < last && last != 100)
            abort();
        last = value;
    }
    void OnStatus(XDI_FWUPGRADE_REASON_TYPE) override { }
};

struct Probe : CRztSetupCmdManager
{
    explicit Probe(QXDIFWUpgradeStatusCallback *callback)
        : CRztSetupCmdManager(callback)
    { }
    void LogIn() { m_state = kLoggedIn; }
    ScanResult Feed(CReceiveBuffer &buffer) { return ScanPackets(buffer, *this); }
};

const QString &firmware()
{
    static QTemporaryFile file;
    static const QString path = [] {
        file.open();
        file.write(QByteArray(5000, 'f'));
        file.flush();
        return file.fileName();
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > (1u << 20))
        return 0;
    const size_t piece = 1 + (size_t(data[0]) << 8 | data[1]);
    Observer observer;
    auto probe = std::make_shared<Probe>(&observer);
    probe->LogIn();
    if (!probe->UpgradeFirmware(nullptr, 0, firmware()))
        abort();
    CReceiveBuffer buffer;
    for (size_t at = 2; at < size; at += piece) {
        const size_t count = std::min(piece, size - at);
        std::memcpy(buffer.Reserve(count), data + at, count);
        buffer.Wrote(count);
        const size_t before = buffer.Available();
        if (probe->Feed(buffer) == ScanResult::Failed)
            break;
        if (buffer.Available() > before)
            abort();
    }
    probe->SetCallback(nullptr);
    return 0;
}
