#include "Basis/Common/SerializationInfo.h"

#include "Basis/Common/XML.h"

CSerializationInfo::CSerializationInfo() = default;

CSerializationInfo::~CSerializationInfo()
{
    delete m_pChild;
    // Later siblings are freed in a loop, not by each one's destructor in turn: a read list of
    // many thousand elements would otherwise recurse once per element.
    CSerializationInfo *next = m_pNext;
    m_pNext = nullptr;
    while (next) {
        CSerializationInfo *after = next->m_pNext;
        next->m_pNext = nullptr;
        delete next;
        next = after;
    }
}

CSerializationInfo *CSerializationInfo::GetChild()
{
    if (!m_pChild) {
        m_pChild = new CSerializationInfo;
        m_pChild->m_pParent = this;
        m_pChild->m_depth = m_depth + 1;
    }
    return m_pChild;
}

CSerializationInfo *CSerializationInfo::GetNext()
{
    if (!m_pNext) {
        m_pNext = new CSerializationInfo;
        m_pNext->m_pPrev = this;
        m_pNext->m_depth = m_depth;
    }
    return m_pNext;
}

void CSerializationInfo::SetValueCore(const QString &key, const QString &text)
{
    m_keys.push_back(key);
    m_values.push_back(text);
}

void CSerializationInfo::SetValue(const QString &key, const QString &text)
{
    SetValueCore(key, text);
}

void CSerializationInfo::SetInt(const QString &key, int value)
{
    SetValueCore(key, QString::number(value));
}

void CSerializationInfo::Setulong(const QString &key, unsigned long value)
{
    SetValueCore(key, QString::number(value));
}

void CSerializationInfo::SetInt64(const QString &key, long long value)
{
    SetValueCore(key, QString::number(value));
}

void CSerializationInfo::SetDouble(const QString &key, double value)
{
    SetValueCore(key, QString::number(value, 'g', 6));
}

void CSerializationInfo::SetFloat(const QString &key, float value)
{
    SetDouble(key, static_cast<double>(value));
}

void CSerializationInfo::SetBool(const QString &key, int value)
{
    SetValueCore(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void CSerializationInfo::SetByte(const QString &key, unsigned char value)
{
    SetValueCore(key, QString::number(value));
}

void CSerializationInfo::SetString(const QString &key, const QString &value)
{
    SetValueCore(key, value);
}

const QString *CSerializationInfo::findValue(const QString &key) const
{
    const int index = GetKeyIndex(key);
    return index < 0 ? nullptr : &m_values[static_cast<size_t>(index)];
}

int CSerializationInfo::GetInt(const QString &key, int defaultValue) const
{
    const QString *text = findValue(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? value : 0;
}

unsigned long CSerializationInfo::Getulong(const QString &key, unsigned long defaultValue) const
{
    const QString *text = findValue(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const unsigned long value = text->toULong(&ok, 10);
    return ok ? value : 0;
}

long long CSerializationInfo::GetInt64(const QString &key, long long defaultValue) const
{
    const QString *text = findValue(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const long long value = text->toLongLong(&ok, 10);
    return ok ? value : 0;
}

double CSerializationInfo::GetDouble(const QString &key, double defaultValue) const
{
    const QString *text = findValue(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? value : 0;
}

float CSerializationInfo::GetFloat(const QString &key, float defaultValue) const
{
    if (!findValue(key))
        return defaultValue;
    return static_cast<float>(GetDouble(key));
}

int CSerializationInfo::GetBool(const QString &key, int defaultValue) const
{
    const QString *text = findValue(key);
    if (!text)
        return defaultValue;
    return *text == QLatin1String("true") ? 1 : 0;
}

unsigned char CSerializationInfo::GetByte(const QString &key, unsigned char defaultValue) const
{
    const QString *text = findValue(key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? static_cast<unsigned char>(value & 0xFF) : 0;
}

QString CSerializationInfo::GetString(const QString &key, QString defaultValue) const
{
    const QString *text = findValue(key);
    return text ? *text : defaultValue;
}

int CSerializationInfo::GetKeyIndex(const QString &key) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return static_cast<int>(i);
    }
    return -1;
}

void CSerializationInfo::GetKeyValues(std::vector<std::pair<QString, QString>> *out) const
{
    if (!out)
        return;
    for (size_t i = 0; i < m_keys.size(); ++i)
        out->emplace_back(m_keys[i], m_values[i]);
}

int CSerializationInfo::GetKeyCount() const
{
    return static_cast<int>(m_keys.size());
}

int CSerializationInfo::GetDepth() const
{
    return m_depth;
}

namespace {

bool isBlankOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace

void CSerializationInfo::MakeKeyValueXml(QString &out, const QString &indent) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const QString &key = m_keys[i];
        const QString &value = m_values[i];
        out += indent;
        out += QLatin1Char('<');
        out += key;
        out += QLatin1Char('>');
        // The reader drops text that is only blanks, escaped or not; CDATA keeps it. Blanks
        // cannot hold "]]>", and a CR in them may come back as LF from a conforming parser.
        if (isBlankOnly(value)) {
            out += QLatin1String("<![CDATA[");
            out += value;
            out += QLatin1String("]]>");
        } else {
            out += CXML::ConvertSymbol(value);
        }
        out += QLatin1String("</");
        out += key;
        out += QLatin1String(">\r\n");
    }
}
