#include "ConfigImportScript.h"

#include <QByteArray>

namespace Database {

namespace {

struct CToken
{
    enum Kind { Word, Identifier, Text, Blob, Number, Parameter, Symbol, End };
    Kind kind = End;
    QString text; // a word as written, an identifier unquoted, a text unescaped, a symbol
    QVariant value; // the value of a text, blob or number
    int offset = 0; // where it starts in the script, for the reason of a refusal
};

bool isWordStart(QChar c)
{
    return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter());
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || c == QLatin1Char('$') || (c.unicode() < 128 && c.isDigit());
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

class CTokenizer
{
public:
    explicit CTokenizer(const QString &script)
        : m_script(script)
    { }

    // The whole script as tokens, ending with an End token; false with *why on a malformed one.
    bool run(QList<CToken> *tokens, QString *why)
    {
        for (;;) {
            if (!skipSpaceAndComments(why))
                return false;
            CToken token;
            token.offset = m_at;
            if (m_at >= m_script.size()) {
                tokens->append(token);
                return true;
            }
            if (!next(&token, why))
                return false;
            tokens->append(token);
        }
    }

private:
    QChar at(int offset = 0) const
    {
        const int index = m_at + offset;
        return index < m_script.size() ? m_script.at(index) : QChar();
    }

    bool fail(QString *why, const QString &what) const
    {
        *why = QStringLiteral("%1 at offset %2").arg(what).arg(m_at);
        return false;
    }

    bool skipSpaceAndComments(QString *why)
    {
        while (m_at < m_script.size()) {
            const QChar c = at();
            if (c.isSpace()) {
                ++m_at;
            } else if (c == QLatin1Char('-') && at(1) == QLatin1Char('-')) {
                while (m_at < m_script.size() && at() != QLatin1Char('\n'))
                    ++m_at;
            } else if (c == QLatin1Char('/') && at(1) == QLatin1Char('*')) {
                const int end = m_script.indexOf(QLatin1String("*/"), m_at + 2);
                if (end < 0)
                    return fail(why, QStringLiteral("an unterminated comment"));
                m_at = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Reads up to the closing `quote`; a doubled quote stands for one.
    bool quoted(QChar quote, QString *text, QString *why)
    {
        const int start = m_at;
        ++m_at;
        for (;;) {
            if (m_at >= m_script.size()) {
                m_at = start;
                return fail(why, QStringLiteral("an unterminated quote"));
            }
            const QChar c = at();
            ++m_at;
            if (c == quote) {
                if (at() != quote || quote == QLatin1Char(']'))
                    return true;
                ++m_at;
            }
            text->append(c);
        }
    }

    bool next(CToken *token, QString *why)
    {
        const QChar c = at();
        if ((c == QLatin1Char('x') || c == QLatin1Char('X')) && at(1) == QLatin1Char('\'')) {
            ++m_at;
            QString hex;
            if (!quoted(QLatin1Char('\''), &hex, why))
                return false;
            const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
            if (hex.size() % 2 != 0 || bytes.size() * 2 != hex.size())
                return fail(why, QStringLiteral("a malformed blob"));
            token->kind = CToken::Blob;
            token->value = bytes;
            return true;
        }
        if (isWordStart(c)) {
            const int start = m_at;
            while (m_at < m_script.size() && isWordPart(at()))
                ++m_at;
            token->kind = CToken::Word;
            token->text = m_script.mid(start, m_at - start);
            return true;
        }
        if (c == QLatin1Char('\'')) {
            token->kind = CToken::Text;
            QString text;
            if (!quoted(c, &text, why))
                return false;
            token->value = text;
            return true;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            token->kind = CToken::Identifier;
            if (!quoted(c == QLatin1Char('[') ? QLatin1Char(']') : c, &token->text, why))
                return false;
            if (token->text.isEmpty())
                return fail(why, QStringLiteral("an empty name"));
            return true;
        }
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(1))))
            return number(token, why);
        if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) {
            const int start = m_at;
            ++m_at;
            while (m_at < m_script.size() && (c == QLatin1Char('?') ? isDigit(at()) : isWordPart(at())))
                ++m_at;
            if (c != QLatin1Char('?') && m_at == start + 1)
                return fail(why, QStringLiteral("a parameter without a name"));
            token->kind = CToken::Parameter;
            token->text = m_script.mid(start, m_at - start);
            return true;
        }
        static const char *const kSymbols[]
            = {"==", "!=", "<>", "<=", ">=", "(", ")", ",", ";", "=", "<", ">", "+", "-", "."};
        for (const char *symbol : kSymbols) {
            const QLatin1String text(symbol);
            if (m_script.midRef(m_at, text.size()) == text) {
                token->kind = CToken::Symbol;
                token->text = text;
                m_at += text.size();
                return true;
            }
        }
        return fail(why, QStringLiteral("an unexpected character"));
    }

