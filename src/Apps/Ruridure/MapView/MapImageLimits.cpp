/*
 * Reads a picture's size from its header, checks it and only then decodes; every refusal or
 * failure ends in a null picture.
 */
#include "MapImageLimits.h"

#include "MapViewLog.h"

#include <QBuffer>
#include <QImageReader>

namespace MapImageLimits {

bool IsAcceptableSize(const QSize &size)
{
    // Both limits are needed: 16384 x 16384 passes the side check but has 268,435,456 pixels.
    return size.isValid() && size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide
        && size.height() <= kMaxSide && qint64(size.width()) * size.height() <= kMaxPixels;
}

QImage DecodeImage(const QByteArray &data)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // An unreadable header gives an invalid size and is refused too.
    const QSize size = reader.size();
    if (!IsAcceptableSize(size)) {
        qCWarning(lcMap) << "map picture refused, size" << size;
        return QImage();
    }
    return reader.read();
}

QPixmap Decode(const QByteArray &data)
{
    const QImage image = DecodeImage(data);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace MapImageLimits
