ruridure_add_basis_part(basis_text
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/StrList.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/StringLineParser.h
        StrList.cpp
        StringLineParser.cpp
    PUBLIC_LINKS Qt5::Core)
