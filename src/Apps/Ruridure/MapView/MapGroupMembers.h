#pragma once

#include <QHash>
#include <QString>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <functional>

class MapGraphicsGroupItem;

// One clustered item: which badge stands for it.
struct _st_map_group_member
{
    QString recordKey;
    QString itemKey;
    QString clusterKey;
    MapGraphicsGroupItem *cluster = nullptr; // owned by the scene, deleted by the view
};

struct QStringHasher
{
    std::size_t operator()(const QString &text) const { return qHash(text); }
};

// The clustering pass's membership table: hashed by record key (unique), by item key and by
// cluster key, so that every look-up of the pass costs one hash probe.
class MapGroupMembers
{
public:
    struct ByRecord
    {
    };
    struct ByItem
    {
    };
    struct ByCluster
    {
    };

    void insert(const _st_map_group_member &member) { m_table.insert(member); }
    void clear() { m_table.clear(); }
    bool empty() const { return m_table.empty(); }
    std::size_t size() const { return m_table.size(); }

    // The badge of an item key; null when the item is in no cluster.
    MapGraphicsGroupItem *getMapGroupItem(const QString &itemKey) const
    {
        const auto &index = m_table.get<ByItem>();
        const auto it = index.find(itemKey);
        return it == index.end() ? nullptr : it->cluster;
    }
    // The badge with that key; null when none.
    MapGraphicsGroupItem *getMapGroupItemByGroupKey(const QString &clusterKey) const
    {
        const auto &index = m_table.get<ByCluster>();
        const auto it = index.find(clusterKey);
        return it == index.end() ? nullptr : it->cluster;
    }
    template<class Fn>
    void forEach(Fn fn) const
    {
        for (const _st_map_group_member &member : m_table)
            fn(member);
    }

private:
    using Table = boost::multi_index_container<
        _st_map_group_member,
        boost::multi_index::indexed_by<
            boost::multi_index::hashed_unique<
                boost::multi_index::tag<ByRecord>,
                boost::multi_index::member<_st_map_group_member, QString, &_st_map_group_member::recordKey>,
                QStringHasher>,
            boost::multi_index::hashed_non_unique<
                boost::multi_index::tag<ByItem>,
                boost::multi_index::member<_st_map_group_member, QString, &_st_map_group_member::itemKey>,
                QStringHasher>,
            boost::multi_index::hashed_non_unique<
                boost::multi_index::tag<ByCluster>,
                boost::multi_index::member<_st_map_group_member, QString, &_st_map_group_member::clusterKey>,
                QStringHasher>>>;
    Table m_table;
};
