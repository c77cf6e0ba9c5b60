// tbl_bookmarks: bookmarks set on recorded video of a device channel.
#include "BookmarkStruct.h"
#include "ConfigDatabase.h"
#include "ConfigTableSupport.h"
#include "Database/DatabaseLog.h"

#include <QDebug>

#include <limits>

namespace Database {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_bookmarks ( bookmark_name, device_index, parent_device_index, device_channel, datetime, "
    "detail, unique_key ) VALUES ( :bookmark_name, :device_index, :parent_device_index, :device_channel, "
    ":datetime, :detail, :unique_key );");
const QString kSelectByDevice = QStringLiteral("SELECT * FROM tbl_bookmarks WHERE device_index = :device_index;");
const QString kSelectAll = QStringLiteral("SELECT * FROM tbl_bookmarks WHERE 1 = 1;");
// The search text is matched literally: it is bound, and its LIKE wildcards are escaped.
const QString kSelectByTimeAndName = QStringLiteral(
    "SELECT * FROM tbl_bookmarks WHERE device_index = :device_index AND datetime >= :start AND datetime <= :end "
    "AND bookmark_name LIKE :bookmark_name ESCAPE '\\' ORDER BY datetime ASC;");
const QString kDelete = QStringLiteral("DELETE FROM tbl_bookmarks WHERE bookmark_index = :bookmark_index;");

// The LIKE pattern that finds names containing the text as it is typed.
QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Times are bound as SQLite's signed 64-bit integers (an unsigned value would be bound as text);
// a bound beyond that range means "no bound" and is clamped.
QVariant storedTime(unsigned long long seconds)
{
    return QVariant(qlonglong(qMin<unsigned long long>(seconds, std::numeric_limits<qint64>::max())));
}

} // namespace

bool QConfigDatabase::insertTblBookmarks(tagBookmarkStruct *bookmark)
{
    CTransactionScope transaction(m_binding);
    if (!bookmark || !transaction.isActive())
        return false;
    bookmark->unique_key = TableSupport::NewUniqueKey();
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsert,
        [bookmark](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":bookmark_name"), bookmark->bookmark_name);
            query.bindValue(QStringLiteral(":device_index"), bookmark->device_index);
            query.bindValue(QStringLiteral(":parent_device_index"), bookmark->parent_device_index);
            query.bindValue(QStringLiteral(":device_channel"), bookmark->device_channel);
            query.bindValue(QStringLiteral(":datetime"), storedTime(bookmark->datetime));
            query.bindValue(QStringLiteral(":detail"), bookmark->detail);
            query.bindValue(QStringLiteral(":unique_key"), bookmark->unique_key);
        },
        &rowId);
    if (!ok)
        return false;
    bookmark->bookmark_index = qint32(rowId);
    return transaction.commit();
}

bool QConfigDatabase::readBookmarks(const QString &sql, const CLedgerixBinding::Binder &bind,
                                    QList<tagBookmarkStruct> &bookmarks)
{
    bookmarks.clear();
    QList<tagBookmarkStruct> rows;
    const bool ok = m_binding.read(sql, bind, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        tagBookmarkStruct bookmark;
        bookmark.unique_key = value("unique_key").toString();
        bookmark.bookmark_index = value("bookmark_index").toInt();
        bookmark.device_index = value("device_index").toInt();
        bookmark.parent_device_index = value("parent_device_index").toInt();
        bookmark.device_channel = value("device_channel").toInt();
        bookmark.bookmark_name = value("bookmark_name").toString();
        bookmark.datetime = value("datetime").toULongLong();
        bookmark.detail = value("detail").toString();
        rows << bookmark;
    });
    if (ok)
        bookmarks = rows;
    return ok;
}

bool QConfigDatabase::selectTblBookmarks(QList<tagBookmarkStruct> &bookmarks, int deviceIndex)
{
    return readBookmarks(
        kSelectByDevice,
        [deviceIndex](QSqlQuery &query) { query.bindValue(QStringLiteral(":device_index"), deviceIndex); }, bookmarks);
}

bool QConfigDatabase::selectTblBookmarks(QList<tagBookmarkStruct> &bookmarks)
{
    return readBookmarks(kSelectAll, nullptr, bookmarks);
}

bool QConfigDatabase::selectTblBookmarksWithTimeAndName(QList<tagBookmarkStruct> &bookmarks, int deviceIndex,
                                                        unsigned long long start, unsigned long long end, QString name)
{
    const QString pattern = containsPattern(name);
    qCDebug(lcConfigTables).noquote() << kSelectByTimeAndName << "device_index =" << deviceIndex << "start =" << start
                                      << "end =" << end << "bookmark_name =" << pattern;
    return readBookmarks(
        kSelectByTimeAndName,
        [&](QSqlQuery &query) {
            query.bindValue(QStringLiteral(":device_index"), deviceIndex);
            query.bindValue(QStringLiteral(":start"), storedTime(start));
            query.bindValue(QStringLiteral(":end"), storedTime(end));
            query.bindValue(QStringLiteral(":bookmark_name"), pattern);
        },
        bookmarks);
}

bool QConfigDatabase::deleteTblBookmark(int bookmarkIndex)
{
    return m_binding.guardedWrite(kDelete, [bookmarkIndex](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":bookmark_index"), bookmarkIndex);
    });
}

} // namespace Database