    bool number(CToken *token, QString *why)
    {
        const int start = m_at;
        bool real = false;
        if (at() == QLatin1Char('0') && (at(1) == QLatin1Char('x') || at(1) == QLatin1Char('X'))) {
            m_at += 2;
            while (m_at < m_script.size() && at().isLetterOrNumber())
                ++m_at;
            bool ok = false;
            const qlonglong value = m_script.mid(start + 2, m_at - start - 2).toLongLong(&ok, 16);
            if (!ok)
                return fail(why, QStringLiteral("a malformed number"));
            token->kind = CToken::Number;
            token->value = value;
            return true;
        }
        while (isDigit(at()))
            ++m_at;
        if (at() == QLatin1Char('.')) {
            real = true;
            ++m_at;
            while (isDigit(at()))
                ++m_at;
        }
        if (at() == QLatin1Char('e') || at() == QLatin1Char('E')) {
            real = true;
            ++m_at;
            if (at() == QLatin1Char('+') || at() == QLatin1Char('-'))
                ++m_at;
            while (isDigit(at()))
                ++m_at;
        }
        if (isWordPart(at()))
            return fail(why, QStringLiteral("a malformed number"));
        const QString text = m_script.mid(start, m_at - start);
        bool ok = false;
        token->kind = CToken::Number;
        if (real)
            token->value = text.toDouble(&ok);
        else
            token->value = text.toLongLong(&ok);
        if (!ok) {
            m_at = start;
            return fail(why, QStringLiteral("a number out of range"));
        }
        return true;
    }

    const QString &m_script;
    int m_at = 0;
};

// Reads one statement from the tokens and rebuilds it.
class CStatementParser
{
public:
    CStatementParser(const QList<CToken> &tokens, int start, const QStringList &tables, bool allowParameters,
                     int *parameterCount)
        : m_tokens(tokens)
        , m_at(start)
        , m_tables(tables)
        , m_allowParameters(allowParameters)
        , m_parameterCount(parameterCount)
    { }

    int position() const { return m_at; }

    bool parse(CImportStatement *statement, QString *why)
    {
        m_statement = statement;
        m_why = why;
        if (acceptWord("INSERT")) {
            add(QStringLiteral("INSERT"));
            return conflictClause() && expectWord("INTO") && table() && insertBody();
        }
        if (acceptWord("REPLACE")) {
            add(QStringLiteral("REPLACE"));
            return expectWord("INTO") && table() && insertBody();
        }
        if (acceptWord("UPDATE")) {
            add(QStringLiteral("UPDATE"));
            return conflictClause() && table() && updateBody();
        }
        if (acceptWord("DELETE")) {
            add(QStringLiteral("DELETE"));
            return expectWord("FROM") && table() && whereClause() && statementEnd();
        }
        return fail(QStringLiteral("only INSERT, REPLACE, UPDATE and DELETE statements are imported"));
    }

private:
    const CToken &current() const { return m_tokens.at(m_at); }

    bool fail(const QString &what)
    {
        *m_why = QStringLiteral("%1 (offset %2)").arg(what).arg(current().offset);
        return false;
    }

    void add(const QString &text)
    {
        if (!m_statement->text.isEmpty())
            m_statement->text += QLatin1Char(' ');
        m_statement->text += text;
    }

