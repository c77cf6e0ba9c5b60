ruridure_add_basis_part(basis_vastats
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/VAStatistics.h
        VAStatistics.cpp
    PUBLIC_LINKS Qt5::Core)
