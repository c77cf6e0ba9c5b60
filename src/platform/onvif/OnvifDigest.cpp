#include "OnvifDigest.h"

#include <QCryptographicHash>

namespace OnvifDigest {

namespace {

constexpr int kMaxChallenges = 16;
constexpr int kMaxParams = 32;

bool IsTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArray("!#$%&'*+-.^_`|~").contains(c);
}

// A small cursor over the header; every read checks the end first.
struct Cursor
{
    const QByteArray &text;
    int at = 0;

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text.at(at); }
    void skipSpace()
    {
        while (!atEnd() && (text.at(at) == ' ' || text.at(at) == '\t'))
            ++at;
    }
    QByteArray token()
    {
        const int start = at;
        while (!atEnd() && IsTokenChar(text.at(at)))
            ++at;
        return text.mid(start, at - start);
    }
    // A quoted string with backslash escapes; the cursor stands on the opening quote.
    QByteArray quoted()
    {
        QByteArray value;
        ++at;
        while (!atEnd() && text.at(at) != '"') {
            if (text.at(at) == '\\' && at + 1 < text.size())
                ++at;
            value.append(text.at(at));
            ++at;
        }
        if (!atEnd())
            ++at;
        return value;
    }
    // token68 of a scheme like Negotiate: everything up to the next comma.
    void skipToComma()
    {
        while (!atEnd() && text.at(at) != ',')
            ++at;
    }
};

QByteArray Hash(const QByteArray &algorithm, const QByteArray &data)
{
    const bool sha256 = algorithm.startsWith("sha-256");
    return QCryptographicHash::hash(data, sha256 ? QCryptographicHash::Sha256 : QCryptographicHash::Md5).toHex();
}

QByteArray QuotedValue(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size() + 2);
    out.append('"');
    for (char c : value) {
        if (c == '"' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    out.append('"');
    return out;
}

} // namespace

QList<Challenge> ParseChallenges(const QByteArray &header)
{
    QList<Challenge> challenges;
    Cursor cursor {header};
    while (!cursor.atEnd() && challenges.size() < kMaxChallenges) {
        cursor.skipSpace();
        if (cursor.peek() == ',') {
            ++cursor.at;
            continue;
        }
        const QByteArray word = cursor.token();
        if (word.isEmpty()) {
            ++cursor.at; // a stray character: step over it
            continue;
        }
        cursor.skipSpace();
        if (cursor.peek() == '=' && !challenges.isEmpty()) {
            // name=value of the challenge being read
            ++cursor.at;
            cursor.skipSpace();
            const QByteArray value = cursor.peek() == '"' ? cursor.quoted() : cursor.token();
            if (challenges.last().params.size() < kMaxParams)
                challenges.last().params.insert(word.toLower(), value);
            continue;
        }
        Challenge challenge;
        challenge.scheme = word.toLower();
        challenges.append(challenge);
        // A token68 (Negotiate, NTLM) follows with '=' padding only; skip it.
        if (!cursor.atEnd() && cursor.peek() != ',' && challenge.scheme != "digest" && challenge.scheme != "basic") {
            const int save = cursor.at;
            const QByteArray next = cursor.token();
            cursor.skipSpace();
            if (cursor.peek() != '=' || next.isEmpty()) {
                cursor.at = save;
                cursor.skipToComma();
            } else {
                cursor.at = save;
            }
        }
    }
    return challenges;
}

Challenge ChooseDigest(const QList<Challenge> &challenges)
{
    Challenge best;
    int bestRank = 0;
    for (const Challenge &c : challenges) {
        if (c.scheme != "digest" || c.params.value("nonce").isEmpty())
            continue;
        const QByteArray algorithm = c.params.value("algorithm", "MD5").toLower();
        int rank = 0;
        if (algorithm == "sha-256" || algorithm == "sha-256-sess")
            rank = 2;
        else if (algorithm == "md5" || algorithm == "md5-sess")
            rank = 1;
        if (rank > bestRank) {
            best = c;
            bestRank = rank;
        }
    }
    return best;
}

QByteArray Authorization(const Challenge &challenge, const QString &user, const QString &password,
                         const QByteArray &method, const QByteArray &uri, const QByteArray &body, quint32 nc,
                         const QByteArray &cnonce)
{
    const QByteArray algorithm = challenge.params.value("algorithm", "MD5").toLower();
    const QByteArray realm = challenge.params.value("realm");
    const QByteArray nonce = challenge.params.value("nonce");
    const QByteArray opaque = challenge.params.value("opaque");
    QByteArray qop;
    const QList<QByteArray> offered = challenge.params.value("qop").split(',');
    for (const QByteArray &q : offered) {
        if (q.trimmed().toLower() == "auth")
            qop = "auth";
    }
    if (qop.isEmpty()) {
        for (const QByteArray &q : offered) {
            if (q.trimmed().toLower() == "auth-int")
                qop = "auth-int";
        }
    }
    const QByteArray ncText = QByteArray::number(nc, 16).rightJustified(8, '0');

    QByteArray ha1 = Hash(algorithm, user.toUtf8() + ':' + realm + ':' + password.toUtf8());
    if (algorithm.endsWith("-sess"))
        ha1 = Hash(algorithm, ha1 + ':' + nonce + ':' + cnonce);
    QByteArray a2 = method + ':' + uri;
    if (qop == "auth-int")
        a2 += ':' + Hash(algorithm, body);
    const QByteArray ha2 = Hash(algorithm, a2);
    const QByteArray response = qop.isEmpty()
        ? Hash(algorithm, ha1 + ':' + nonce + ':' + ha2)
        : Hash(algorithm, ha1 + ':' + nonce + ':' + ncText + ':' + cnonce + ':' + qop + ':' + ha2);

    QByteArray value = "Digest username=" + QuotedValue(user.toUtf8()) + ", realm=" + QuotedValue(realm)
        + ", nonce=" + QuotedValue(nonce) + ", uri=" + QuotedValue(uri) + ", response=" + QuotedValue(response);
    if (challenge.params.contains("algorithm"))
        value += ", algorithm=" + challenge.params.value("algorithm");
    if (!opaque.isEmpty())
        value += ", opaque=" + QuotedValue(opaque);
    if (!qop.isEmpty())
        value += ", qop=" + qop + ", nc=" + ncText + ", cnonce=" + QuotedValue(cnonce);
    return value;
}

} // namespace OnvifDigest
