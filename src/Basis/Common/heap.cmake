ruridure_add_basis_part(basis_heap
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/HeapSettings.h
        HeapSettings.cpp)
