ruridure_add_app_library(device_records
    SOURCES
        DevStatus.cpp
        DevStatus.h
        DeviceGroupInfo.h
        DeviceInfo.cpp
        DeviceInfo.h
        DeviceInfoRecord.cpp
        DeviceInfoTexts.cpp
        DeviceStreamInfo.h
        DeviceType.cpp
        DeviceType.h
        ModelTypeIds.cpp
        ModelTypeIds.h
        OnEventInfo.h
        PxDeviceEventInfo.h
        RecordInfo.cpp
        RecordInfo.h
        SnapshotPath.cpp
        SnapshotPath.h
        TreeCameraStatus.h
        ${PROJECT_SOURCE_DIR}/include/Basis/Common/EnumString.h
        ${PROJECT_SOURCE_DIR}/include/Basis/Common/TimeB64.h
        ${PROJECT_SOURCE_DIR}/include/Basis/Common/XdiFwUpgradeReason.h
    PUBLIC_LINKS basis_xml Qt5::Core Qt5::Xml
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/include)
