# The display object's tiles: the surface widget that paints each tile's last picture, the
# render entry the streams call from their decoding threads, and the audio output. This
# fragment sorts before the one that makes the target, so its additions wait for the folder's end.
cmake_language(DEFER CALL target_sources Vistaro PRIVATE
    Decoder.cpp
    Decoder.h
    VistaroAudio.cpp
    VistaroAudio.h
    VistaroDisplay.cpp
    VistaroImages.cpp
    VistaroImages.h
    VistaroSurface.cpp
    VistaroTiles.cpp
    VistaroSurface.h)
cmake_language(DEFER CALL target_link_libraries Vistaro PUBLIC Qt5::Widgets PRIVATE Qt5::Multimedia PkgConfig::FFMPEG)
