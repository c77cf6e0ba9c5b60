/*
 * Keeps the fixed table of named rights, finds the row of a single bit, and gives the set of bits
 * a permission level starts with. The level sets are written out separately from the table, so a
 * change to one does not reach the other.
 */
#include "Policy/Authority.h"

#include <QtGlobal>

// QT_TRANSLATE_NOOP only marks the texts for extraction: the rows hold the source strings, and
// whoever shows them must translate them in the same context.
const tagAuthorityStruct AuthorityTable[kAuthorityTableSize] = {
    {1, QT_TRANSLATE_NOOP("QAuthListModel", "Live"),
     QT_TRANSLATE_NOOP("QAuthListModel", "Real-time video surveillance")},
    {2, QT_TRANSLATE_NOOP("QAuthListModel", "PTZ"), QT_TRANSLATE_NOOP("QAuthListModel", "PTZ control function")},
    {4, QT_TRANSLATE_NOOP("QAuthListModel", "Audio"), QT_TRANSLATE_NOOP("QAuthListModel", "Audio In / Out Control")},
    {8, QT_TRANSLATE_NOOP("QAuthListModel", "Emergency Recording"),
     QT_TRANSLATE_NOOP("QAuthListModel", "Using Emergency Recording")},
    {16, QT_TRANSLATE_NOOP("QAuthListModel", "Snap Shot"),
     QT_TRANSLATE_NOOP("QAuthListModel", "Using the snapshot feature")},
    {32, QT_TRANSLATE_NOOP("QAuthListModel", "Playback"),
     QT_TRANSLATE_NOOP("QAuthListModel", "Using the playback functions")},
    {64, QT_TRANSLATE_NOOP("QAuthListModel", "Backup"),
     QT_TRANSLATE_NOOP("QAuthListModel", "Using video backup feature")},
    {128, QT_TRANSLATE_NOOP("QAuthListModel", "Status"), QT_TRANSLATE_NOOP("QAuthListModel", "Using status view")},
    {256, QT_TRANSLATE_NOOP("QAuthListModel", "Log"), QT_TRANSLATE_NOOP("QAuthListModel", "Using log view")},
    {512, QT_TRANSLATE_NOOP("QAuthListModel", "Log Backup"), QT_TRANSLATE_NOOP("QAuthListModel", "Using log backup")},
};

const tagAuthorityStruct *FindAuthority(quint64 bit)
{
    for (const tagAuthorityStruct &entry : AuthorityTable) {
        // The whole value must match, so a combined set finds nothing: 4 gives the Audio row, 3
        // gives null although 1 and 2 both have rows.
        if (entry.bit == bit)
            return &entry;
    }
    return nullptr;
}

quint64 LevelDefaultAuthority(int permissionLevel)
{
    switch (permissionLevel) {
    case 0:
        return kAuthorityAll;
    case 1:
        // The sum is 1055; bit 32 is not in it, so HasAuthority(1055, 32) is false.
        return 1 | 2 | 4 | 8 | 16 | 1024;
    default:
        return 0;
    }
}
