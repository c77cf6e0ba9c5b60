#include "Device/LayoutItem.h"
#include "Device/DeviceLog.h"

#include "Basis/Common/XML.h"

#include <QDomNode>
#include <QLoggingCategory>
#include <QStringList>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcLayout, "ruridure.device.layout", QtInfoMsg)

namespace {

const QString kLayoutElement = QStringLiteral("Layout");
const QString kViewElement = QStringLiteral("View");
const QString kXmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

// Rectangles hold doubles but layout XML holds integers: truncate toward zero, and keep values no
// int can hold (and NaN) from reaching an undefined conversion.
int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

quint64 ToUInt64(const QString &text)
{
    bool ok = false;
    const quint64 value = text.trimmed().toULongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

CLayoutItem::CLayoutItem() = default;

CLayoutItem::CLayoutItem(const _DISP_VIEW_MATRIX_INFO &info)
{
    SetViewInfo(info);
}

CLayoutItem::CLayoutItem(const QString &xml)
{
    Xml2Layout(xml);
}

CLayoutItem &CLayoutItem::operator=(const _DISP_VIEW_MATRIX_INFO &info)
{
    *this = CLayoutItem(info);
    return *this;
}

void CLayoutItem::SetViewInfo(const _DISP_VIEW_MATRIX_INFO &info)
{
    m_mapViews.clear();
    m_strName = QString::fromUtf8(info.szName, static_cast<int>(qstrnlen(info.szName, sizeof(info.szName))));
    m_nViewLayout = info.nID;
    m_nNumberOfView = info.nViewCount;
    // Only whole groups of four that lie inside the array are read: a length that is not a
    // multiple of four must not take the last view's bytes from beyond its end.
    if (info.pRect) {
        for (int k = 0; 4 * k + 4 <= info.nRectSize; ++k) {
            const int8_t *rect = info.pRect + 4 * k;
            m_mapViews.insert(k, QRectF(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]));
        }
    }
    m_nRowCount = info.nRow;
    m_nColCount = info.nCol;
    m_nLayoutIndex = 0;
    m_strLayoutKey = QString();
}

bool CLayoutItem::Xml2Layout(QString xml)
{
    if (xml.size() > MaxLayoutXmlLength) {
        qCWarning(lcLayout) << "layout XML refused:" << xml.size() << "characters, at most" << MaxLayoutXmlLength;
        return false;
    }
    CXML document;
    if (!document.LoadXMLFromString(xml)) {
        qCWarning(lcLayout).noquote() << "layout XML refused:" << document.GetLastError();
        return false;
    }
    CLayoutItem read(*this);
    read.m_mapViews.clear();
    QString error;
    if (!read.readLayoutElement(document.m_root, &error)) {
        qCWarning(lcLayout).noquote() << "layout XML refused:" << error;
        return false;
    }
    *this = read;
    return true;
}

bool CLayoutItem::XmlDom2Layout(const QDomNode &node)
{
    CLayoutItem read(*this);
    QString error;
    if (!read.readLayoutElement(node, &error)) {
        qCWarning(lcLayout).noquote() << "layout element refused:" << error;
        return false;
    }
    *this = read;
    return true;
}

bool CLayoutItem::readLayoutElement(const QDomNode &node, QString *error)
{
    const QString name = CXML::GetNodeName(node);
    if (name != kLayoutElement) {
        *error = node.isNull() ? QStringLiteral("no document element")
                               : QStringLiteral("the element is <%1>, not <Layout>").arg(name);
        return false;
    }
    QDomNode layout = node;
    const QString empty;
    m_strName = CXML::GetAttributeValue(&layout, QStringLiteral("Name"), empty);
    m_nViewLayout = CXML::GetInt(CXML::GetAttributeValue(&layout, QStringLiteral("ViewLayout"), empty));
    m_nNumberOfView = ToUInt64(CXML::GetAttributeValue(&layout, QStringLiteral("NumberOfView"), empty));
    m_nRowCount = CXML::GetInt(CXML::GetAttributeValue(&layout, QStringLiteral("RowCount"), empty));
    m_nColCount = CXML::GetInt(CXML::GetAttributeValue(&layout, QStringLiteral("ColCount"), empty));
    m_nDwellTime = CXML::GetInt(CXML::GetAttributeValue(&layout, QStringLiteral("DwellTime"), QStringLiteral("5")));

    const QDomNodeList children = layout.childNodes();
    if (children.isEmpty()) {
        *error = QStringLiteral("layout \"%1\" (%2) has no views").arg(m_strName).arg(m_nViewLayout);
        return false;
    }
    // A view takes its number from its position among all child nodes, not from its Index
    // attribute; ReorderIndex closes the gaps that other children leave.
    for (int i = 0; i < children.count(); ++i) {
        QDomNode child = children.item(i);
        if (CXML::GetNodeName(child) != kViewElement)
            continue;
        const QStringList parts
            = CXML::GetAttributeValue(&child, QStringLiteral("Rect"), empty).split(QLatin1Char(','));
        if (parts.size() != 4)
            continue;
        m_mapViews.insert(i,
                          QRectF(CXML::GetInt(parts.at(0)), CXML::GetInt(parts.at(1)), CXML::GetInt(parts.at(2)),
                                 CXML::GetInt(parts.at(3))));
    }
    return true;
}

QString CLayoutItem::Layout2Xml() const
{
    return kXmlDeclaration + Layout2XmlWidthoutHeader();
}

QString CLayoutItem::Layout2XmlWidthoutHeader() const
{
    // Concatenated rather than filled in with arg(): a name holding "%1" stays text. The name takes
    // the predefined escapes; ConvertSymbol also keeps a CR and leaves out what XML cannot carry,
    // so that whatever the operator typed, the stored text parses again.
    QString xml = QLatin1String("<Layout Name = \"") + CXML::ConvertSymbol(m_strName)
        + QLatin1String("\" ViewLayout = \"") + QString::number(m_nViewLayout) + QLatin1String("\" NumberOfView = \"")
        + QString::number(m_nNumberOfView) + QLatin1String("\" RowCount = \"") + QString::number(m_nRowCount)
        + QLatin1String("\" ColCount = \"") + QString::number(m_nColCount) + QLatin1String("\">");
    for (auto it = m_mapViews.cbegin(); it != m_mapViews.cend(); ++it) {
        const QRectF &rect = it.value();
        xml += QLatin1String("<View Index = \"") + QString::number(it.key()) + QLatin1String("\" Rect = \"")
            + QString::number(TruncToInt(rect.x())) + QLatin1String(", ") + QString::number(TruncToInt(rect.y()))
            + QLatin1String(", ") + QString::number(TruncToInt(rect.width())) + QLatin1String(", ")
            + QString::number(TruncToInt(rect.height())) + QLatin1String("\"/>");
    }
    xml += QLatin1String("</Layout>");
    return xml;
}

void CLayoutItem::ReorderIndex()
{
    QMap<int, QRectF> renumbered;
    int index = 0;
    for (const QRectF &rect : qAsConst(m_mapViews))
        renumbered.insert(index++, rect);
    m_mapViews = renumbered;
}
