#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

// The kinds of tab a whole-screen favourite remembers. The numbers are written into favourite XML
// ("SelectTabId", "id"), so they may not change.
enum eTabType : int {
    TAB_LIVE1 = 0,
    TAB_LIVE2 = 1,
    TAB_LIVE3 = 2,
    TAB_LIVE4 = 3,
    TAB_PLAYBACK1 = 4,
    TAB_PLAYBACK2 = 5,
    TAB_STATUS = 6,
    TAB_LOG = 7,
    TAB_MAP1 = 8,
    TAB_MAP2 = 9,
    TAB_MAP3 = 10,
    TAB_MAP4 = 11,
    TAB_MAP5 = 12,
    TAB_EVENT = 13,
    TAB_DECODER = 14,
    TAB_NONE = 15, // no kind a favourite can keep
};

// One tile with a device assigned to it.
struct tagFavoriteVideo
{
    qint64 channel = 0; // tile index
    qint64 type = 0; // PX_DEVICE_TYPE in layout favourites, 0 in whole-screen favourites
    qint64 device_index = 0;
    QString device_unique_key; // when empty the device is found by its index
};

// One map cell of a map tab.
struct tagFavoriteMap
{
    qint64 index = 0; // map cell number
    QString key; // the map shown; empty when none
    qint64 access_mode = 0;
    qint64 view_mode = 0;
    bool floating = false; // kept in the text, never applied
    QRect rect; // window geometry
};

// One tab (display panel) of a main panel.
struct tagFavoriteTab
{
    qint32 id = -1; // eTabType
    qint32 view_layout = 10003;
    qint32 page = 1;
    QString event_spot_channels; // tile indexes joined by ","
    qint64 select_channel = 0; // selected map cell
    qint32 old_view_layout = 10003; // map cell layout to return to after a single-cell view
    bool dbl_clicked = false; // one map cell is shown alone
    QList<tagFavoriteVideo> videos;
    QList<tagFavoriteMap> maps;
};

// One main panel: the window inside the main window (index 0) or a detached one.
struct tagFavoritePanel
{
    qint64 index = 0;
    qint32 select_tab = 0; // eTabType of the current tab
    QRect rect;
    bool full_screen = false;
    bool maximized = false;
    bool minimized = false;
    bool show_side_menu = false;
    bool open_device = false;
    bool open_group = false;
    bool open_favorite = false;
    bool open_event = false;
    bool open_map = false;
    QList<tagFavoriteTab> tabs;
};

struct tagFavoriteStruct;
using TySpFavoriteInfo = QSharedPointer<tagFavoriteStruct>;

// One favourite: a saved screen arrangement. Only its identity, name, order and XML text are
// stored as columns; everything else lives inside the XML and is read by the favourites codec.
struct tagFavoriteStruct
{
    // The tile layout of a layout favourite and of each step of a layout sequence.
    struct ViewLayout
    {
        QString name;
        quint64 view_count = 0;
        QMap<qint32, QRectF> views; // view number -> rectangle in grid cells
        qint32 row_count = 0;
        qint32 col_count = 0;
        qint32 view_layout = 0;
        QList<tagFavoriteVideo> videos;
        qint32 dwell_time = 0; // seconds a sequence step stays on screen
    };

    tagFavoriteStruct() = default;
    ~tagFavoriteStruct() = default;

    QString unique_key; // persistent identity of the stored row
    QString favorite_key; // run-time identity given by the configuration hub; not stored
    qint64 favorite_index = 0; // row index
    QString favorite_name;
    QString favorite_xml;
    bool is_default = false; // applied at log-in
    QString login_id; // who saved it
    QString login_password; // plain in memory, enciphered in the XML
    QString type; // "All", "", "Live_Layout", "Live_Layout_Seq", "Live_Layout_Seq_Child", "Live_Channel_Seq"
    QList<tagFavoritePanel> panels;
    qint32 sequence = 0; // display order
    ViewLayout layout;
    QMap<qint32, TySpFavoriteInfo> steps; // layout sequence steps by step number
};

Q_DECLARE_METATYPE(TySpFavoriteInfo)

// Registers the shared form under its name, so that it crosses queued connections.
void RegisterFavoriteRecordType();