    bool isWord(const char *word) const
    {
        return current().kind == CToken::Word && current().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool acceptWord(const char *word)
    {
        if (!isWord(word))
            return false;
        ++m_at;
        return true;
    }

    bool expectWord(const char *word)
    {
        if (!acceptWord(word))
            return fail(QStringLiteral("%1 expected").arg(QLatin1String(word)));
        add(QLatin1String(word));
        return true;
    }

    bool isSymbol(const char *symbol) const
    {
        return current().kind == CToken::Symbol && current().text == QLatin1String(symbol);
    }

    bool expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            return fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(symbol)));
        ++m_at;
        add(QLatin1String(symbol));
        return true;
    }

    // The words that end or shape a clause are never taken for a name.
    bool isReserved() const
    {
        static const char *const kReserved[]
            = {"INSERT", "REPLACE", "UPDATE", "DELETE", "INTO", "VALUES", "SET",     "WHERE", "FROM",
               "AND",    "OR",      "NOT",    "IS",     "NULL", "SELECT", "DEFAULT", "TRUE",  "FALSE"};
        for (const char *word : kReserved) {
            if (isWord(word))
                return true;
        }
        return false;
    }

    // A column name, written quoted in the rebuilt text.
    bool name(QString *text)
    {
        if (current().kind == CToken::Identifier || (current().kind == CToken::Word && !isReserved())) {
            *text = current().text;
            ++m_at;
            if (isSymbol("."))
                return fail(QStringLiteral("qualified names are not imported"));
            add(QLatin1Char('"') + QString(*text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
            return true;
        }
        return fail(QStringLiteral("a name expected"));
    }

    bool conflictClause()
    {
        if (!acceptWord("OR"))
            return true;
        add(QStringLiteral("OR"));
        for (const char *word : {"REPLACE", "IGNORE", "ABORT", "FAIL", "ROLLBACK"}) {
            if (acceptWord(word)) {
                add(QLatin1String(word));
                return true;
            }
        }
        return fail(QStringLiteral("a conflict resolution expected"));
    }

    bool table()
    {
        QString text;
        const int at = m_at;
        if (!name(&text))
            return false;
        for (const QString &known : m_tables) {
            if (known.compare(text, Qt::CaseInsensitive) == 0) {
                m_statement->table = known;
                return true;
            }
        }
        m_at = at;
        return fail(QStringLiteral("the table \"%1\" is not one of the configuration's").arg(text));
    }

    bool value()
    {
        const CToken &token = current();
        CImportStatement::Slot slot;
        if (isSymbol("-") || isSymbol("+")) {
            const bool negative = isSymbol("-");
            ++m_at;
            if (current().kind != CToken::Number)
                return fail(QStringLiteral("a number expected after the sign"));
            const QVariant number = current().value;
            if (!negative)
                slot.value = number;
            else if (number.type() == QVariant::Double)
                slot.value = -number.toDouble();
            else
                slot.value = -number.toLongLong();
        } else if (token.kind == CToken::Number || token.kind == CToken::Text || token.kind == CToken::Blob) {
            slot.value = token.value;
        } else if (isWord("NULL")) {
            slot.value = QVariant();
        } else if (isWord("TRUE") || isWord("FALSE")) {
            slot.value = qlonglong(isWord("TRUE") ? 1 : 0);
        } else if (token.kind == CToken::Parameter) {
            if (!m_allowParameters)
                return fail(QStringLiteral("parameters are not taken here"));
            slot.parameter = (*m_parameterCount)++;
        } else {
            return fail(QStringLiteral("a plain value expected"));
        }
        ++m_at;
        m_statement->bindings.append(slot);
        add(QStringLiteral("?"));
        return true;
    }

    bool insertBody()
    {
        if (isSymbol("(")) {
            expectSymbol("(");
            for (;;) {
                QString column;
                if (!name(&column))
                    return false;
                if (!isSymbol(","))
                    break;
                expectSymbol(",");
            }
            if (!expectSymbol(")"))
                return false;
        }
        if (!expectWord("VALUES"))
            return false;
        for (;;) {
            if (!expectSymbol("("))
                return false;
            for (;;) {
                if (!value())
                    return false;
                if (!isSymbol(","))
                    break;
                expectSymbol(",");
            }
            if (!expectSymbol(")"))
                return false;
            if (!isSymbol(","))
                break;
            expectSymbol(",");
        }
        return statementEnd();
    }

    bool updateBody()
    {
        if (!expectWord("SET"))
            return false;
        for (;;) {
            QString column;
            if (!name(&column) || !expectSymbol("=") || !value())
                return false;
            if (!isSymbol(","))
                break;
            expectSymbol(",");
        }
        return whereClause() && statementEnd();
    }

    bool whereClause()
    {
        if (!acceptWord("WHERE"))
            return true;
        add(QStringLiteral("WHERE"));
        for (;;) {
            QString column;
            if (!name(&column))
                return false;
            if (acceptWord("IS")) {
                add(QStringLiteral("IS"));
                if (acceptWord("NOT"))
                    add(QStringLiteral("NOT"));
            } else {
                bool found = false;
                for (const char *op : {"=", "==", "!=", "<>", "<", "<=", ">", ">="}) {
                    if (isSymbol(op)) {
                        expectSymbol(op);
                        found = true;
                        break;
                    }
                }
                if (!found)
                    return fail(QStringLiteral("a comparison expected"));
            }
            if (!value())
                return false;
            if (acceptWord("AND"))
                add(QStringLiteral("AND"));
            else if (acceptWord("OR"))
                add(QStringLiteral("OR"));
            else
                return true;
        }
    }

    bool statementEnd()
    {
        if (current().kind == CToken::End || isSymbol(";"))
            return true;
        return fail(QStringLiteral("the statement goes on where it should end"));
    }

    const QList<CToken> &m_tokens;
    int m_at;
    const QStringList &m_tables;
    const bool m_allowParameters;
    int *m_parameterCount;
    CImportStatement *m_statement = nullptr;
    QString *m_why = nullptr;
};

} // namespace

bool ParseImportScript(const QString &script, const QStringList &tables, bool allowParameters,
                       QList<CImportStatement> *statements, QString *why)
{
    statements->clear();
    QList<CToken> tokens;
    if (!CTokenizer(script).run(&tokens, why))
        return false;
    QList<CImportStatement> parsed;
    int parameterCount = 0;
    int at = 0;
    while (tokens.at(at).kind != CToken::End) {
        if (tokens.at(at).kind == CToken::Symbol && tokens.at(at).text == QLatin1String(";")) {
            ++at; // an empty statement
            continue;
        }
        CImportStatement statement;
        const int before = parameterCount;
        CStatementParser parser(tokens, at, tables, allowParameters, &parameterCount);
        if (!parser.parse(&statement, why))
            return false;
        statement.parameterCount = parameterCount - before;
        parsed.append(statement);
        at = parser.position();
    }
    if (parsed.isEmpty()) {
        *why = QStringLiteral("the script holds no statement");
        return false;
    }
    *statements = parsed;
    return true;
}

} // namespace Database
