# The SEED-CBC cipher (plain C routines) and the stored-password form built on it.
ruridure_add_basis_part(basis_seed
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/SeedCbc.h
        SeedCbc.cpp)

ruridure_add_basis_part(basis_password
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/StoredPassword.h
        StoredPassword.cpp
    PUBLIC_LINKS basis_seed Qt5::Core)
