#include "SetupDeviceTreeImageItem.h"

#include "Container/VxContainer.h"
#include "skin/SkinEntry.h"

#include <QIcon>
#include <QPainter>

namespace {
QIcon *skinIcon(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    GUI_SKIN::IconImages *image = skin->get_icon_image(id);
    return image ? image->icon : nullptr;
}
} // namespace

QSetupDeviceTreeImageItem::QSetupDeviceTreeImageItem(VxContainer *container, QString text, unsigned char kind)
    : m_pContainer(container)
    , m_text(std::move(text))
    , m_kind(kind)
{
    m_pSkinEntry = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    if (!m_pSkinEntry)
        return;
    GUI_SKIN::CSkinEntry *skin = m_pSkinEntry;
    LoadImageEx(skinIcon(skin, 6), skinIcon(skin, 6), skinIcon(skin, 14), skinIcon(skin, 25), skinIcon(skin, 25),
                skinIcon(skin, 33), skinIcon(skin, 55), skinIcon(skin, 55), skinIcon(skin, 62));
    if (GUI_SKIN::IconImages *camera = skin->get_icon_image(6))
        m_imageSize = camera->size;
}

bool QSetupDeviceTreeImageItem::LoadImageEx(QIcon *camera0, QIcon *camera1, QIcon *camera2, QIcon *recorder0,
                                            QIcon *recorder1, QIcon *recorder2, QIcon *ptz0, QIcon *ptz1, QIcon *ptz2)
{
    if (!camera0 || !camera1 || !camera2 || !recorder0 || !recorder1 || !recorder2)
        return false;
    QIcon *const icons[3][3] = {{camera0, camera1, camera2}, {recorder0, recorder1, recorder2}, {ptz0, ptz1, ptz2}};
    for (int kind = 0; kind < 3; ++kind) {
        for (int state = 0; state < 3; ++state)
            m_icons[kind][state] = icons[kind][state];
    }
    return true;
}

QIcon *QSetupDeviceTreeImageItem::icon(unsigned char kind, int state) const
{
    if (kind > PtzCamera || state < 0 || state > 2)
        return nullptr;
    return m_icons[kind][state];
}

void QSetupDeviceTreeImageItem::paintState(QPainter *painter, const QStyleOptionViewItem &option, int, int, int state,
                                           int alignment, QFont font)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect cell = option.rect;
    const int imageWidth = qMax(0, m_imageSize.width());
    // A state outside 0..2 (or a skin without the icons) draws no picture; the name keeps its place.
    if (QIcon *picture = icon(m_kind, state); picture && m_imageSize.isValid()) {
        const QPixmap pixmap = picture->pixmap(m_imageSize, state == 1 ? QIcon::Disabled : QIcon::Normal, QIcon::Off);
        const QPoint at(cell.left(), cell.top() + (cell.height() - pixmap.height()) / 2);
        painter->drawPixmap(at, pixmap);
    }
    const QRect textRect(cell.left() + imageWidth + 16, cell.top(), cell.right() - (cell.left() + imageWidth + 16) + 1,
                         cell.height());
    m_text = QFontMetrics(font).elidedText(m_text, option.textElideMode, qMax(0, textRect.width()));
    painter->setFont(font);
    painter->drawText(textRect, alignment, m_text);
    painter->restore();
}
