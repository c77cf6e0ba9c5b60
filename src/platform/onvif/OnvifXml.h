#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QXmlStreamWriter;

namespace OnvifXml {

// Limits of one reply. A SOAP reply of a camera is a few kB; the cap leaves room for a
// recorder's long profile list and refuses anything that would only cost memory.
constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;
constexpr int kMaxDepth = 64;
constexpr int kMaxElements = 100000;

struct Attribute
{
    QString ns;
    QString name;
    QString value;
};

struct NamespaceDecl
{
    QString prefix;
    QString uri;
};

// One element of a parsed reply: its namespace and local name, attributes, the character data
// directly inside it and its child elements. Children hold no pointer to anything but their
// parent, which owns them.
struct Element
{
    QString ns;
    QString name;
    QVector<Attribute> attributes;
    QVector<NamespaceDecl> namespaces; // declared on this element
    QString text;
    std::vector<std::unique_ptr<Element>> children;
    const Element *parent = nullptr;

    // Lookups by local name only: devices disagree on the namespaces of inner elements (older
    // firmwares put schema types into the service namespace), and a local name is unambiguous
    // inside one answer.
    const Element *child(const QString &localName) const;
    std::vector<const Element *> childrenNamed(const QString &localName) const;
    // Trimmed text of the first child of that name; empty when there is none.
    QString childText(const QString &localName) const;
    // Follows a path of local names ("Resolution/Width"); null when a step is missing.
    const Element *path(const QString &localPath) const;
    QString attribute(const QString &localName) const;
    // The namespace URI a prefix stands for at this element (empty prefix: the default).
    QString resolvePrefix(const QString &prefix) const;
    // Writes this element and everything below it (used to echo reference parameters).
    void write(QXmlStreamWriter &writer) const;
};

// Reads `bytes` into a tree. Refuses input above kMaxReplyBytes, a document type declaration
// (SOAP forbids them, and they are the door to entity expansion), nesting deeper than kMaxDepth
// and more than kMaxElements elements. Null with `error` set ("line 3, column 7: ...") when
// the input is not a well-formed document within these limits.
std::unique_ptr<Element> Parse(const QByteArray &bytes, QString *error);

} // namespace OnvifXml
