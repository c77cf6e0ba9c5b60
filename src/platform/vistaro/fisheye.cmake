# Fisheye views and analytics overlays. The dewarp of the circular picture into flat views and panoramas, drawn by
# the render entry on the decoding thread.
cmake_language(DEFER CALL target_sources Vistaro PRIVATE
    FisheyeDewarp.cpp
    FisheyeDewarp.h)
# The analytics overlays drawn into each picture.
cmake_language(DEFER CALL target_sources Vistaro PRIVATE
    VistaroOverlay.cpp
    VistaroOverlay.h)
