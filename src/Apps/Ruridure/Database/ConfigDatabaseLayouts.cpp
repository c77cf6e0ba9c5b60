// tbl_layouts and tbl_favorites: tile layouts, with the seventeen built-ins, and favourites.
#include "ConfigDatabase.h"
#include "ConfigTableSupport.h"
#include "Database/DatabaseLog.h"

#include "Device/FavoriteStruct.h"
#include "Device/CustomLayout.h"
#include "Device/LayoutStruct.h"

#include <QDebug>

namespace Database {

namespace {

const QString kInsertLayout
    = QStringLiteral("INSERT INTO tbl_layouts ( view_layout, layout_name, layout_xml, unique_key ) VALUES ( "
                     ":view_layout, :layout_name, :layout_xml, :unique_key );");
const QString kSelectLayouts = QStringLiteral("SELECT * FROM tbl_layouts WHERE 1 = 1;");
const QString kUpdateLayout
    = QStringLiteral("UPDATE tbl_layouts SET view_layout = :view_layout, layout_name = :layout_name, layout_xml = "
                     ":layout_xml WHERE layout_index = :layout_index;");
const QString kDeleteLayout = QStringLiteral("DELETE FROM tbl_layouts WHERE layout_index = :layout_index;");
const QString kCountLayout
    = QStringLiteral("SELECT COUNT(*) AS cnt FROM tbl_layouts WHERE view_layout = :view_layout;");

const QString kInsertFavorite = QStringLiteral(
    "INSERT INTO tbl_favorites ( favorite_name, favorite_xml, unique_key, sequence ) VALUES ( :favorite_name, "
    ":favorite_xml, :unique_key, ( SELECT COALESCE( COUNT(*), 0 ) FROM tbl_favorites ) + 1 );");
const QString kUpdateFavorite
    = QStringLiteral("UPDATE tbl_favorites SET favorite_name = :favorite_name, favorite_xml = :favorite_xml, "
                     "sequence = :sequence WHERE favorite_index = :favorite_index;");
const QString kDeleteFavorite = QStringLiteral("DELETE FROM tbl_favorites WHERE favorite_index = :favorite_index;");
const QString kSelectFavorites = QStringLiteral("SELECT * FROM tbl_favorites WHERE 1 = 1;");

// The built-in layouts are stored when fewer rows than there are built-ins carry their ids.
constexpr int kBuiltInLayoutCount = CLayoutItem::LastBuiltInLayoutId - CLayoutItem::FirstBuiltInLayoutId + 1;

} // namespace

bool QConfigDatabase::insertTblLayouts(QSharedPointer<tagLayoutStruct> layout)
{
    CTransactionScope transaction(m_binding);
    if (!layout || !transaction.isActive())
        return false;
    layout->unique_key = TableSupport::NewUniqueKey();
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsertLayout,
        [&layout](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":view_layout"), layout->view_layout);
            query.bindValue(QStringLiteral(":layout_name"), layout->layout_name);
            query.bindValue(QStringLiteral(":layout_xml"), layout->layout_xml);
            query.bindValue(QStringLiteral(":unique_key"), layout->unique_key);
        },
        &rowId);
    if (!ok)
        return false;
    layout->layout_index = qint32(rowId);
    return transaction.commit();
}

bool QConfigDatabase::selectTblLayouts(QList<QSharedPointer<tagLayoutStruct>> &layouts)
{
    layouts.clear();
    QList<TySpLayoutStruct> rows;
    const bool ok = m_binding.read(kSelectLayouts, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        TySpLayoutStruct layout(new tagLayoutStruct());
        layout->layout_index = value("layout_index").toInt();
        layout->view_layout = value("view_layout").toInt();
        layout->layout_name = value("layout_name").toString();
        layout->layout_xml = value("layout_xml").toString();
        layout->unique_key = value("unique_key").toString();
        rows << layout;
    });
    if (ok)
        layouts = rows;
    return ok;
}

bool QConfigDatabase::updateTblLayouts(QSharedPointer<tagLayoutStruct> layout)
{
    if (!layout)
        return false;
    return m_binding.guardedWrite(kUpdateLayout, [&layout](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":view_layout"), layout->view_layout);
        query.bindValue(QStringLiteral(":layout_name"), layout->layout_name);
        query.bindValue(QStringLiteral(":layout_xml"), layout->layout_xml);
        query.bindValue(QStringLiteral(":layout_index"), QVariant(qlonglong(layout->layout_index)));
    });
}

