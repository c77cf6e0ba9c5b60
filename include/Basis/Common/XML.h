#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QDomNodeList>
#include <QString>

#include <string>

// The one wrapper through which the system reads XML: a DOM document loaded from a file or a
// text, and its document element as the root where callers start their walk. The class-level
// helpers work on any node of any document and keep no state, so any thread may call them;
// an object belongs to one thread at a time.
//
// Loads refuse what would later exhaust the stack or memory (see MaxDepth, MaxSize): files
// and device texts are outside input.
class CXML
{
public:
    CXML();
    virtual ~CXML();

    CXML(const CXML &) = delete;
    CXML &operator=(const CXML &) = delete;

    // Elements nested deeper than this, or texts longer than MaxSize bytes (UTF-16 units for
    // QString input), are refused as a parse failure.
    static constexpr int MaxDepth = 256;
    static constexpr qint64 MaxSize = 64 * 1024 * 1024;

    // Opens the file read-only, takes its encoding from a byte-order mark or the declaration
    // (UTF-8 by default) and parses it. On failure the root stays as it was.
    bool LoadXML(QString path);
    bool LoadXMLFromString(const QString &text);
    bool LoadXMLFromString(const char *utf8Text); // a null pointer fails
    bool LoadXMLFromString(const wchar_t *ucs4Text); // NUL-terminated; a null pointer fails

    // Empties the document; the root becomes null.
    void Clear();

    QDomNodeList FindNodeList(QString tag); // every element with the tag, in document order
    QDomNode FindNode(QString tag); // the first of them, or a null node
    QString GetXML(); // the document as text, one space of indent per level

    // Why the last load failed (with line and column when the text did not parse); empty
    // after a successful load.
    QString GetLastError() const;

    const QDomDocument &GetDocument() const;

    // The first direct child of `parent` named `tag` that passes `filter`: empty takes the
    // first; "name=value" (split at the first '=') needs an attribute of exactly that name
    // and value; "name" alone needs the attribute present and empty. Null when none passes
    // or `parent` is null.
    static QDomNode GetChildNode(QDomNode *parent, QString tag, QString filter = QString());
    // The value of that child's first child node: its text when it begins with text, else empty.
    static QString GetChildNodeText(QDomNode *parent, QString tag, QString filter = QString());
    static QString GetText(QDomNode node); // the node's value; empty for a null node
    static QString GetNodeName(QDomNode node); // the node's name; empty for a null node
    // The attribute's value (empty when present but empty); `defaultValue` when the pointer
    // is null or the node has no such attribute.
    static QString GetAttributeValue(QDomNode *node, QString name, const QString &defaultValue = QString());
    static std::string GetAttributeValueSTD(QDomNode *node, QString name); // UTF-8; empty when missing
    // Escapes '&' (first), '"', '<' and '>' for element text and attribute values; the
    // apostrophe stays. A CR becomes "&#13;" so that it survives a parser's line-end
    // normalisation, and characters XML 1.0 cannot carry at all (C0 controls other than
    // TAB, LF, CR; U+FFFE, U+FFFF; unpaired surrogates) are dropped so the document stays
    // readable.
    static QString ConvertSymbol(QString text);
    static bool GetBool(QString text); // "true" or "on", any case; nothing else
    static int GetInt(QString text); // optional sign and decimal digits, blanks around allowed; else 0

    QDomElement m_root; // the document's first child element; null until a load succeeds

private:
    bool setContent(const QString *text, const QByteArray *bytes);

    QDomDocument m_document;
    QString m_lastError;
};
