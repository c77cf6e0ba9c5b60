#include "Basis/Common/XmlSerializer.h"
#include "BasisLog.h"

#include "Basis/Common/XML.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString CXmlSerializer::ToXml(ISerializable *object)
{
    if (!object)
        return QString();
    CSerializationInfo root;
    object->Serialize(&root);
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
    RecursiveMakeXml(&root, out);
    return out;
}

void CXmlSerializer::RecursiveMakeXml(CSerializationInfo *node, QString &out)
{
    // Siblings in a loop, children by recursion: a long list costs no stack, and the depth of
    // a tree is bounded by the record that built it or by the reader's nesting limit.
    for (; node; node = node->m_pNext) {
        const QString indent(node->GetDepth(), QLatin1Char('\t'));
        if (node->m_pChild) {
            out += indent;
            out += QLatin1Char('<');
            out += node->m_name;
            out += QLatin1String(">\r\n");
            RecursiveMakeXml(node->m_pChild, out);
            node->MakeKeyValueXml(out, indent);
            out += indent;
            out += QLatin1String("</");
            out += node->m_name;
            out += QLatin1String(">\r\n");
        } else {
            node->MakeKeyValueXml(out, indent);
        }
    }
}

QByteArray CXmlSerializer::ToXmlUTF8(ISerializable *object)
{
    return ToXml(object).toUtf8();
}

QString CXmlSerializer::ToXmlFile(QString path, ISerializable *object)
{
    const QString text = ToXml(object);
    if (text.isEmpty()) {
        qCDebug(lcXml) << "CXmlSerializer: nothing to write to" << path;
        return QString();
    }
    // Written beside the target and renamed over it on commit: an interrupted or failed write
    // keeps the previous file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcXml) << "CXmlSerializer: cannot open" << path << ":" << file.errorString();
        return QString();
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        qCDebug(lcXml) << "CXmlSerializer: cannot write" << path << ":" << file.errorString();
        file.cancelWriting();
        file.commit();
        return QString();
    }
    if (!file.commit()) {
        qCDebug(lcXml) << "CXmlSerializer: cannot replace" << path << ":" << file.errorString();
        return QString();
    }
    return text;
}

bool CXmlSerializer::FromXml(QString text, ISerializable *object)
{
    if (!object)
        return false;
    CXML xml;
    if (!xml.LoadXMLFromString(text)) {
        qCDebug(lcXml).noquote() << "CXmlSerializer: not read:" << xml.GetLastError();
        return false;
    }
    try {
        CSerializationInfo root;
        RecursiveMakeInfo(xml.m_root, &root);
        object->Deserialize(&root);
    } catch (...) {
        qCDebug(lcXml) << "CXmlSerializer: reading the record failed; it may be partly filled";
        return false;
    }
    return true;
}

namespace {

// Comments and processing instructions are not part of a record: the writer never makes them,
// and in a hand-edited file they would otherwise become keys ("#comment") that cannot be
// written back, or hide the text that follows them. CDATA counts as text.
bool isContent(const QDomNode &node)
{
    return node.isElement() || node.isText();
}

QDomNode contentFrom(QDomNode node)
{
    while (!node.isNull() && !isContent(node))
        node = node.nextSibling();
    return node;
}

} // namespace

void CXmlSerializer::RecursiveMakeInfo(QDomNode element, CSerializationInfo *node)
{
    if (!node)
        return;
    // Siblings in a loop, children by recursion (depth bounded by CXML::MaxDepth).
    element = contentFrom(element);
    while (!element.isNull()) {
        if (element.isText()) {
            node->SetValue(element.parentNode().nodeName(), element.nodeValue());
            return;
        }
        const QDomNode first = contentFrom(element.firstChild());
        if (first.isNull()) {
            node->SetValue(element.nodeName(), QString());
        } else if (first.isText()) {
            node->SetValue(element.nodeName(), first.nodeValue());
        } else {
            node->m_name = element.nodeName();
            RecursiveMakeInfo(first, node->GetChild());
        }

        const QDomNode sibling = contentFrom(element.nextSibling());
        if (sibling.isNull())
            return;
        const QDomNode siblingFirst = contentFrom(sibling.firstChild());
        if (!siblingFirst.isNull() && !siblingFirst.isText())
            node = node->GetNext();
        element = sibling;
    }
}

bool CXmlSerializer::FromXmlFile(QString path, ISerializable *object)
{
    // Reading needs no write access, and must never create the file it looks for.
    return FromXmlFile(path, object, QIODevice::ReadOnly);
}

bool CXmlSerializer::FromXmlFile(QString path, ISerializable *object, QIODevice::OpenMode mode)
{
    if (!object)
        return false;
    // A writable mode would create a missing file, and truncation would destroy the very text
    // being read; a reader does neither.
    if (!QFileInfo::exists(path)) {
        qCDebug(lcXml) << "CXmlSerializer: no file" << path;
        return false;
    }
    QFile file(path);
    if (!file.open((mode & ~(QIODevice::Truncate | QIODevice::Append)) | QIODevice::Text)) {
        qCDebug(lcXml) << "CXmlSerializer: cannot open" << path << ":" << file.errorString();
        return false;
    }
    QByteArray bytes;
    while (!file.atEnd() && bytes.size() <= CXML::MaxSize) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > CXML::MaxSize) {
        qCDebug(lcXml) << "CXmlSerializer:" << path << "is longer than" << CXML::MaxSize << "bytes";
        return false;
    }
    const QString text = QString::fromUtf8(bytes);
    if (text.isEmpty()) {
        qCDebug(lcXml) << "CXmlSerializer: empty file" << path;
        return false;
    }
    if (!FromXml(text, object)) {
        qCDebug(lcXml) << "CXmlSerializer: in file" << path;
        return false;
    }
    return true;
}
