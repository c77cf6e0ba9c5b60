#include "Device/NVModelDefineUtilV2.h"
#include "Device/DeviceLog.h"

#include "Basis/Common/XML.h"

#include <QDomNode>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcModelList, "ruridure.device.modellist", QtInfoMsg)

namespace {

QString Attribute(const QDomNode &node, const QString &name)
{
    QDomNode copy = node;
    return CXML::GetAttributeValue(&copy, name, QString());
}

int IntAttribute(const QDomNode &node, const QString &name)
{
    return CXML::GetInt(Attribute(node, name));
}

QDomNode Child(const QDomNode &parent, const QString &tag)
{
    QDomNode copy = parent;
    return CXML::GetChildNode(&copy, tag);
}

QString ChildText(const QDomNode &parent, const QString &tag)
{
    QDomNode copy = parent;
    return CXML::GetChildNodeText(&copy, tag);
}

// The lists are read element by element: a comment among the entries is no entry.
template<typename Visit>
void ForEachElement(const QDomNode &parent, Visit visit)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            visit(child);
    }
}

} // namespace

NVModelDefineUtilV2::NVModelDefineUtilV2() = default;

NVModelDefineUtilV2::~NVModelDefineUtilV2()
{
    Destroy();
}

bool NVModelDefineUtilV2::Initialize(QString path)
{
    if (m_bLoaded)
        return true;

    const QFileInfo info(path);
    if (!info.isFile()) {
        m_strLastError = QStringLiteral("%1: no such file").arg(path);
    } else if (info.size() > MaxFileSize) {
        m_strLastError = QStringLiteral("%1: %2 bytes, at most %3").arg(path).arg(info.size()).arg(MaxFileSize);
    } else {
        CXML document;
        if (document.LoadXML(path)) {
            m_strLastError.clear();
            // Children of the document element in document order; names not listed are passed
            // over. Cameras learn their model type only from a Class element read before them.
            for (QDomNode node = document.m_root.firstChild(); !node.isNull(); node = node.nextSibling()) {
                const QString name = CXML::GetNodeName(node);
                if (name == QLatin1String("Customer")) {
                    m_strCustomerName = ChildText(node, QStringLiteral("Name"));
                } else if (name == QLatin1String("Device")) {
                    const QDomNode onvif = Child(node, QStringLiteral("Onvif"));
                    if (!onvif.isNull())
                        m_bOnvif = IntAttribute(onvif, QStringLiteral("enable")) != 0;
                } else if (name == QLatin1String("Class")) {
                    readModelTypes(Child(node, QStringLiteral("ModelTypeList")));
                    readCameraTypes(Child(node, QStringLiteral("CameraTypeList")));
                } else if (name == QLatin1String("Cameras")) {
                    readCameras(node);
                }
            }
            m_strFilePath = path;
            m_bLoaded = true;
            return true;
        }
        m_strLastError = QStringLiteral("%1: %2").arg(path, document.GetLastError());
    }
    qCWarning(lcModelList).noquote() << "model definitions list refused:" << m_strLastError;
    return false;
}

void NVModelDefineUtilV2::Destroy()
{
    m_mapModelsByID.clear(); // holds no records of its own
    m_mapModelsByName.clear();
    m_mapModelTypes.clear();
    m_setCameraTypes.clear();
    m_bLoaded = false;
    m_bOnvif = false;
    m_strCustomerName.clear();
    m_strFilePath.clear();
}

void NVModelDefineUtilV2::readModelTypes(const QDomNode &list)
{
    ForEachElement(list, [this](const QDomNode &node) {
        auto type = std::make_unique<_MODEL_TYPE_INFO>();
        type->m_strID = Attribute(node, QStringLiteral("id"));
        type->m_strName = ChildText(node, QStringLiteral("Name"));
        type->m_strFriendlyName = ChildText(node, QStringLiteral("FriendlyName"));
        type->m_nPTZVersion = IntAttribute(Child(node, QStringLiteral("PTZ")), QStringLiteral("ver"));
        type->m_listChannels = readChannels(Child(node, QStringLiteral("Stream")));
        const QString id = type->m_strID;
        m_mapModelTypes.emplace(id, std::move(type)); // a later type of the same id is dropped
    });
}

void NVModelDefineUtilV2::readCameraTypes(const QDomNode &list)
{
    ForEachElement(list,
                   [this](const QDomNode &node) { m_setCameraTypes.insert(Attribute(node, QStringLiteral("id"))); });
}

