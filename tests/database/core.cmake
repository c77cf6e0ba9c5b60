ruridure_add_test(tst_configdatabase LABEL database
    SOURCES tst_configdatabase.cpp DatabaseTestTools.h
    LINKS database_core
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/ledgerix)

ruridure_add_test(tst_activelogdatabase LABEL database
    SOURCES tst_activelogdatabase.cpp DatabaseTestTools.h
    LINKS database_core
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/ledgerix)

ruridure_add_test(tst_eventdatabase LABEL database
    SOURCES tst_eventdatabase.cpp DatabaseTestTools.h
    LINKS database_core
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/ledgerix)

ruridure_add_test(tst_databasedurability LABEL database
    SOURCES tst_databasedurability.cpp DatabaseTestTools.h
    LINKS database_core
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/ledgerix)

ruridure_add_test(tst_configimport LABEL database
    SOURCES tst_configimport.cpp DatabaseTestTools.h
    LINKS database_core
    INCLUDES ${PROJECT_SOURCE_DIR}/tests/ledgerix)