bool QConfigDatabase::deleteTblLayouts(int layoutIndex)
{
    return m_binding.guardedWrite(kDeleteLayout, [layoutIndex](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":layout_index"), layoutIndex);
    });
}

bool QConfigDatabase::selectTblLayout(int viewLayout)
{
    int count = 0;
    const bool ok = m_binding.read(
        kCountLayout, [viewLayout](QSqlQuery &query) { query.bindValue(QStringLiteral(":view_layout"), viewLayout); },
        [&](QSqlQuery &query) { count = m_binding.value(query, QStringLiteral("cnt")).toInt(); });
    return ok && count > 0;
}

bool QConfigDatabase::isExistDefaultLayout()
{
    QList<TySpLayoutStruct> layouts;
    if (!selectTblLayouts(layouts))
        return false;
    int builtIns = 0; // rows, not distinct ids
    for (const TySpLayoutStruct &layout : qAsConst(layouts)) {
        if (layout->view_layout >= CLayoutItem::FirstBuiltInLayoutId
            && layout->view_layout <= CLayoutItem::LastBuiltInLayoutId)
            ++builtIns;
    }
    return builtIns >= kBuiltInLayoutCount;
}

void QConfigDatabase::insertTblDefaultLayouts()
{
    CCustomLayout builtIns;
    builtIns.Initialize();
    for (int id = CLayoutItem::FirstBuiltInLayoutId; id <= CLayoutItem::LastBuiltInLayoutId; ++id) {
        if (selectTblLayout(id))
            continue;
        CLayoutItem item;
        if (!builtIns.GetLayout(id, item))
            continue;
        TySpLayoutStruct layout(new tagLayoutStruct());
        layout->view_layout = item.m_nViewLayout;
        layout->layout_name = item.m_strName;
        layout->layout_xml = item.Layout2Xml();
        if (!insertTblLayouts(layout))
            qCDebug(lcConfigTables, "ViewLayout = %d insert fail", id);
    }
}

bool QConfigDatabase::insertTblFavorites(QSharedPointer<tagFavoriteStruct> favorite)
{
    CTransactionScope transaction(m_binding);
    if (!favorite || !transaction.isActive())
        return false;
    favorite->unique_key = TableSupport::NewUniqueKey();
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsertFavorite,
        [&favorite](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":favorite_name"), favorite->favorite_name);
            query.bindValue(QStringLiteral(":favorite_xml"), favorite->favorite_xml);
            query.bindValue(QStringLiteral(":unique_key"), favorite->unique_key);
        },
        &rowId);
    if (!ok)
        return false;
    favorite->favorite_index = qint32(rowId);
    favorite->sequence = qint32(rowId);
    return transaction.commit();
}

bool QConfigDatabase::updateTblFavorites(QSharedPointer<tagFavoriteStruct> favorite)
{
    if (!favorite)
        return false;
    return m_binding.guardedWrite(kUpdateFavorite, [&favorite](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":favorite_name"), favorite->favorite_name);
        query.bindValue(QStringLiteral(":favorite_xml"), favorite->favorite_xml);
        query.bindValue(QStringLiteral(":sequence"), favorite->sequence);
        query.bindValue(QStringLiteral(":favorite_index"), QVariant(qlonglong(favorite->favorite_index)));
    });
}

bool QConfigDatabase::deleteTblFavorites(int favoriteIndex)
{
    return m_binding.guardedWrite(kDeleteFavorite, [favoriteIndex](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":favorite_index"), favoriteIndex);
    });
}

bool QConfigDatabase::selectTblFavorites(QList<QSharedPointer<tagFavoriteStruct>> &favorites)
{
    favorites.clear();
    QList<TySpFavoriteInfo> rows;
    const bool ok = m_binding.read(kSelectFavorites, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        TySpFavoriteInfo favorite(new tagFavoriteStruct());
        favorite->favorite_index = value("favorite_index").toLongLong();
        favorite->favorite_name = value("favorite_name").toString();
        favorite->favorite_xml = value("favorite_xml").toString();
        favorite->unique_key = value("unique_key").toString();
        favorite->sequence = value("sequence").toInt();
        rows << favorite;
    });
    if (ok)
        favorites = rows;
    return ok;
}

} // namespace Database
