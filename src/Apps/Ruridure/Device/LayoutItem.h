#pragma once

#include <QMap>
#include <QRectF>
#include <QString>

#include "Device/DispViewMatrixInfo.h"

class QDomNode;

// One tile layout: a grid of rows and columns and, for each view, the rectangle of grid cells it
// covers (x = column of the left edge, y = row of the top edge). The display library compiles the
// same definition, so the fields are shared with it and stay public, in this order.
//
// A layout is read from and written to layout XML, the form kept in tbl_layouts and inside
// favourites. Reading is all or nothing: text that does not parse, is not a Layout element or
// holds no views is refused with false and a warning that says why, and the layout keeps every
// field it had.
class CLayoutItem
{
public:
    enum : int {
        FirstCustomLayoutId = 1, // the operator's own layouts
        LastCustomLayoutId = 9999,
        FirstBuiltInLayoutId = 10000,
        LastBuiltInLayoutId = 10016,
        DefaultLayoutId = 10007, // "VIEW 8X8"
    };

    // Layout texts come from the database and from favourites files. One far larger than any real
    // layout (64 views take about 3 KB) is refused before it is parsed.
    static constexpr int MaxLayoutXmlLength = 1024 * 1024;

    CLayoutItem();
    explicit CLayoutItem(const _DISP_VIEW_MATRIX_INFO &info);
    explicit CLayoutItem(const QString &xml); // Xml2Layout; the result is not reported
    CLayoutItem &operator=(const _DISP_VIEW_MATRIX_INFO &info);

    // Fills the layout from a table entry; the dwell time stays as it was.
    void SetViewInfo(const _DISP_VIEW_MATRIX_INFO &info);

    // Reads layout XML text whose document element is a Layout element; the views become exactly
    // those of the text.
    bool Xml2Layout(QString xml);
    // Reads a Layout element parsed elsewhere (a favourite's); views of this layout that no View
    // child replaces stay.
    bool XmlDom2Layout(const QDomNode &node);

    QString Layout2Xml() const; // with the XML declaration
    QString Layout2XmlWidthoutHeader() const;

    // Renumbers the views 0, 1, 2 ... in ascending order of their indexes, keeping each rectangle.
    void ReorderIndex();

    QString m_strName;
    int m_nViewLayout = DefaultLayoutId;
    quint64 m_nNumberOfView = 0; // as declared; not compared with the views
    QMap<int, QRectF> m_mapViews; // view index -> rectangle in grid cells
    int m_nRowCount = 0;
    int m_nColCount = 0;
    int m_nLayoutIndex = 0; // layout_index of the stored row the layout came from
    int m_nDwellTime = 0; // how long a step of a layout sequence stays on screen; 5 when XML gives none
    QString m_strLayoutKey; // layout_key of the stored row; empty for built-in layouts

private:
    bool readLayoutElement(const QDomNode &node, QString *error);
};
