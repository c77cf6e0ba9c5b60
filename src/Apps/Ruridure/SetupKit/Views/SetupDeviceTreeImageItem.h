#pragma once

// The kind picture of a setup device row: one icon per device kind (camera, recorder, PTZ camera)
// and state (0 answered, 1 not answering: greyed, 2 login refused), drawn at the cell's left edge,
// then the row's name elided after it. A value type that model items hold; the icons are the skin's.
#include <QFont>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStyleOptionViewItem>

class QIcon;
class QPainter;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QSetupDeviceTreeImageItem
{
public:
    enum Kind : unsigned char { Camera = 0, Recorder = 1, PtzCamera = 2 };

    QSetupDeviceTreeImageItem() = default;
    QSetupDeviceTreeImageItem(VxContainer *container, QString text, unsigned char kind);

    bool LoadImageEx(QIcon *camera0, QIcon *camera1, QIcon *camera2, QIcon *recorder0, QIcon *recorder1,
                     QIcon *recorder2, QIcon *ptz0, QIcon *ptz1, QIcon *ptz2);
    // Ignores the first two numbers; state picks the picture, alignment places the text.
    void paintState(QPainter *painter, const QStyleOptionViewItem &option, int, int, int state, int alignment,
                    QFont font);

    QString text() const { return m_text; }
    unsigned char kind() const { return m_kind; }
    QSize imageSize() const { return m_imageSize; }
    // The icon for a kind and state, or null (unknown kind or state, or a skin without the icons).
    QIcon *icon(unsigned char kind, int state) const;

private:
    QIcon *m_icons[3][3] = {};
    VxContainer *m_pContainer = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QString m_text;
    QSize m_imageSize = QSize(-1, -1);
    unsigned char m_kind = Camera;
};

Q_DECLARE_METATYPE(QSetupDeviceTreeImageItem)
