ruridure_add_basis_part(basis_messages
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/MessageSender.h
        MessageSender.cpp
    PUBLIC_LINKS basis_threads Qt5::Core)
