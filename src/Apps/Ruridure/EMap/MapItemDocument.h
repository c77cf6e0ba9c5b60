#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QtGlobal>

// The XML document a map item keeps in `_ext_info`: how the item looks on its map and how it reacts
// to events. Readers and writers find elements by slash paths; a stored document that lacks an
// element of its default gets that element (with the default's attributes) before anything reads or
// writes it, so no attribute lands on the element above a missing one.

// The deepest element of a slash-separated path: the first part among all elements of the document,
// every later part among the descendants of the element found so far, the first match in document
// order at each level. A level without a match leaves the element found so far; a null element when
// even the first part has no match.
QDomElement GetDomElementByPath(const QDomDocument &document, const QString &path);

namespace MapItemDocument {

// Root tags of the two stored kinds.
inline QString CameraRoot()
{
    return QStringLiteral("cam");
}
inline QString LinkMapRoot()
{
    return QStringLiteral("linkmap");
}

// The one-line default documents new items start from.
QString DefaultCameraDocument();
QString DefaultLinkMapDocument();

// Numbers in the shortest decimal form with up to 16 significant digits ("16.8", "80").
QString Number(double value);
// A colour as the unsigned decimal of its 32-bit ARGB value.
QString Colour(quint32 rgba);
// Reads a number; empty or malformed text reads as 0.
double ReadNumber(const QDomElement &element, const QString &attribute);
// Reads a colour attribute: the number truncated to an integer, its low 32 bits as ARGB.
quint32 ReadColour(const QDomElement &element, const QString &attribute);
// The node value of the element's first child; empty without one.
QString ReadText(const QDomElement &element);
// Replaces the element's first child by a text node holding `text`.
void ReplaceText(QDomElement element, const QString &text);

// Parses `text`. A document that parses and has `root` as its root element is completed from the
// default of that root; any other text gives an empty document (every value then reads as 0).
QDomDocument Parse(const QString &text, const QString &root);

// The document as stored: one line per element, indent 1, declaration kept.
QString Serialise(const QDomDocument &document);

} // namespace MapItemDocument