void NVModelDefineUtilV2::readCameras(const QDomNode &cameras)
{
    ForEachElement(cameras, [this](const QDomNode &node) {
        if (CXML::GetNodeName(node) != QLatin1String("Camera"))
            return;
        auto camera = std::make_unique<_MODEL_INFO>();
        camera->m_nID = IntAttribute(node, QStringLiteral("id"));
        camera->m_strModelType = ChildText(node, QStringLiteral("ModelType"));
        camera->m_strCameraType = ChildText(node, QStringLiteral("CameraType"));
        // The cameras spell it "FrendlyName"; the model types use "FriendlyName".
        camera->m_strFriendlyName = ChildText(node, QStringLiteral("FrendlyName"));

        const QDomNode model = Child(node, QStringLiteral("Model"));
        camera->m_strModelName = Attribute(model, QStringLiteral("name"));
        ForEachElement(model, [&camera](const QDomNode &variant) {
            const QString id = Attribute(variant, QStringLiteral("id"));
            if (!camera->m_mapVariants.contains(id))
                camera->m_mapVariants.insert(id, Attribute(variant, QStringLiteral("name")));
        });

        const QDomNode ptz = Child(node, QStringLiteral("PTZ"));
        camera->m_nPTZVersion = IntAttribute(ptz, QStringLiteral("ver"));
        camera->m_bPTZEnable = IntAttribute(ptz, QStringLiteral("enable")) != 0;

        const auto type = m_mapModelTypes.find(camera->m_strModelType);
        if (type != m_mapModelTypes.end()) {
            camera->m_strModelTypeID = type->second->m_strID;
            camera->m_strSeries = type->second->m_strName;
            camera->m_strModelTypeFriendlyName = type->second->m_strFriendlyName;
            camera->m_listChannels = type->second->m_listChannels;
            camera->m_nModelTypePTZVersion = type->second->m_nPTZVersion;
        }
        const QDomNode stream = Child(node, QStringLiteral("Stream"));
        if (!stream.isNull())
            camera->m_listChannels = readChannels(stream);

        // The first camera of a model name wins; a later one is dropped from both look-ups.
        if (m_mapModelsByName.count(camera->m_strModelName) != 0)
            return;
        _MODEL_INFO *record = camera.get();
        m_mapModelsByName.emplace(camera->m_strModelName, std::move(camera));
        if (!m_mapModelsByID.contains(record->m_nID))
            m_mapModelsByID.insert(record->m_nID, record);
    });
}

QList<NVModelDefineUtilV2::_CHANNEL_INFO> NVModelDefineUtilV2::readChannels(const QDomNode &stream)
{
    QList<_CHANNEL_INFO> channels;
    ForEachElement(stream, [&channels](const QDomNode &channelNode) {
        _CHANNEL_INFO channel;
        channel.m_nChannel = IntAttribute(channelNode, QStringLiteral("ch"));
        ForEachElement(channelNode, [&channel](const QDomNode &streamNode) {
            _MODEL_STREAM_INFO info;
            info.m_nStream = IntAttribute(streamNode, QStringLiteral("st"));
            info.m_strType = Attribute(streamNode, QStringLiteral("type"));
            info.m_strCodec = Attribute(streamNode, QStringLiteral("codec"));
            info.m_strName = Attribute(streamNode, QStringLiteral("name"));
            info.m_strText = CXML::GetText(streamNode.firstChild());
            channel.m_listStreams.append(info);
        });
        channels.append(channel);
    });
    return channels;
}

const NVModelDefineUtilV2::_MODEL_TYPE_INFO *NVModelDefineUtilV2::GetModelTypeInfo(const QString &id) const
{
    const auto it = m_mapModelTypes.find(id);
    return it == m_mapModelTypes.end() ? nullptr : it->second.get();
}

NVModelDefineUtilV2::_MODEL_INFO *NVModelDefineUtilV2::GetModelInfo(QString modelName)
{
    const auto it = m_mapModelsByName.find(modelName);
    return it == m_mapModelsByName.end() ? nullptr : it->second.get();
}

NVModelDefineUtilV2::_MODEL_INFO *NVModelDefineUtilV2::GetModelInfoByID(int id)
{
    return m_mapModelsByID.value(id, nullptr);
}

int NVModelDefineUtilV2::GetNVModelType(const QString &modelName)
{
    const _MODEL_INFO *info = GetModelInfo(modelName);
    return info ? info->m_nID : -1;
}

bool NVModelDefineUtilV2::IsNVModelType(const QString &modelName)
{
    return GetModelInfo(modelName) != nullptr;
}

QString NVModelDefineUtilV2::GetNVModelTypeString(const QString &modelName)
{
    const _MODEL_INFO *info = GetModelInfo(modelName);
    return info ? info->m_strModelName : QString();
}

QString NVModelDefineUtilV2::GetNVModelSeries(const QString &modelName)
{
    const _MODEL_INFO *info = GetModelInfo(modelName);
    return info ? info->m_strSeries : QString();
}

QString NVModelDefineUtilV2::GetNVModelCategory(const QString &modelName)
{
    const _MODEL_INFO *info = GetModelInfo(modelName);
    return info ? info->m_strCameraType : QString();
}

int NVModelDefineUtilV2::GetMaxChannel(const QString &modelName)
{
    const _MODEL_INFO *info = GetModelInfo(modelName);
    return info ? info->m_listChannels.size() : 0;
}
