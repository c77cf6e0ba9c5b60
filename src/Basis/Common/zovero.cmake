# The Zovero look-up record and its payload scramble, shared by every client of the service.
ruridure_add_basis_part(basis_zovero
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/LocrlyPacket.h
        LocrlyPacket.cpp)
