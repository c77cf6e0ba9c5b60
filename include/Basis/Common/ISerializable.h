#pragma once

#include "Basis/Common/SerializationInfo.h"

// A record that is written to and read from XML text. The slot order (destructor, Serialize,
// Deserialize) is part of the plug-in interface: the program and each plug-in compile this
// same class.
//
// The record convention: Serialize names the node it is given after the record, writes its
// scalar values into node->GetChild() and each list into a further GetNext() sibling of that
// child, named after the list, whose child chain holds one node per element. Deserialize
// returns unchanged when the node's name is not its record name, reads its values from the
// first child with the typed getters, and walks that child's siblings for its lists by name,
// passing over unknown names. Scalars come before lists: a leaf element after an element with
// children is read into that element's node.
class ISerializable
{
public:
    virtual ~ISerializable() = default;
    virtual void Serialize(CSerializationInfo *info) = 0;
    virtual void Deserialize(CSerializationInfo *info) = 0;
};
