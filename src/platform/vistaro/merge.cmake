# Joining and splitting the cells of the layout being edited.
target_sources(Vistaro PRIVATE VistaroMerge.cpp)
