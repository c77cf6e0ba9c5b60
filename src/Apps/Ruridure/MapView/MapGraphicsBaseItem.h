#pragma once

#include "Device/PxDeviceEventInfo.h"
#include "EMap/MapRecords.h"
#include "GraphicsBases.h"

#include <QColor>
#include <QCursor>
#include <QTimer>

class MapBgItem;
class MapCommander;
class MapGraphicsScene;
class MapGraphicsView;
class MapImageItem;
class MapTextItem;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;

// One placed map item: an icon, a background centred on it and a name box under it, kept at a
// constant size on screen at any zoom. The parts are separate top-level items of the scene that the
// composite positions and scales; the operator drags the icon and the rest follows. The item turns
// the icon's selection, double click and moves into notices with its key, and blinks its background
// in an event colour when its device reports an event. GUI thread only.
class MapGraphicsBaseItem : public BaseGraphicsObjcet
{
    Q_OBJECT
public:
    enum Kind { KindBase = 1, KindCamera = 2, KindLinkMap = 3, KindGroup = 4 };

    MapGraphicsBaseItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                        QGraphicsItem *parent = nullptr);
    ~MapGraphicsBaseItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    virtual void SetGroupColor(const QColor &colour);
    virtual void ClearGroupColor();
    virtual bool IsChildItem(QGraphicsItem *item);
    // The item's document written back from its current state.
    virtual QString toXml() = 0;
    virtual void SetVisible(bool visible);
    virtual void orderByZvalue();
    virtual void updatePos(const QPointF &pos);
    virtual void adjustSize(double scale);
    virtual void init();

    void SetMapItemKey(const QString &key) { m_strKey = key; }
    QString GetMapItemKey() const { return m_strKey; }
    void SetOriginMapItem(_st_map_item *record);
    _st_map_item *GetOriginMapItem() const { return m_pRecord; }
    void SetImage(const QString &path);
    void SetPos(const QPointF &pos);
    void SetPos(double x, double y) { SetPos(QPointF(x, y)); }
    void SetCenterPos(const QPointF &centre);
    QPointF GetPos() const;
    QSizeF GetSize() const;
    QPointF GetBottomRightPos() const;
    QPointF GetBGPos() const;
    QSizeF GetBgSize() const;
    QPointF GetBGBottomRightPos() const;
    void SetSize(const QSizeF &size);
    void SetBgSize(const QSizeF &size);
    void SetBgColor(const QColor &colour);
    QColor GetBgColor() const { return m_normalColor; }
    void SetBgBorderColor(const QColor &colour);
    QColor GetBgBorderColor() const;
    void SetBgBorderWidth(int width);
    int GetBgBorderWidth() const;
    void SetTextColor(const QColor &colour);
    QColor GetTextColor() const;
    void SetTextBgColor(const QColor &colour);
    QColor GetTextBgColor() const;
    void SetTextFont(const QFont &font);
    void SetText(const QString &text);
    void SetTextBoxVisible(bool visible);
    bool IsTextBoxVisible() const;
    void SetToolTip(const QString &text);
    void SetMoveable(bool moveable);
    void SetSelected(bool selected);
    bool IsSelected() const;
    bool IsVisible() const;
    QColor GetGroupColor() const;
    bool IsGroupColor() const { return m_pGroupColor != nullptr; }
    QGraphicsItem *GetImgItemPtr() const;
    QGraphicsItem *GetBgItemPtr() const;
    static QColor GetEvtColor(int kind);
    void SetCursor(Qt::CursorShape shape);
    bool IsBlinking() const { return m_blinkTimer.isActive(); }
    // The colour the background rests in: the group colour when set, else the normal colour.
    QColor RestingColor() const;

public slots:
    void sltEventOccur(PXDEVICE_EVENT_INFO_T evt);

signals:
    void sigSelectChange(QString sKey, bool bSelected);
    void sigDblClicked(QString sKey);
    void sigPosChange(QPointF pos);
    void sigEventOccur(QString sKey, PXDEVICE_EVENT_INFO_T evt);

protected slots:
    void sltPosChange();
    void sltScaleChange();
    void sltSelectChange(bool bSelected);
    void sltDblClicked();

private slots:
    void sltHoverEnterEvent(QGraphicsSceneHoverEvent *event);
    void sltHoverMoveEvent(QGraphicsSceneHoverEvent *event);
    void sltHoverLeaveEvent(QGraphicsSceneHoverEvent *event);
    void sltMousePressEvent(QGraphicsSceneMouseEvent *event);
    void sltMouseReleaseEvent(QGraphicsSceneMouseEvent *event);
    void sltTimeoutBlink();
    void sltUpdateRectText(QRectF rect);

protected:
    // The view's zoom factor (m11 of its transform); 1 without a view.
    double viewScale() const;
    // Removes a part from the scene and deletes it.
    void dropPart(QGraphicsItem *part);
    // Runs the layout from the icon's current position and announces it.
    void relayout();

    MapGraphicsView *m_pView = nullptr;
    MapGraphicsScene *m_pScene = nullptr;
    MapCommander *m_pCommander = nullptr;
    MapImageItem *m_pImageItem = nullptr;
    MapBgItem *m_pBgItem = nullptr;
    MapTextItem *m_pTextItem = nullptr;
    QColor *m_pGroupColor = nullptr;
    QColor m_normalColor;
    _st_map_item *m_pRecord = nullptr;
    QTimer m_blinkTimer;
    int m_nBlinkCount = 0;
    QColor m_eventColor;
    bool m_bInitialised = false;
    QString m_strKey;
    bool m_bHover = false;
    QCursor m_cursor;
};
