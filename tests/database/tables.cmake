# The table operations of the configuration database, one executable per family of tables.
foreach(_table_test configdevicetables configusertables configlayouttables configeventpolicytable configmaptables)
    ruridure_add_test(tst_${_table_test} LABEL database
        SOURCES tst_${_table_test}.cpp TableTestTools.h
        LINKS database_core
        INCLUDES ${PROJECT_SOURCE_DIR}/tests/ledgerix)
endforeach()
