#pragma once

#include "Device/LayoutItem.h"
#include "Device/LayoutStruct.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

// A set of tile layouts keyed by view layout id, ascending: the seventeen built-ins (10000 to
// 10016) and the operator's own (1 to 9999). A display panel and the display library exchange
// whole sets by reference, so the definition is shared with the library. Used by one thread at a
// time.
class CCustomLayout
{
public:
    // What AddLayout and FindViewLayout answer when every id from 1 to 9999 is taken: no layout
    // ever has id 0.
    static constexpr int NoFreeLayoutId = 0;

    CCustomLayout();
    explicit CCustomLayout(const QList<QSharedPointer<tagLayoutStruct>> &rows);
    CCustomLayout(const CCustomLayout &other);
    virtual CCustomLayout &operator=(const CCustomLayout &other);
    virtual ~CCustomLayout();

    // Replaces the set by the stored rows. Each row is filed under its view_layout column (not the
    // id in its XML); a later row of the same id wins; a row whose XML cannot be read is still
    // filed, with default fields, so that it can be seen and removed.
    void SetCustomLayout(const QList<QSharedPointer<tagLayoutStruct>> &rows);
    void Initialize(); // adds the built-in layouts, replacing any layout under their ids
    void Release();

    bool GetLayout(int id, CLayoutItem &item) const; // false, item untouched, when absent
    // The first layout in id order whose layout key equals `key`.
    bool GetLayout(QString key, CLayoutItem &item) const;

    // Files a copy of the item under the lowest free id from 1 to 9999 and writes that id into
    // the item. A full set refuses: nothing is stored, the item keeps its id, and the result is
    // NoFreeLayoutId.
    int AddLayout(CLayoutItem &item);
    int FindViewLayout() const; // the id AddLayout would pick now

    // Stores a copy under `id`, replacing what was there; the copy keeps the item's own id field.
    void SetLayout(int id, CLayoutItem &item);
    void DeleteLayout(int id);
    bool GetLayoutXml(int id, QString &xml) const; // false, text untouched, when absent

    const QMap<int, CLayoutItem> &Layouts() const { return m_mapLayouts; }
    int Count() const { return m_mapLayouts.size(); }
    bool Contains(int id) const { return m_mapLayouts.contains(id); }

private:
    QMap<int, CLayoutItem> m_mapLayouts;
};
