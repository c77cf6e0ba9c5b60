#pragma once

// The records of the parking-gate database: a gate, a passage kind, a passage (a plate hit) and a
// passage search. Plain values, copied by value; the first three travel in QVariant values (table
// rows, choice lists) and in signals under the meta-type names "VortaEqInfo", "VortaEnExType" and
// "VortaExEnInfo".
#include <QDateTime>
#include <QMetaType>
#include <QString>

// One gate (equipment) of the parking-gate system; EqNo is its key.
struct _VortaEqInfo
{
    QString EqNo;
    QString strNvrKey; // MAC address of the linked recorder; empty when none is linked
    QString strNvrName; // address of the linked recorder
    QString Name;
    int EqLocTypeID = -1; // 1 or 2 when read from the gate database; -1 from the settings file
    int SEqTypeID = -1;
    int Used = 0;
};

// One kind of passage (entry, exit and the like).
struct _VortaEnExType
{
    QString Name;
    int ID = -1;
};

// One recognised car passage: the gate is a copy of the cached gate, so it carries the link.
struct _VortaExEnInfo
{
    QString CarNo;
    QDateTime EnExDT;
    _VortaEnExType EnExType;
    _VortaEqInfo EqInfo;
};

// One passage search; the conditions set in nFlags are joined with AND.
struct _VortaReqQuery
{
    enum Condition : quint32 {
        ByTime = 1, // EnExDT from dtFrom to dtTo, both inclusive
        ByCarNo = 2, // CarNo contains strCarNo
        ByGate = 4, // EqNo equals EqInfo.EqNo
        ByKind = 8, // EnExTypeID equals EnExType.ID
    };
    quint32 nFlags = 0;
    QDateTime dtFrom;
    QDateTime dtTo;
    QString strCarNo;
    _VortaEnExType EnExType;
    _VortaEqInfo EqInfo;
};

typedef _VortaEqInfo VortaEqInfo;
typedef _VortaEnExType VortaEnExType;
typedef _VortaExEnInfo VortaExEnInfo;

Q_DECLARE_METATYPE(_VortaEqInfo)
Q_DECLARE_METATYPE(_VortaEnExType)
Q_DECLARE_METATYPE(_VortaExEnInfo)
