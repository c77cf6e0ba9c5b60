// Drives the XML read path (document reader and serializer) with arbitrary bytes. Whatever
// tree the reader makes must be written as text that reads again, and that round trip must
// keep every pair and every node name. (The shape may change: a node holding both children
// and pairs writes its pairs inside its own element, so they move into its child chain.)
#include "Basis/Common/XML.h"
#include "Basis/Common/XmlSerializer.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Keeps the tree it is read into (its text, its pairs and names), and writes that tree back.
struct CapturedTree : ISerializable
{
    QString xml;
    QStringList contents; // sorted "key=value" pairs and "<name>" of each named node
    bool read = false;

    void Serialize(CSerializationInfo *info) override { copy(m_source, info); }
    void Deserialize(CSerializationInfo *info) override
    {
        read = true;
        collect(info);
        contents.sort();
        m_source = info;
        xml = CXmlSerializer::ToXml(this);
        m_source = nullptr;
    }

private:
    void collect(const CSerializationInfo *node)
    {
        for (; node; node = node->m_pNext) {
            if (!node->m_name.isEmpty())
                contents.append(QLatin1Char('<') + node->m_name + QLatin1Char('>'));
            std::vector<std::pair<QString, QString>> pairs;
            node->GetKeyValues(&pairs);
            for (const auto &pair : pairs)
                contents.append(pair.first + QLatin1Char('=') + pair.second);
            collect(node->m_pChild);
        }
    }

    static void copy(const CSerializationInfo *from, CSerializationInfo *to)
    {
        for (; from; from = from->m_pNext) {
            to->m_name = from->m_name;
            std::vector<std::pair<QString, QString>> pairs;
            from->GetKeyValues(&pairs);
            for (const auto &pair : pairs)
                to->SetValue(pair.first, pair.second);
            if (from->m_pChild)
                copy(from->m_pChild, to->GetChild());
            if (from->m_pNext)
                to = to->GetNext();
        }
    }

    const CSerializationInfo *m_source = nullptr;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));

    CXML xml;
    if (xml.LoadXMLFromString(bytes.c_str())) {
        QDomNode root = xml.m_root;
        check(!root.isNull());
        CXML::GetChildNodeText(&root, CXML::GetNodeName(root.firstChild()), QStringLiteral("a=b"));
        CXML::GetAttributeValue(&root, QStringLiteral("a"), QString());
        xml.FindNodeList(QStringLiteral("a"));
    } else {
        check(xml.m_root.isNull() && !xml.GetLastError().isEmpty());
    }

    CapturedTree first;
    if (!CXmlSerializer::FromXml(text, &first))
        return 0;
    check(first.read);
    // The first tree may hold characters XML cannot carry, which the writer drops; from the
    // second tree on, every pair and name survives each round trip.
    CapturedTree second;
    check(CXmlSerializer::FromXml(first.xml, &second));
    check(second.contents.size() == first.contents.size());
    CapturedTree third;
    check(CXmlSerializer::FromXml(second.xml, &third));
    check(third.contents == second.contents);
    return 0;
}
