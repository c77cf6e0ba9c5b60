#include "Basis/Common/XML.h"
#include "BasisLog.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

Q_LOGGING_CATEGORY(lcXml, "ruridure.basis.xml", QtInfoMsg)

namespace {

// XML 1.0 (section 2.2) has no way to carry these, not even as character references.
bool isXmlChar(uint code)
{
    if (code < 0x20)
        return code == 0x09 || code == 0x0A || code == 0x0D;
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// Refuses nesting deeper than the limit before the DOM is built: the DOM and every recursive
// walk over it (including its own destructor) go one stack frame per level.
bool checkNesting(QXmlStreamReader &reader, QString *error)
{
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > CXML::MaxDepth) {
                *error = QStringLiteral("elements nested deeper than %1 at line %2, column %3")
                             .arg(CXML::MaxDepth)
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber());
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (reader.hasError()) {
        *error = QStringLiteral("%1 at line %2, column %3")
                     .arg(reader.errorString())
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber());
        return false;
    }
    return true;
}

} // namespace

CXML::CXML() = default;

CXML::~CXML() = default;

bool CXML::setContent(const QString *text, const QByteArray *bytes)
{
    const qint64 size = text ? text->size() : bytes->size();
    if (size == 0) {
        m_lastError = QStringLiteral("empty text");
        return false;
    }
    if (size > MaxSize) {
        m_lastError = QStringLiteral("text of %1 bytes is longer than %2").arg(size).arg(MaxSize);
        return false;
    }

    QString error;
    QXmlStreamReader reader;
    if (text)
        reader.addData(*text);
    else
        reader.addData(*bytes);
    if (!checkNesting(reader, &error)) {
        m_lastError = error;
        return false;
    }

    // Parsed into a fresh document so that a failure leaves the loaded one and its root alone.
    QDomDocument document;
    int line = 0;
    int column = 0;
    const bool parsed = text ? document.setContent(*text, false, &error, &line, &column)
                             : document.setContent(*bytes, false, &error, &line, &column);
    if (!parsed) {
        m_lastError = QStringLiteral("%1 at line %2, column %3").arg(error).arg(line).arg(column);
        return false;
    }
    m_document = document;
    m_root = m_document.firstChildElement();
    m_lastError.clear();
    return true;
}

bool CXML::LoadXML(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        qCDebug(lcXml).noquote() << "CXML:" << m_lastError;
        return false;
    }
    // Read in chunks: a device file or pipe has no size to check up front.
    QByteArray bytes;
    while (!file.atEnd() && bytes.size() <= MaxSize) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > MaxSize) {
        m_lastError = QStringLiteral("%1 is longer than %2 bytes").arg(path).arg(MaxSize);
        qCDebug(lcXml).noquote() << "CXML:" << m_lastError;
        return false;
    }
    if (!setContent(nullptr, &bytes)) {
        m_lastError = path + QStringLiteral(": ") + m_lastError;
        qCDebug(lcXml).noquote() << "CXML:" << m_lastError;
        return false;
    }
    return true;
}

bool CXML::LoadXMLFromString(const QString &text)
{
    // A byte-order mark that survived decoding is harmless; the DOM parser refuses it.
    if (text.startsWith(QChar(0xFEFF))) {
        const QString rest = text.mid(1);
        return setContent(&rest, nullptr);
    }
    return setContent(&text, nullptr);
}

bool CXML::LoadXMLFromString(const char *utf8Text)
{
    if (!utf8Text) {
        m_lastError = QStringLiteral("null text");
        return false;
    }
    return LoadXMLFromString(QString::fromUtf8(utf8Text));
}

bool CXML::LoadXMLFromString(const wchar_t *ucs4Text)
{
    if (!ucs4Text) {
        m_lastError = QStringLiteral("null text");
        return false;
    }
    return LoadXMLFromString(QString::fromWCharArray(ucs4Text));
}

void CXML::Clear()
{
    m_document.clear();
    m_root = m_document.firstChildElement();
}

QDomNodeList CXML::FindNodeList(QString tag)
{
    return m_document.elementsByTagName(tag);
}

QDomNode CXML::FindNode(QString tag)
{
    return m_document.elementsByTagName(tag).item(0);
}

QString CXML::GetXML()
{
    return m_document.toString(1);
}

QString CXML::GetLastError() const
{
    return m_lastError;
}

const QDomDocument &CXML::GetDocument() const
{
    return m_document;
}

QDomNode CXML::GetChildNode(QDomNode *parent, QString tag, QString filter)
{
    if (!parent || parent->isNull())
        return QDomNode();

    QString attributeName;
    QString attributeValue;
    if (!filter.isEmpty()) {
        const int equals = filter.indexOf(QLatin1Char('='));
        attributeName = equals < 0 ? filter : filter.left(equals);
        attributeValue = equals < 0 ? QString() : filter.mid(equals + 1);
    }

    for (QDomNode child = parent->firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement() || child.nodeName() != tag)
            continue;
        if (filter.isEmpty())
            return child;
        const QDomElement element = child.toElement();
        if (element.hasAttribute(attributeName) && element.attribute(attributeName) == attributeValue)
            return child;
    }
    return QDomNode();
}

QString CXML::GetChildNodeText(QDomNode *parent, QString tag, QString filter)
{
    const QDomNode child = GetChildNode(parent, tag, filter);
    const QDomNode first = child.firstChild();
    // Only text (or CDATA) counts: a leading comment is not the element's value.
    return first.isText() ? first.nodeValue() : QString();
}

QString CXML::GetText(QDomNode node)
{
    return node.isNull() ? QString() : node.nodeValue();
}

QString CXML::GetNodeName(QDomNode node)
{
    return node.isNull() ? QString() : node.nodeName();
}

QString CXML::GetAttributeValue(QDomNode *node, QString name, const QString &defaultValue)
{
    if (!node || !node->isElement())
        return defaultValue;
    const QDomElement element = node->toElement();
    return element.hasAttribute(name) ? element.attribute(name) : defaultValue;
}

std::string CXML::GetAttributeValueSTD(QDomNode *node, QString name)
{
    return GetAttributeValue(node, name).toUtf8().toStdString();
}

QString CXML::ConvertSymbol(QString text)
{
    // Most values need no change: hand back the shared text without a copy.
    const auto needsChange = [](QChar ch) {
        const ushort code = ch.unicode();
        return code == '&' || code == '"' || code == '<' || code == '>' || code < 0x20 || code >= 0xD800;
    };
    if (std::none_of(text.cbegin(), text.cend(), needsChange))
        return text;

    QString out;
    out.reserve(text.size() + text.size() / 8);
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        uint code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        switch (code) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '\r':
            out += QLatin1String("&#13;");
            break;
        default:
            if (isXmlChar(code))
                out += ch;
            break;
        }
    }
    return out;
}

bool CXML::GetBool(QString text)
{
    const QString lowered = text.toLower();
    return lowered == QLatin1String("true") || lowered == QLatin1String("on");
}

int CXML::GetInt(QString text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}
