set(_catalogue_dir "${CMAKE_CURRENT_SOURCE_DIR}/Catalogue")
ruridure_add_app_library(device_catalogue
    SOURCES
        ${_catalogue_dir}/DataStore.cpp
        ${_catalogue_dir}/DataStore.h
        ${_catalogue_dir}/EntityBase.cpp
        ${_catalogue_dir}/EntityBase.h
        ${_catalogue_dir}/EntityDeviceModel.cpp
        ${_catalogue_dir}/EntityDeviceModel.h
        ${_catalogue_dir}/EntityDeviceType.cpp
        ${_catalogue_dir}/EntityDeviceType.h
        ${_catalogue_dir}/EntityExportFile.cpp
        ${_catalogue_dir}/EntityExportFile.h
        ${_catalogue_dir}/EntityList.h
        ${_catalogue_dir}/EntityManufacture.cpp
        ${_catalogue_dir}/EntityManufacture.h
        ${_catalogue_dir}/EntityModelType.cpp
        ${_catalogue_dir}/EntityModelType.h
        ${_catalogue_dir}/EntityProtocol.cpp
        ${_catalogue_dir}/EntityProtocol.h
        ${_catalogue_dir}/EntityRecord.h
        ${_catalogue_dir}/EntityRelatedFile.cpp
        ${_catalogue_dir}/EntityRelatedFile.h
        ${_catalogue_dir}/IDataStore.h
    PUBLIC_LINKS basis_xml basis_loader Qt5::Core
    PUBLIC_INCLUDES "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure")
