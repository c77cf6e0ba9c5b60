#pragma once

#include "Device/DeviceInfo.h"

#include <QFont>
#include <QGraphicsObject>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QPen>
#include <QPixmap>

class LineGraphicItem;
class ZUDPlayBackCtrlManager;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QPxScrollBar;
class QPxScrollBarStyle;
} // namespace UI

// The recording bars under the time line: one row per channel with its name at the left and
// coloured bars wherever the device recorded inside the visible range, and a line at the play time.
// Everything is read afresh from the manager at each paint; a click or drag moves the play time.

// Geometry shared by the scene and its items.
namespace RecInfoGeometry {
constexpr int kNameWidth = 186;
constexpr int kRowHeight = 22;
constexpr int kInitialRows = 32;
constexpr int kMinimumHeight = 88;
} // namespace RecInfoGeometry

// Paints the bars of every channel.
class CamRecInfoGraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    CamRecInfoGraphicsItem(ZUDPlayBackCtrlManager *manager, QPixmap *unused);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QRectF boundingRect() const override;
    void updateRect(QRectF &rect);
    double timeToPos(const unsigned long long &t) const;
    unsigned long long posToTime(const double &x) const;
    // The grain the bars of a visible span are drawn at, seconds.
    static unsigned long long grainOf(unsigned long long span);
    // The skin pixmap id of a recording kind, 0 for none.
    static unsigned int pixmapIdOf(int type);

private:
    int typeAt(int channel, unsigned long long t, unsigned long long grain) const;
    const QPixmap *pixmapOf(int type) const;

    QRectF m_rect;
    QPixmap m_bars[4]; // alarm, panic, continuous, motion
    ZUDPlayBackCtrlManager *m_manager;
};

// The name cell of one row.
class ChannelNameRectItem : public QGraphicsRectItem
{
public:
    explicit ChannelNameRectItem(GUI_SKIN::CSkinEntry *skin, QGraphicsItem *parent = nullptr);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }

private:
    QRectF m_rect;
    QString m_text;
    QPen m_borderPen;
    QPen m_textPen;
    QFont m_font;
};

class DeviceRecInfoScene : public QGraphicsScene
{
    Q_OBJECT

public:
    DeviceRecInfoScene(ZUDPlayBackCtrlManager *manager, QPixmap *pixmap, unsigned int rows);
    void setDeviceInfo(QSharedPointer<DEVICE_INFO> device);
    TySpDeviceInfo deviceInfo() const { return m_device; }
    double timeToPos(const unsigned long long &t) const;
    unsigned long long posToTime(const double &x) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    const QList<ChannelNameRectItem *> &nameItems() const { return m_names; }
    LineGraphicItem *playLine() const { return m_playLine; }
    QRectF barRect() const { return m_barRect; }

public slots:
    // The time line's band rectangle: its width spreads the visible range.
    void recinfoRectUpdate(QRectF rect);

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private slots:
    void rectChange(QRectF rect);
    void playHandleFlagMove(qulonglong time);
    void moveTimeRange(qulonglong s, qulonglong e);
    void recinfoUpdate(qulonglong, qulonglong);

private:
    LineGraphicItem *m_playLine;
    CamRecInfoGraphicsItem *m_bars;
    QRectF m_barRect;
    ZUDPlayBackCtrlManager *m_manager;
    QList<ChannelNameRectItem *> m_names;
    TySpDeviceInfo m_device;
};

class DeviceRecinfoView : public QGraphicsView
{
    Q_OBJECT

public:
    DeviceRecinfoView(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent = nullptr);
    ~DeviceRecinfoView() override;
    DeviceRecInfoScene *recInfoScene() const { return m_scene; }
    int rowCount() const { return m_rows; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setScrollbarImage();

public slots:
    void changeDeviceInfo(TySpDeviceInfo parentDeviceInfo);

signals:
    void signalMouseWheel(int delta);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    GUI_SKIN::CSkinEntry *m_skin;
    UI::QPxScrollBar *m_scrollBar = nullptr;
    UI::QPxScrollBarStyle *m_scrollStyle = nullptr;
    int m_rows = RecInfoGeometry::kInitialRows;
    ZUDPlayBackCtrlManager *m_manager;
    DeviceRecInfoScene *m_scene;
};
