ruridure_add_basis_part(basis_xml
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/ISerializable.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/SerializationInfo.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/XML.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/XmlSerializer.h
        SerializationInfo.cpp
        XML.cpp
        XmlSerializer.cpp
    PUBLIC_LINKS Qt5::Core Qt5::Xml)
