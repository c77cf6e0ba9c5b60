ruridure_add_fuzzer(fuzz_xml
    SOURCES
        fuzz_xml.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/SerializationInfo.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/XML.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/XmlSerializer.cpp
    LINKS Qt5::Core Qt5::Xml)
