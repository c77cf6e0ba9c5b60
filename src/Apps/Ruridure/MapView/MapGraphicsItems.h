#pragma once

#include "MapGraphicsBaseItem.h"

#include <QMutex>
#include <QStringList>

class MapBadgeItem;
class MapDeviceRangeItem;

// A camera placed on a map: the composite with the camera's field of view, shown while the icon is
// selected; in edit mode the operator turns it and the icon turns with it.
class MapGraphicsCamItem : public MapGraphicsBaseItem
{
    Q_OBJECT
public:
    MapGraphicsCamItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                       QGraphicsItem *parent = nullptr);
    ~MapGraphicsCamItem() override;

    void updateRect(const QRectF &rect) override;
    void SetGroupColor(const QColor &colour) override;
    void ClearGroupColor() override;
    bool IsChildItem(QGraphicsItem *item) override;
    QString toXml() override;
    void SetVisible(bool visible) override;
    void orderByZvalue() override;
    void updatePos(const QPointF &pos) override;
    void adjustSize(double scale) override;
    void init() override;

    void SetDirection(double degrees);
    void SetAngle(double angle);
    void SetRadius(double radius);
    void SetRangeColor(QColor pie, QColor disc);
    void SetVisibleRange(bool visible);
    bool IsVisibleRange() const;
    void SetRangeModify(bool modify);
    bool IsRangeModify() const;
    MapDeviceRangeItem *GetRangeItemPtr() const { return m_pRangeItem; }

signals:
    void sigDeviceDirectionChange(double degree);
    void sigPreAngleChange(double angle);

protected slots:
    void sltDeviceDirectionChange(double degree);
    void sltPreAngleChange(double angle);

private slots:
    void sltImageSelectChange(bool bSelected);

private:
    MapDeviceRangeItem *m_pRangeItem = nullptr;
    QColor m_pieColor;
    QColor m_discColor;
};

// A link to another map; a double click opens it.
class MapGraphicsLinkMapItem : public MapGraphicsBaseItem
{
    Q_OBJECT
public:
    MapGraphicsLinkMapItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                           QGraphicsItem *parent = nullptr);
    QString toXml() override;
};

// A cluster badge that stands in for overlapping items outside edit mode; never stored.
class MapGraphicsGroupItem : public MapGraphicsBaseItem
{
    Q_OBJECT
public:
    MapGraphicsGroupItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                         QGraphicsItem *parent = nullptr);
    ~MapGraphicsGroupItem() override;

    bool IsChildItem(QGraphicsItem *item) override;
    QString toXml() override { return QString(); }
    void SetVisible(bool visible) override;
    void orderByZvalue() override;
    void updatePos(const QPointF &pos) override;
    void adjustSize(double scale) override;
    void init() override;

    void addContain(const QString &key);
    void deleteContain(const QString &key);
    bool isContain(const QString &key);
    int ContainCount();
    QStringList GetAllContain();
    void SetBadgeFont(const QFont &font);
    MapBadgeItem *GetBadgeItemPtr() const { return m_pBadgeItem; }

    // The union of the members' background rectangles, in scene coordinates; the clustering pass
    // keeps them.
    double m_dLeft = 0;
    double m_dTop = 0;
    double m_dRight = 0;
    double m_dBottom = 0;

private:
    void showCount(); // with m_mutex held

    MapBadgeItem *m_pBadgeItem = nullptr;
    QMutex m_mutex; // guards m_lstContain
    QStringList m_lstContain;
};
