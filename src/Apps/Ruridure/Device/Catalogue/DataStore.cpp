#include "Device/Catalogue/DataStore.h"
#include "Device/DeviceLog.h"

#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityDeviceType.h"
#include "Device/Catalogue/EntityExportFile.h"
#include "Device/Catalogue/EntityList.h"
#include "Device/Catalogue/EntityManufacture.h"
#include "Device/Catalogue/EntityModelType.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/EntityRelatedFile.h"

#include "Basis/Common/XmlSerializer.h"

#include <QCoreApplication>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcCatalogue, "ruridure.device.catalogue", QtInfoMsg)

namespace {

QString pathOrProgramFolder(const QChar *path)
{
    if (!path)
        return QCoreApplication::applicationDirPath();
    return QString::fromUtf16(reinterpret_cast<const ushort *>(path));
}

} // namespace

CDataStore::CDataStore(const QChar *path0, const QChar *path1)
    : IDataStore(nullptr)
{
    m_paths.insert(0, pathOrProgramFolder(path0));
    m_paths.insert(1, pathOrProgramFolder(path1));
}

CDataStore::~CDataStore()
{
    ReleaseLists();
}

void CDataStore::Initialize()
{
    LoadAllEntities();
}

void CDataStore::LoadAllEntities()
{
    // Related files are read before export files, although their kind numbers run the other way.
    LoadKind<CEntityDeviceModelBase>(CatalogueKind::DeviceModel, QStringLiteral("DeviceModels.xml"));
    LoadKind<CEntityDeviceType>(CatalogueKind::DeviceType, QStringLiteral("DeviceTypes.xml"));
    LoadKind<CEntityManufacture>(CatalogueKind::Manufacture, QStringLiteral("Manufactures.xml"));
    LoadKind<CEntityModelType>(CatalogueKind::ModelType, QStringLiteral("ModelTypes.xml"));
    LoadKind<CEntityProtocol>(CatalogueKind::Protocol, QStringLiteral("Protocols.xml"));
    LoadKind<CEntityRelatedFile>(CatalogueKind::RelatedFile, QStringLiteral("RelatedFiles.xml"));
    LoadKind<CEntityExportFile>(CatalogueKind::ExportFile, QStringLiteral("ExportFiles.xml"));
}

template<class T>
void CDataStore::LoadKind(int kind, const QString &fileName)
{
    auto *list = new CEntityList<T>(this);
    // A second load replaces the kind's list; the old one would otherwise be lost unreleased.
    if (IEntityList *previous = m_lists.value(kind, nullptr))
        previous->Release();
    m_lists.insert(kind, list);

    // A kind without its file is simply empty, and not worth a log line. The reader bounds size
    // and nesting and gives false for a file that is empty or not XML; each of these too leaves
    // the kind empty, which is all a caller can tell.
    const QString path = SafeGetFilePath(fileName);
    if (QFileInfo::exists(path))
        CXmlSerializer::FromXmlFile(path, list, QIODevice::ReadOnly);
}

QString CDataStore::SafeGetFilePath(QString fileName) const
{
    return QStringLiteral("%1/%2").arg(m_paths.value(1), fileName);
}

void CDataStore::Uninitialize()
{
    ReleaseLists();
}

void CDataStore::ReleaseLists()
{
    for (IEntityList *list : qAsConst(m_lists))
        list->Release();
    m_lists.clear();
}

bool CDataStore::CopyEntityList(int kind, IEntityList *destination) const
{
    const IEntityList *list = m_lists.value(kind, nullptr);
    if (!list || !destination)
        return false;
    return list->CopyTo(destination);
}

bool CDataStore::GetEntity(int kind, qint64 id, CEntityBase *entity) const
{
    const IEntityList *list = m_lists.value(kind, nullptr);
    if (!list)
        return false;
    return list->GetEntity(id, entity);
}

QString CDataStore::GetStorePath(int index) const
{
    return m_paths.value(index);
}

void CDataStore::FindEntities(int kind, int propertyCode, quint64 value, void *result,
                              const std::type_info &resultType) const
{
    const IEntityList *list = m_lists.value(kind, nullptr);
    if (!list)
        return;
    list->FindEntities(propertyCode, value, result, resultType);
}
