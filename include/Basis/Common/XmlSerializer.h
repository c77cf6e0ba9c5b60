#pragma once

#include "Basis/Common/ISerializable.h"
#include "Basis/Common/SerializationInfo.h"

#include <QByteArray>
#include <QDomNode>
#include <QIODevice>
#include <QString>

// Writes an ISerializable record as indented XML text and reads it back. The text format is
// the contract between the program and its plug-ins: the declaration
// <?xml version="1.0" encoding="utf-8"?>, one TAB of indent per level, CR LF after every line,
// a node's children before its own pairs, values escaped by CXML::ConvertSymbol. A node with
// no child writes only its pairs, never an element of its own.
//
// All operations are class-level and keep no state; a record and its tree belong to the
// calling thread for the time of the call.
class CXmlSerializer
{
public:
    virtual ~CXmlSerializer() = default;

    static QString ToXml(ISerializable *object);
    // Appends the node, its subtree and every later sibling of it.
    static void RecursiveMakeXml(CSerializationInfo *node, QString &out);
    static QByteArray ToXmlUTF8(ISerializable *object);
    // Writes ToXml's text as UTF-8 (no byte-order mark) and returns it. The file is replaced
    // atomically, so a failed write leaves the old file whole; on any failure nothing is
    // replaced and the result is an empty text (a written text is never empty).
    static QString ToXmlFile(QString path, ISerializable *object);

    // False, with the object untouched, when the text does not parse; true once the object's
    // Deserialize ran (which leaves the object unchanged when the text names another record).
    static bool FromXml(QString text, ISerializable *object);
    // Fills `node` from element `element`, its children and its later siblings; attributes,
    // comments and processing instructions are passed over.
    static void RecursiveMakeInfo(QDomNode element, CSerializationInfo *node);
    // Reads the file as UTF-8 text; false when it is missing, cannot be opened, is empty or
    // does not parse. A missing file is never created and the file is never truncated.
    static bool FromXmlFile(QString path, ISerializable *object);
    static bool FromXmlFile(QString path, ISerializable *object, QIODevice::OpenMode mode);
};
