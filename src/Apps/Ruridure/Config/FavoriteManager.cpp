#include "Config/FavoriteManager.h"
#include "Config/ConfigLog.h"

#include "Basis/Common/StoredPassword.h"
#include "Basis/Common/XML.h"
#include "Device/LayoutItem.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcFavorite, "ruridure.config.favorite", QtInfoMsg)

namespace {

const QString kHeader = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
const QString kTypeLayout = QStringLiteral("Live_Layout");
const QString kTypeLayoutSeq = QStringLiteral("Live_Layout_Seq");
const QString kTypeLayoutSeqChild = QStringLiteral("Live_Layout_Seq_Child");
const QString kTypeChannelSeq = QStringLiteral("Live_Channel_Seq");

// Every integer attribute is a signed 32-bit decimal; absent or unreadable is 0.
int IntAttr(QDomNode node, const char *name)
{
    bool ok = false;
    const int value = CXML::GetAttributeValue(&node, QLatin1String(name), QString()).toInt(&ok, 10);
    return ok ? value : 0;
}

bool FlagAttr(QDomNode node, const char *name)
{
    return IntAttr(node, name) != 0;
}

QString TextAttr(QDomNode node, const char *name)
{
    return CXML::GetAttributeValue(&node, QLatin1String(name), QString());
}

// One record per element named `name` among the nodes, in their order; other nodes are passed over.
template<class Record, class Read>
QList<Record> ReadElements(const QDomNodeList &nodes, const char *name, Read read)
{
    QList<Record> records;
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomNode node = nodes.item(i);
        if (CXML::GetNodeName(node) == QLatin1String(name))
            records << read(node);
    }
    return records;
}

QString Num(qint64 value)
{
    return QString::number(value);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Finish(const QDomDocument &document)
{
    return kHeader + QLatin1Char('\r') + document.toString(1);
}

QDomElement FavoriteElement(QDomDocument &document, const tagFavoriteStruct &favorite, bool isDefault)
{
    QDomElement root = document.createElement(QStringLiteral("PXFavorite"));
    document.appendChild(root);
    QDomElement element = document.createElement(QStringLiteral("Favorite"));
    element.setAttribute(QStringLiteral("loginID"), favorite.login_id);
    element.setAttribute(QStringLiteral("loginPW"), EncryptStrBySEED(favorite.login_password));
    element.setAttribute(QStringLiteral("name"), favorite.favorite_name);
    element.setAttribute(QStringLiteral("default"), Flag(isDefault));
    element.setAttribute(QStringLiteral("type"), favorite.type);
    root.appendChild(element);
    return element;
}

void AppendVideo(QDomDocument &document, QDomElement &parent, const tagFavoriteVideo &video)
{
    QDomElement element = document.createElement(QStringLiteral("Video"));
    element.setAttribute(QStringLiteral("ch"), Num(video.channel));
    element.setAttribute(QStringLiteral("type"), Num(video.type));
    element.setAttribute(QStringLiteral("deviceIndex"), Num(video.device_index));
    element.setAttribute(QStringLiteral("deviceUniqueID"), video.device_unique_key);
    parent.appendChild(element);
}

// The Layout element and the AssignChannel element of a layout favourite or a sequence step.
void AppendLayout(QDomDocument &document, QDomElement &parent, const tagFavoriteStruct::ViewLayout &layout)
{
    QDomElement element = document.createElement(QStringLiteral("Layout"));
    element.setAttribute(QStringLiteral("RowCount"), Num(layout.row_count));
    element.setAttribute(QStringLiteral("ColCount"), Num(layout.col_count));
    element.setAttribute(QStringLiteral("Name"), layout.name);
    element.setAttribute(QStringLiteral("NumberOfView"), QString::number(layout.view_count));
    element.setAttribute(QStringLiteral("ViewLayout"), Num(layout.view_layout));
    element.setAttribute(QStringLiteral("DwellTime"), Num(layout.dwell_time));
    for (auto it = layout.views.cbegin(); it != layout.views.cend(); ++it) {
        const QRectF &rect = it.value();
        QDomElement view = document.createElement(QStringLiteral("View"));
        view.setAttribute(QStringLiteral("Rect"),
                          QStringLiteral("%1, %2, %3, %4")
                              .arg(QString::number(rect.x(), 'g', 6), QString::number(rect.y(), 'g', 6),
                                   QString::number(rect.width(), 'g', 6), QString::number(rect.height(), 'g', 6)));
        view.setAttribute(QStringLiteral("Index"), Num(it.key()));
        element.appendChild(view);
    }
    parent.appendChild(element);

    QDomElement assign = document.createElement(QStringLiteral("AssignChannel"));
    for (const tagFavoriteVideo &video : layout.videos)
        AppendVideo(document, assign, video);
    parent.appendChild(assign);
}

// Reads a Layout element through the layout reader; the favourite keeps a fresh layout when the
// element is refused.
void ReadLayout(const QDomNode &node, tagFavoriteStruct::ViewLayout &layout)
{
    CLayoutItem item;
    if (!item.XmlDom2Layout(node))
        return;
    layout.name = item.m_strName;
    layout.view_layout = item.m_nViewLayout;
    layout.view_count = item.m_nNumberOfView;
    layout.row_count = item.m_nRowCount;
    layout.col_count = item.m_nColCount;
    layout.dwell_time = item.m_nDwellTime;
    layout.views.clear();
    for (auto it = item.m_mapViews.cbegin(); it != item.m_mapViews.cend(); ++it)
        layout.views.insert(it.key(), it.value());
}

} // namespace

