# The conversion of decoded pictures into tiles' pictures, a library of its own so that
# bench_tilescale measures the display's own code beside the scaler's filters.
ruridure_add_library(vistaro_tileconvert STATIC
    SOURCES
        ColourConversion.h
        PlaneReduction.h
        TileConverter.cpp
        TileConverter.h
    PUBLIC_LINKS vistaro_headers PkgConfig::FFMPEG)
target_link_libraries(Vistaro PRIVATE vistaro_tileconvert)
