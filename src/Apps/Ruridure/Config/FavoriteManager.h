#pragma once

#include "Device/FavoriteStruct.h"

#include <QDomNodeList>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>

namespace REZEZIVED2 {
class DispPanel;
} // namespace REZEZIVED2
struct _PX_USER_INFO;

// The favourite XML codec: reads a favourite text (root "PXFavorite") into a record and writes a
// record's whole-screen or layout content back. Texts come from the database and from the restore
// arrangement, so the reader takes any text: what it cannot read it leaves at the record's
// constructed values. Holds no state; any thread may use the codec. Capturing the screen into a
// record and rebuilding the screen from one is the favourites' screen side (Favorites/), above
// the windows it drives.
class QFavoriteManager
{
public:
    // Favourite texts are a few kilobytes; one far larger is refused before it is parsed.
    static constexpr int kMaxFavoriteXmlLength = 4 * 1024 * 1024;

    QFavoriteManager() = default;
    virtual ~QFavoriteManager();

    QFavoriteManager(const QFavoriteManager &) = delete;
    QFavoriteManager &operator=(const QFavoriteManager &) = delete;

    // A new record parsed from the text; a text that is not well-formed XML gives the new record
    // unchanged. Only the XML's own fields are filled: the caller sets identity, name and order.
    TySpFavoriteInfo ConvertFavoriteXml(const QString &xml);
    // Whole-screen text (panels, tabs, videos, maps) of the record, whatever its type.
    QString ConvertFavoriteStruct(const tagFavoriteStruct &favorite);
    // Layout text (one Layout and one AssignChannel) of the record; made from the record alone.
    QString ConvertLayoutFavoriteStruct(const tagFavoriteStruct &favorite, REZEZIVED2::DispPanel *panel = nullptr);
    // Layout-sequence text: a Sequence element per step, numbered 0, 1, 2 ... in step order.
    QString ConvertLayoutSequenceStruct(const tagFavoriteStruct &favorite);
    // The text of the record's own kind: layout, layout sequence, or whole screen for the rest.
    // Rewriting a favourite this way keeps its content; only the five attributes follow the record.
    QString ConvertFavoriteText(const tagFavoriteStruct &favorite);
    // Renumbers a sequence's steps 0 to n - 1 in their index order, closing gaps that a text
    // changed outside the program may have left, so that a step added at n appends.
    static void CompactSequenceSteps(tagFavoriteStruct &favorite);

    static QString ConvertRect(const QRect &rect); // "left,top,width,height"
    static QRect ConvertRect(const QString &text); // exactly four parts, else the null rectangle

    QList<tagFavoritePanel> GetPanelInfo(const QDomNodeList &nodes);
    QList<tagFavoriteTab> GetTabInfo(const QDomNodeList &nodes);
    QList<tagFavoriteVideo> GetVideoInfo(const QDomNodeList &nodes);
    QList<tagFavoriteMap> GetMapInfo(const QDomNodeList &nodes);

    // ---- Tab kinds and rights --------------------------------------------------------------
    // Display-panel kind (as the tab widget numbers them) to tab kind; TAB_NONE for the kinds
    // that ask for a first free panel, the plate-recognition panel and every unknown value.
    static int ClassificationToTab(int classification);
    // Tab kind to display-panel kind; -1 outside TAB_LIVE1..TAB_DECODER.
    static int TabToClassification(int tab);
    // The authority bit a tab kind needs; kAnyRight for the decoder and unknown kinds.
    static constexpr quint64 kAnyRight = 8191;
    static quint64 TabRight(int tab);
    // Whether the user holds the right of the tab's kind; no user holds nothing.
    bool IsAllowTab(QSharedPointer<_PX_USER_INFO> user, tagFavoriteTab tab);
    // Whether the user holds the right of at least one of the panel's tabs; false without tabs.
    bool IsAllowPanel(QSharedPointer<_PX_USER_INFO> user, tagFavoritePanel panel);
};
