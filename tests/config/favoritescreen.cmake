# Favourites on screen: live tabs captured from and restored onto real live panels offscreen,
# against a hub on real SQLite files.
ruridure_add_test(tst_favoritescreen LABEL config
    SOURCES tst_favoritescreen.cpp HubTestSupport.h
    LINKS favorites_screen)
add_dependencies(tst_favoritescreen RezeziveD2 ruridure_data)
