# Tile layouts: the layout item, the layout set with the built-in layouts, and the stored layout
# row that the configuration database reads and writes.
ruridure_add_app_library(device_layouts
    SOURCES
        BuiltInLayouts.cpp
        BuiltInLayouts.h
        DispViewMatrixInfo.h
        CustomLayout.cpp
        CustomLayout.h
        LayoutItem.cpp
        LayoutItem.h
        LayoutStruct.h
    PUBLIC_LINKS basis_xml Qt5::Core Qt5::Xml
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)

# The maker's model definitions list ("ModelList.xml").
ruridure_add_app_library(device_modellist
    SOURCES
        NVModelDefineUtilV2.cpp
        NVModelDefineUtilV2.h
    PUBLIC_LINKS basis_xml Qt5::Core Qt5::Xml
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
