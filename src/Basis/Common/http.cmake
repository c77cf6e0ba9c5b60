ruridure_add_basis_part(basis_http
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/HttpRequest.h
        HttpRequest.cpp
    PUBLIC_LINKS basis_text Qt5::Core Qt5::Network)
