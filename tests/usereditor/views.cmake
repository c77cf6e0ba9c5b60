# The users page's user table and user-group tree, offscreen with the real skin.
ruridure_add_test(tst_userviews LABEL usereditor
    SOURCES tst_userviews.cpp
    LINKS user_editor Qt5::Widgets)
add_dependencies(tst_userviews RezeziveD2)
# The "Authority" tab of the user dialogs offscreen.
ruridure_add_test(tst_userauthority LABEL usereditor
    SOURCES tst_userauthority.cpp
    LINKS user_editor Qt5::Widgets)
add_dependencies(tst_userauthority RezeziveD2)
# The "Name" tabs of the user dialogs offscreen.
ruridure_add_test(tst_usernames LABEL usereditor
    SOURCES tst_usernames.cpp
    LINKS user_editor Qt5::Widgets)
add_dependencies(tst_usernames RezeziveD2)
# The "Device" and "Favorite" tabs of the user dialogs offscreen.
ruridure_add_test(tst_userallow LABEL usereditor
    SOURCES tst_userallow.cpp
    LINKS user_editor Qt5::Widgets)
add_dependencies(tst_userallow RezeziveD2)
# The add and modify dialogs of users and user groups offscreen.
ruridure_add_test(tst_userdialogs LABEL usereditor
    SOURCES tst_userdialogs.cpp
    LINKS user_editor Qt5::Widgets)
add_dependencies(tst_userdialogs RezeziveD2)
# The "User" tab in the real program under X with openbox: a group and a user added, saved and
# logged in.
ruridure_add_test(tst_userprogram LABEL usereditor XVFB_WM TIMEOUT 600
    SOURCES tst_userprogram.cpp
    LINKS Qt5::Gui
    DEFINES RURIDURE_ORGANIZATION="${RURIDURE_ORGANIZATION}")
add_dependencies(tst_userprogram ruridure RezeziveD2 Ledgerix ruridure_data ruridure_translations)
