#pragma once

#include <QtGlobal>

// The rights of users and groups. An authority of 8191 (all thirteen bits) grants every right,
// also bits no table row names (1024 maps, 2048 event displays, 4096 decoder displays); any other
// set grants the rights whose bits it holds.
constexpr quint64 kAuthorityAll = 8191;

// Whether the set grants any of the bits.
constexpr bool HasAuthority(quint64 authority, quint64 bits)
{
    return authority == kAuthorityAll || (authority & bits) != 0;
}

// One named right of the editor's list. The texts are translation sources of the authority
// list's model (context "QAuthListModel").
struct tagAuthorityStruct
{
    quint64 bit;
    char name[64];
    char description[64];
};

constexpr int kAuthorityTableSize = 10;
extern const tagAuthorityStruct AuthorityTable[kAuthorityTableSize];

// The row of the bit, or null when no row names it.
const tagAuthorityStruct *FindAuthority(quint64 bit);

// The authority a group takes when its permission level is chosen: 0 (administrator) every right,
// 1 (user) live, PTZ, audio, emergency recording, snapshot and maps, any other level none.
quint64 LevelDefaultAuthority(int permissionLevel);
