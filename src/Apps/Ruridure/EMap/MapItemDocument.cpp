#include "EMap/MapItemDocument.h"

#include <QDomNodeList>

QDomElement GetDomElementByPath(const QDomDocument &document, const QString &path)
{
    QDomElement current;
    bool first = true;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QDomNodeList found = first ? document.elementsByTagName(part) : current.elementsByTagName(part);
        if (first && found.isEmpty())
            return QDomElement();
        first = false;
        if (!found.isEmpty())
            current = found.at(0).toElement();
    }
    return current;
}

namespace MapItemDocument {

namespace {

const char kCommonParts[] = "<pos x=\"0\" y=\"0\" width=\"24\" height=\"24\"></pos>"
                            "<image></image>"
                            "<bg type=\"rect\" border_rgba=\"4279281706\">"
                            "<rect width=\"36\" height=\"36\" rgba=\"4280436449\"></rect>"
                            "<circle radius=\"0\" rgba=\"0\"></circle>"
                            "</bg>";
const char kText[] = "<text bg_rgba=\"4278190080\" rgba=\"4284940334\"></text>";

// The direct child of `parent` with that tag, as the path look-up would find it first.
QDomElement FirstChildNamed(const QDomElement &parent, const QString &tag)
{
    const QDomNodeList found = parent.elementsByTagName(tag);
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

// Adds every element of `model` that `target` lacks, with the model's attributes (and children).
void Complete(QDomDocument &document, QDomElement target, const QDomElement &model)
{
    for (QDomElement child = model.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QDomElement existing = FirstChildNamed(target, child.tagName());
        if (existing.isNull())
            target.appendChild(document.importNode(child, true));
        else
            Complete(document, existing, child);
    }
}

} // namespace

QString DefaultCameraDocument()
{
    return QStringLiteral("<?xml version=\"1.0\"?><cam>") + QLatin1String(kCommonParts)
        + QStringLiteral("<device direction=\"0\" radius=\"80\" angle=\"45\" range_rgba=\"857884385\" "
                         "pie_rgba=\"1713522401\"></device>")
        + QLatin1String(kText) + QStringLiteral("<event use_alert=\"1\" alert_sec=\"10\"></event></cam>");
}

QString DefaultLinkMapDocument()
{
    return QStringLiteral("<?xml version=\"1.0\"?><linkmap>") + QLatin1String(kCommonParts) + QLatin1String(kText)
        + QStringLiteral("<linkmap></linkmap></linkmap>");
}

QString Number(double value)
{
    return QString::number(value, 'g', 16);
}

QString Colour(quint32 rgba)
{
    return QString::number(static_cast<quint32>(rgba));
}

double ReadNumber(const QDomElement &element, const QString &attribute)
{
    bool ok = false;
    const double value = element.attribute(attribute).toDouble(&ok);
    return ok ? value : 0.0;
}

quint32 ReadColour(const QDomElement &element, const QString &attribute)
{
    const double value = ReadNumber(element, attribute);
    // Out-of-range text would make the cast undefined; such a value is no colour.
    if (!(value >= -9.2e18 && value <= 9.2e18))
        return 0;
    return static_cast<quint32>(static_cast<quint64>(static_cast<qint64>(value)) & 0xFFFFFFFFu);
}

QString ReadText(const QDomElement &element)
{
    return element.firstChild().nodeValue();
}

void ReplaceText(QDomElement element, const QString &text)
{
    if (element.isNull())
        return;
    const QDomNode old = element.firstChild();
    if (!old.isNull())
        element.removeChild(old);
    element.insertBefore(element.ownerDocument().createTextNode(text), element.firstChild());
}

QDomDocument Parse(const QString &text, const QString &root)
{
    QDomDocument document;
    if (!document.setContent(text) || document.documentElement().tagName() != root)
        return QDomDocument();
    QDomDocument model;
    model.setContent(root == LinkMapRoot() ? DefaultLinkMapDocument() : DefaultCameraDocument());
    Complete(document, document.documentElement(), model.documentElement());
    return document;
}

QString Serialise(const QDomDocument &document)
{
    return document.toString(1);
}

} // namespace MapItemDocument
