#pragma once

#include <QChar>
#include <QString>

#include <map>
#include <string>

// Reads a text of key/value pairs such as "a=1&b=2", or lines of "key=value" with a line feed
// between pairs, into a table and answers the value of a key. Empty parts and empty pieces are
// dropped, nothing is trimmed, keys are compared exactly and the last occurrence of a key wins.
// A part made of key separators only holds no key and is passed over.
//
// Not locked: one thread at a time fills and reads one reader.
class CPairStringRead
{
public:
    CPairStringRead();
    CPairStringRead(char *text, QChar keySeparator, QChar pairSeparator);
    CPairStringRead(QString &text, QChar keySeparator, QChar pairSeparator);
    ~CPairStringRead();

    // Discards every pair, keeps the separators and reads the text.
    void SetString(QString &text, QChar keySeparator, QChar pairSeparator);
    // A null text changes nothing at all.
    void SetString(char *text, QChar keySeparator, QChar pairSeparator);

    // The value, or an empty text when the key is absent.
    QString GetParamValue(char const *key);
    QString GetParamValue(QString &key);
    // True with the value copied out when the key is present; otherwise the output is untouched.
    bool GetParamValue(char const *key, QString &value);
    bool GetParamValue(QString &key, QString &value);
    bool GetParamValue(QString &key, std::string &value);

private:
    std::map<QString, QString> m_pairs;
    QChar m_keySeparator;
    QChar m_pairSeparator;
};
