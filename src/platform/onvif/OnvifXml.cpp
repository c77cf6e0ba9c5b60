/*
 * Turns the bytes of a SOAP reply into a tree of elements and answers lookups on it by local name.
 * Parse runs a streaming reader once, keeps the chain of open elements on a stack and returns the
 * root, which owns everything below it. The lookups hand out raw pointers into that tree, so these
 * hold only while the root lives. resolvePrefix climbs through the parent pointers that Parse
 * sets, and write goes down the tree to produce XML again.
 */
#include "OnvifXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace OnvifXml {

const Element *Element::child(const QString &localName) const
{
    for (const auto &c : children) {
        if (c->name == localName)
            return c.get();
    }
    return nullptr;
}

std::vector<const Element *> Element::childrenNamed(const QString &localName) const
{
    std::vector<const Element *> found;
    for (const auto &c : children) {
        if (c->name == localName)
            found.push_back(c.get());
    }
    return found;
}

QString Element::childText(const QString &localName) const
{
    const Element *c = child(localName);
    return c ? c->text.trimmed() : QString();
}

const Element *Element::path(const QString &localPath) const
{
    // An empty path returns this element itself. A step takes the first child of its name and
    // never tries a later sibling: with two Resolution children, "Resolution/Width" looks in the
    // first only.
    const Element *at = this;
    const QStringList steps = localPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        at = at->child(step);
        if (!at)
            return nullptr;
    }
    return at;
}

QString Element::attribute(const QString &localName) const
{
    for (const Attribute &a : attributes) {
        if (a.name == localName)
            return a.value;
    }
    return QString();
}

QString Element::resolvePrefix(const QString &prefix) const
{
    // The innermost declaration of a prefix hides those further out, so the search starts here and
    // climbs. An undeclared prefix gives an empty string.
    for (const Element *at = this; at; at = at->parent) {
        for (const NamespaceDecl &decl : at->namespaces) {
            if (decl.prefix == prefix)
                return decl.uri;
        }
    }
    return QString();
}

void Element::write(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(ns, name);
    for (const Attribute &a : attributes) {
        if (a.ns.isEmpty())
            writer.writeAttribute(a.name, a.value);
        else
            writer.writeAttribute(a.ns, a.name, a.value);
    }
    // The tree keeps one text per element, not where its pieces stood, so text found around a
    // child is written joined, ahead of the children.
    if (!text.isEmpty())
        writer.writeCharacters(text);
    for (const auto &c : children)
        c->write(writer);
    writer.writeEndElement();
}

std::unique_ptr<Element> Parse(const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::unique_ptr<Element>();
    };
    if (bytes.size() > kMaxReplyBytes)
        return fail(QStringLiteral("reply of %1 bytes is above the limit of %2").arg(bytes.size()).arg(kMaxReplyBytes));

    QXmlStreamReader reader(bytes);
    std::unique_ptr<Element> root;
    std::vector<Element *> stack;
    int elements = 0;
    auto where = [&reader]() {
        return QStringLiteral("line %1, column %2: ").arg(reader.lineNumber()).arg(reader.columnNumber());
    };

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return fail(where() + QStringLiteral("document type declarations are not allowed in SOAP"));
        case QXmlStreamReader::EntityReference:
            return fail(where() + QStringLiteral("undeclared entity"));
        case QXmlStreamReader::StartElement: {
            if (++elements > kMaxElements)
                return fail(where() + QStringLiteral("more than %1 elements").arg(kMaxElements));
            // The stack holds the open ancestors, so with 64 open the next level is refused before
            // it is built. This also bounds the recursion of write and of the tree's destruction.
            if (int(stack.size()) >= kMaxDepth)
                return fail(where() + QStringLiteral("nesting deeper than %1").arg(kMaxDepth));
            if (!stack.empty() || !root) {
                auto element = std::make_unique<Element>();
                element->ns = reader.namespaceUri().toString();
                element->name = reader.name().toString();
                for (const QXmlStreamAttribute &a : reader.attributes())
                    element->attributes.append(
                        {a.namespaceUri().toString(), a.name().toString(), a.value().toString()});
                for (const QXmlStreamNamespaceDeclaration &n : reader.namespaceDeclarations())
                    element->namespaces.append({n.prefix().toString(), n.namespaceUri().toString()});
                // The raw pointer stays good after the moves below: the element sits on the heap
                // and only its owner changes.
                Element *raw = element.get();
                if (stack.empty()) {
                    root = std::move(element);
                } else {
                    raw->parent = stack.back();
                    stack.back()->children.push_back(std::move(element));
                }
                stack.push_back(raw);
            } else {
                return fail(where() + QStringLiteral("content after the document element"));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!stack.empty())
                stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // One element's text can arrive in several tokens, for instance around a child, hence
            // the append.
            if (!stack.empty())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // atEnd is also true after an error, so malformed or cut-off input leaves the loop early; the
    // partial tree is freed on return.
    if (reader.hasError())
        return fail(where() + reader.errorString());
    if (!root)
        return fail(QStringLiteral("no document element"));
    return root;
}

} // namespace OnvifXml
