# The SEED-CBC cipher (plain C routines), the stored-password form built on it and the login-password
# verifier.
ruridure_add_basis_part(basis_seed
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/SeedCbc.h
        SeedCbc.cpp)

ruridure_add_basis_part(basis_password
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/PasswordVerifier.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/StoredPassword.h
        PasswordVerifier.cpp
        StoredPassword.cpp
    PUBLIC_LINKS basis_seed OpenSSL::Crypto Qt5::Core)