QFavoriteManager::~QFavoriteManager() = default;

QString QFavoriteManager::ConvertRect(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

QRect QFavoriteManager::ConvertRect(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return QRect();
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok)
            values[i] = 0;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

QList<tagFavoriteVideo> QFavoriteManager::GetVideoInfo(const QDomNodeList &nodes)
{
    return ReadElements<tagFavoriteVideo>(nodes, "Video", [](const QDomNode &node) {
        tagFavoriteVideo video;
        video.channel = IntAttr(node, "ch");
        video.type = IntAttr(node, "type");
        video.device_index = IntAttr(node, "deviceIndex");
        video.device_unique_key = TextAttr(node, "deviceUniqueID");
        return video;
    });
}

QList<tagFavoriteMap> QFavoriteManager::GetMapInfo(const QDomNodeList &nodes)
{
    return ReadElements<tagFavoriteMap>(nodes, "Map", [](const QDomNode &node) {
        tagFavoriteMap map;
        map.index = IntAttr(node, "index");
        map.access_mode = IntAttr(node, "accessmode");
        map.view_mode = IntAttr(node, "viewmode");
        map.floating = FlagAttr(node, "floating");
        map.rect = ConvertRect(TextAttr(node, "rect"));
        map.key = TextAttr(node, "key");
        return map;
    });
}

QList<tagFavoriteTab> QFavoriteManager::GetTabInfo(const QDomNodeList &nodes)
{
    return ReadElements<tagFavoriteTab>(nodes, "Tab", [this](const QDomNode &node) {
        tagFavoriteTab tab;
        tab.id = IntAttr(node, "id");
        tab.view_layout = IntAttr(node, "ViewLayout");
        tab.page = IntAttr(node, "page");
        tab.select_channel = IntAttr(node, "nSelectChannel");
        tab.old_view_layout = IntAttr(node, "oldViewLayout");
        tab.event_spot_channels = TextAttr(node, "EventSpotChannels");
        tab.dbl_clicked = FlagAttr(node, "bDblClicked");
        if (node.hasChildNodes()) {
            tab.videos = GetVideoInfo(node.childNodes());
            tab.maps = GetMapInfo(node.childNodes());
        }
        return tab;
    });
}

QList<tagFavoritePanel> QFavoriteManager::GetPanelInfo(const QDomNodeList &nodes)
{
    return ReadElements<tagFavoritePanel>(nodes, "Panel", [this](const QDomNode &node) {
        tagFavoritePanel panel;
        panel.index = IntAttr(node, "index");
        panel.select_tab = IntAttr(node, "SelectTabId");
        panel.full_screen = FlagAttr(node, "IsFullScreen");
        panel.maximized = FlagAttr(node, "IsMaximized");
        panel.minimized = FlagAttr(node, "IsMinimized");
        panel.show_side_menu = FlagAttr(node, "IsShowSideMenu");
        panel.open_device = FlagAttr(node, "IsOpenDevice");
        panel.open_group = FlagAttr(node, "IsOpenGroup");
        panel.open_favorite = FlagAttr(node, "IsOpenFavorite");
        panel.open_event = FlagAttr(node, "IsOpenEvent");
        panel.open_map = FlagAttr(node, "IsOpenMap");
        panel.rect = ConvertRect(TextAttr(node, "Rect"));
        if (node.hasChildNodes())
            panel.tabs = GetTabInfo(node.childNodes());
        return panel;
    });
}

TySpFavoriteInfo QFavoriteManager::ConvertFavoriteXml(const QString &xml)
{
    TySpFavoriteInfo favorite(new tagFavoriteStruct);
    if (xml.size() > kMaxFavoriteXmlLength) {
        qCWarning(lcFavorite) << "favourite XML refused:" << xml.size() << "characters, at most"
                              << kMaxFavoriteXmlLength;
        return favorite;
    }
    CXML document;
    if (!document.LoadXMLFromString(xml)) {
        // An empty text is the ordinary "no favourite"; only a non-empty one is worth a line.
        if (!xml.isEmpty())
            qCWarning(lcFavorite).noquote() << "favourite XML refused:" << document.GetLastError();
        return favorite;
    }

    const QDomNodeList children = document.m_root.childNodes();
    for (int i = 0; i < children.count(); ++i) {
        const QDomNode element = children.item(i);
        if (CXML::GetNodeName(element) != QLatin1String("Favorite"))
            continue;
        favorite->login_id = TextAttr(element, "loginID");
        favorite->login_password = DecryptStrBySEED(TextAttr(element, "loginPW"));
        favorite->favorite_name = TextAttr(element, "name");
        favorite->is_default = FlagAttr(element, "default");
        favorite->type = TextAttr(element, "type");

        const QDomNodeList content = element.childNodes();
        if (favorite->type == kTypeLayout) {
            for (int pos = 0; pos < content.count(); pos += 2) {
                tagFavoriteStruct::ViewLayout layout;
                const QDomNode first = content.item(pos);
                if (CXML::GetNodeName(first) == QLatin1String("Layout"))
                    ReadLayout(first, layout);
                if (pos + 1 < content.count()) {
                    const QDomNode second = content.item(pos + 1);
                    if (CXML::GetNodeName(second) == QLatin1String("AssignChannel") && second.hasChildNodes())
                        layout.videos = GetVideoInfo(second.childNodes());
                }
                favorite->layout = layout;
            }
        } else if (favorite->type == kTypeLayoutSeq) {
            for (int pos = 0; pos < content.count(); ++pos) {
                const QDomNode sequence = content.item(pos);
                if (CXML::GetNodeName(sequence) != QLatin1String("Sequence"))
                    continue;
                const int number = IntAttr(sequence, "Index");
                TySpFavoriteInfo step(new tagFavoriteStruct);
                step->favorite_key = QUuid::createUuid().toString();
                step->login_id = favorite->login_id;
                step->login_password = favorite->login_password;
                step->favorite_name = TextAttr(sequence, "name");
                step->type = kTypeLayoutSeqChild;
                const QDomNodeList parts = sequence.childNodes();
                for (int k = 0; k < parts.count(); ++k) {
                    const QDomNode part = parts.item(k);
                    const QString name = CXML::GetNodeName(part);
                    if (name == QLatin1String("Layout")) {
                        QList<tagFavoriteVideo> videos = step->layout.videos;
                        step->layout = tagFavoriteStruct::ViewLayout();
                        ReadLayout(part, step->layout);
                        step->layout.videos = videos;
                        step->favorite_name = step->layout.name;
                    } else if (name == QLatin1String("AssignChannel") && part.hasChildNodes()) {
                        step->layout.videos = GetVideoInfo(part.childNodes());
                    }
                }
                favorite->steps.insert(number, step);
            }
        } else if (favorite->type != kTypeChannelSeq) {
            if (element.hasChildNodes())
                favorite->panels = GetPanelInfo(content);
        }
    }
    return favorite;
}

QString QFavoriteManager::ConvertFavoriteStruct(const tagFavoriteStruct &favorite)
{
    QDomDocument document;
    QDomElement element = FavoriteElement(document, favorite, favorite.is_default);
    for (const tagFavoritePanel &panel : favorite.panels) {
        QDomElement panelElement = document.createElement(QStringLiteral("Panel"));
        panelElement.setAttribute(QStringLiteral("index"), Num(panel.index));
        panelElement.setAttribute(QStringLiteral("SelectTabId"), Num(panel.select_tab));
        panelElement.setAttribute(QStringLiteral("Rect"), ConvertRect(panel.rect));
        panelElement.setAttribute(QStringLiteral("IsFullScreen"), Flag(panel.full_screen));
        panelElement.setAttribute(QStringLiteral("IsMaximized"), Flag(panel.maximized));
        panelElement.setAttribute(QStringLiteral("IsMinimized"), Flag(panel.minimized));
        panelElement.setAttribute(QStringLiteral("IsShowSideMenu"), Flag(panel.show_side_menu));
        panelElement.setAttribute(QStringLiteral("IsOpenDevice"), Flag(panel.open_device));
        panelElement.setAttribute(QStringLiteral("IsOpenGroup"), Flag(panel.open_group));
        panelElement.setAttribute(QStringLiteral("IsOpenFavorite"), Flag(panel.open_favorite));
        panelElement.setAttribute(QStringLiteral("IsOpenEvent"), Flag(panel.open_event));
        panelElement.setAttribute(QStringLiteral("IsOpenMap"), Flag(panel.open_map));
        for (const tagFavoriteTab &tab : panel.tabs) {
            QDomElement tabElement = document.createElement(QStringLiteral("Tab"));
            tabElement.setAttribute(QStringLiteral("id"), Num(tab.id));
            tabElement.setAttribute(QStringLiteral("ViewLayout"), Num(tab.view_layout));
            tabElement.setAttribute(QStringLiteral("page"), Num(tab.page));
            tabElement.setAttribute(QStringLiteral("EventSpotChannels"), tab.event_spot_channels);
            tabElement.setAttribute(QStringLiteral("nSelectChannel"), Num(tab.select_channel));
            tabElement.setAttribute(QStringLiteral("oldViewLayout"), Num(tab.old_view_layout));
            tabElement.setAttribute(QStringLiteral("bDblClicked"), Flag(tab.dbl_clicked));
            for (const tagFavoriteVideo &video : tab.videos)
                AppendVideo(document, tabElement, video);
            for (const tagFavoriteMap &map : tab.maps) {
                QDomElement mapElement = document.createElement(QStringLiteral("Map"));
                mapElement.setAttribute(QStringLiteral("index"), Num(map.index));
                mapElement.setAttribute(QStringLiteral("key"), map.key);
                mapElement.setAttribute(QStringLiteral("accessmode"), Num(map.access_mode));
                mapElement.setAttribute(QStringLiteral("viewmode"), Num(map.view_mode));
                mapElement.setAttribute(QStringLiteral("floating"), Flag(map.floating));
                mapElement.setAttribute(QStringLiteral("rect"), ConvertRect(map.rect));
                tabElement.appendChild(mapElement);
            }
            panelElement.appendChild(tabElement);
        }
        element.appendChild(panelElement);
    }
    return Finish(document);
}

QString QFavoriteManager::ConvertLayoutFavoriteStruct(const tagFavoriteStruct &favorite, REZEZIVED2::DispPanel *)
{
    QDomDocument document;
    QDomElement element = FavoriteElement(document, favorite, favorite.is_default);
    AppendLayout(document, element, favorite.layout);
    return Finish(document);
}

QString QFavoriteManager::ConvertLayoutSequenceStruct(const tagFavoriteStruct &favorite)
{
    QDomDocument document;
    QDomElement element = FavoriteElement(document, favorite, false);
    int number = 0;
    for (const TySpFavoriteInfo &step : favorite.steps) {
        if (!step)
            continue;
        QDomElement sequence = document.createElement(QStringLiteral("Sequence"));
        sequence.setAttribute(QStringLiteral("Index"), Num(number++));
        AppendLayout(document, sequence, step->layout);
        element.appendChild(sequence);
    }
    return Finish(document);
}

QString QFavoriteManager::ConvertFavoriteText(const tagFavoriteStruct &favorite)
{
    if (favorite.type == kTypeLayout)
        return ConvertLayoutFavoriteStruct(favorite);
    if (favorite.type == kTypeLayoutSeq)
        return ConvertLayoutSequenceStruct(favorite);
    return ConvertFavoriteStruct(favorite);
}

void QFavoriteManager::CompactSequenceSteps(tagFavoriteStruct &favorite)
{
    QMap<qint32, TySpFavoriteInfo> compact;
    for (const TySpFavoriteInfo &step : qAsConst(favorite.steps)) {
        if (step)
            compact.insert(compact.size(), step);
    }
    favorite.steps = compact;
}
