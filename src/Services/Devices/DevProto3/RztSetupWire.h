#pragma once

// The setup connection's firmware-upload packets as bytes (type 17): the 76-byte header with
// the upgrade code at 12, the file size at 40, a chunk's length at 44, its sequence number at
// 48 and a result or flag at 52. Functions that never touch a socket.
#include "RztPacket.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace rzt {

enum UpgradeCode : uint32_t {
    kUpgReqInfo = 256,
    kUpgAckInfo = 257,
    kUpgReqSize = 258,
    kUpgAckSize = 259,
    kUpgReqData = 260,
    kUpgAckData = 261,
    kUpgReqEnd = 262,
    kUpgAckEnd = 263,
    kUpgFileName = 264,
};

constexpr int kUpgradeNameField = 128;
constexpr uint32_t kSmallChunkAnswer = 1;
constexpr uint32_t kLargeChunkAnswer = 100;
constexpr int kSmallChunk = 2048;
constexpr int kLargeChunk = 524288;

// A header-only upgrade packet of `code` with the words at 40 and 52.
QByteArray UpgradePacket(uint32_t code, uint32_t sizeWord = 0, uint32_t resultWord = 0);
// The file name packet: the name's UTF-8 bytes in a 128-byte field, cut at a character
// boundary when longer, zero-padded.
QByteArray UpgradeFileName(const QString &name);
// A data chunk: its length at 44, its sequence number at 48, the bytes behind the header.
QByteArray UpgradeChunk(const QByteArray &bytes, uint32_t sequence);

// The UTF-8 bytes of `text` cut to at most `limit` bytes without splitting a character.
QByteArray Utf8CutAt(const QString &text, int limit);

} // namespace rzt
