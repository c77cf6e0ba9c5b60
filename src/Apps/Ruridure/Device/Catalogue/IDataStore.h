#pragma once

#include "Device/Catalogue/EntityBase.h"

#include <QList>
#include <QObject>
#include <QString>

#include <typeinfo>

// The catalogue's entity kinds. Each kind has its own file in the catalogue folder and its own
// entity class (the device-model list holds CEntityDeviceModelBase, the others the derived
// classes): DeviceModels.xml, DeviceTypes.xml, Manufactures.xml, ModelTypes.xml, Protocols.xml,
// ExportFiles.xml and RelatedFiles.xml.
namespace CatalogueKind {
enum : int {
    DeviceModel = 0,
    DeviceType = 1,
    Manufacture = 2,
    ModelType = 3,
    Protocol = 4,
    ExportFile = 5,
    RelatedFile = 6,
};
}

// The read-only device catalogue as its users see it: the device session layer finds a
// device's model and protocol through it, the clip writer the folder of the player program.
// Every lookup hands out copies; nothing a caller does changes the catalogue.
class IDataStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // `destination` is a CEntityList of the kind's entity class; false when the kind has no
    // list or the destination is a list of another class.
    virtual bool CopyEntityList(int kind, IEntityList *destination) const = 0;
    // False, with `entity` untouched, when the kind has no list or no entry has that key.
    virtual bool GetEntity(int kind, qint64 id, CEntityBase *entity) const = 0;
    // Index 1 is the catalogue folder (also where the plug-ins and the clip player are);
    // any index that was not set gives an empty text.
    virtual QString GetStorePath(int index) const = 0;
    // The typed form below is the one to call.
    virtual void FindEntities(int kind, int propertyCode, quint64 value, void *result,
                              const std::type_info &resultType) const = 0;

    // Every entry of `kind` whose field `propertyCode` matches `value`, in ascending key order.
    // T is the kind's entity class; a list of another class is left untouched, and so is the
    // list when the kind has none.
    template<class T>
    void FindEntities(int kind, int propertyCode, quint64 value, QList<T> *result) const
    {
        FindEntities(kind, propertyCode, value, static_cast<void *>(result), typeid(T));
    }
};
