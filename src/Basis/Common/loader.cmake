ruridure_add_basis_part(basis_loader
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/LibWrapBase.h
        LibWrapBase.cpp
    PUBLIC_LINKS Qt5::Core)
