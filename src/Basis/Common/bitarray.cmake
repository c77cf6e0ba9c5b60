ruridure_add_basis_part(basis_bitarray
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/BitArray.h
        BitArray.cpp
    PUBLIC_LINKS Qt5::Core)
