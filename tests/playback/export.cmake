# The own-format clip writer with frames of two channels; its clips are read back byte by byte by
# clip_validator.py.
ruridure_add_test(tst_nvrexport LABEL playback TIMEOUT 120
    SOURCES tst_nvrexport.cpp
    LINKS export_writers)
