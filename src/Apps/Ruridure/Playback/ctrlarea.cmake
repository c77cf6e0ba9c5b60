# The control area and its dialogs sit in a layer of their own above Lists.
add_subdirectory(Controls)
