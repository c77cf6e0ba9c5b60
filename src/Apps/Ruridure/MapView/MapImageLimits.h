#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>

// A map's picture is whatever bytes were imported. Qt sets no allocation limit, so the picture's
// size is read from its header first and a picture above 16384 px a side or 100 megapixels is
// refused (a null picture) before it is decoded.
namespace MapImageLimits {

constexpr int kMaxSide = 16384;
constexpr qint64 kMaxPixels = 100LL * 1000 * 1000;

bool IsAcceptableSize(const QSize &size);
QImage DecodeImage(const QByteArray &data);
QPixmap Decode(const QByteArray &data);

} // namespace MapImageLimits
