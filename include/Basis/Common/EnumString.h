#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

// A process-wide, read-only table between the values of an enumeration and the names under which
// they are stored. Each enumeration supplies its names by specialising EnumString:
//
//     template <>
//     struct EnumString<MY_ENUM> : EnumStringBase<MY_ENUM> {
//         static void RegisterEnumerators()
//         {
//             RegisterEnumerator(MY_A, QStringLiteral("A"));
//             ...
//         }
//     };
//
// The table is filled exactly once, on its first use, and never changes afterwards, so lookups need
// no lock. Several names may carry one value; a value is only converted to a name when exactly one
// name carries it, since picking one of several would write a name the reader may not expect.

template<typename E>
struct EnumString;

template<typename E>
class EnumStringBase
{
public:
    using AssocMap = QMap<QString, E>;

    // The filled table, name to value. The first caller fills it; a concurrent first caller waits
    // for that fill (function-local statics are initialised once, under the compiler's guard).
    static const AssocMap &GetMap()
    {
        static const bool filled = Fill();
        Q_UNUSED(filled);
        return Storage();
    }

    // The only name that carries the value, or an empty text when none or several do.
    static const QString &From(E value)
    {
        const QString *found = nullptr;
        const AssocMap &map = GetMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.value() != value)
                continue;
            if (found)
                return EmptyName();
            found = &it.key();
        }
        return found ? *found : EmptyName();
    }

    // Exact, case-sensitive look-up of a name; false (and value untouched) when it is not registered.
    static bool To(const QString &name, E &value)
    {
        const AssocMap &map = GetMap();
        const auto it = map.constFind(name);
        if (it == map.cend())
            return false;
        value = it.value();
        return true;
    }

protected:
    // Only for RegisterEnumerators(), while the table is being filled. A name registered twice is a
    // fault in the table itself, so the process stops rather than keep an ambiguous table.
    static void RegisterEnumerator(E value, const QString &name)
    {
        AssocMap &map = Storage();
        if (map.contains(name))
            qFatal("EnumStringBase: bRegistered (name \"%s\" registered twice)", qPrintable(name));
        map.insert(name, value);
    }

private:
    static AssocMap &Storage()
    {
        static AssocMap map;
        return map;
    }

    static const QString &EmptyName()
    {
        static const QString empty;
        return empty;
    }

    static bool Fill()
    {
        EnumString<E>::RegisterEnumerators();
        if (Storage().isEmpty())
            qFatal("EnumStringBase: !assocMap.empty() (no names registered)");
        return true;
    }
};
