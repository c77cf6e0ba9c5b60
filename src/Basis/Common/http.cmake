ruridure_add_basis_part(basis_http
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/HttpRequest.h
        HttpRequest.cpp
    PUBLIC_LINKS basis_text Qt5::Core Qt5::Network)

# The accepted device certificates (one digest per device key), read by every HTTPS user of devices.
ruridure_add_basis_part(basis_pins
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/CertificatePins.h
        CertificatePins.cpp
    PUBLIC_LINKS Qt5::Core Qt5::Network)
