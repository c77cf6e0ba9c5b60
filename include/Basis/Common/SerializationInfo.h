#pragma once

#include <QString>

#include <utility>
#include <vector>

// One element of a record being written to or read from XML: a name, its ordered key/value
// texts (a key may repeat; getters take the first) and links to its first child and next
// sibling, which it owns together with their whole subtrees and every later sibling.
//
// Records set m_name and walk m_pChild / m_pNext; the links are built only through GetChild()
// and GetNext(), never assigned by hand (the node deletes what they point to).
class CSerializationInfo
{
public:
    CSerializationInfo();
    virtual ~CSerializationInfo();

    CSerializationInfo(const CSerializationInfo &) = delete;
    CSerializationInfo &operator=(const CSerializationInfo &) = delete;

    // The first child; created empty (parent = this, depth + 1) when there is none.
    CSerializationInfo *GetChild();
    // The next sibling; created empty (previous = this, same depth) when there is none.
    CSerializationInfo *GetNext();

    // Every Set appends a pair, also when the key is present already.
    void SetValueCore(const QString &key, const QString &text);
    void SetValue(const QString &key, const QString &text);

    void SetInt(const QString &key, int value);
    void Setulong(const QString &key, unsigned long value);
    void SetInt64(const QString &key, long long value);
    void SetDouble(const QString &key, double value); // %g: 6 significant digits (0.5, 1.23457e+06)
    void SetFloat(const QString &key, float value); // as SetDouble of the widened value
    void SetBool(const QString &key, int value); // "true" for non-zero, else "false"
    void SetByte(const QString &key, unsigned char value);
    void SetString(const QString &key, const QString &value);

    // Each getter reads the first pair with exactly this key (case matters) and returns
    // `defaultValue` only when no pair has the key; a present text that is not a number of
    // the type reads as 0.
    int GetInt(const QString &key, int defaultValue = 0) const;
    unsigned long Getulong(const QString &key, unsigned long defaultValue = 0) const;
    long long GetInt64(const QString &key, long long defaultValue = 0) const;
    double GetDouble(const QString &key, double defaultValue = 0) const;
    float GetFloat(const QString &key, float defaultValue = 0) const;
    int GetBool(const QString &key, int defaultValue = 0) const; // 1 for exactly "true", else 0
    unsigned char GetByte(const QString &key, unsigned char defaultValue = 0) const; // low 8 bits
    QString GetString(const QString &key, QString defaultValue = QString()) const;

    int GetKeyIndex(const QString &key) const; // the first pair with the key, or -1
    void GetKeyValues(std::vector<std::pair<QString, QString>> *out) const; // appends every pair
    int GetKeyCount() const;
    int GetDepth() const;

    // One line per pair: indent, <key>, escaped value, </key>, CR LF.
    void MakeKeyValueXml(QString &out, const QString &indent) const;

    QString m_name; // the element name; empty by default
    CSerializationInfo *m_pPrev = nullptr; // not owned
    CSerializationInfo *m_pNext = nullptr; // owned
    CSerializationInfo *m_pChild = nullptr; // owned
    CSerializationInfo *m_pParent = nullptr; // not owned; set only on a node made by GetChild()

private:
    const QString *findValue(const QString &key) const;

    std::vector<QString> m_keys;
    std::vector<QString> m_values; // parallel to m_keys
    int m_depth = 0;
};
