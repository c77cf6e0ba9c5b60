ruridure_add_basis_part(basis_audio
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/AudioChunker.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/AudioCapture.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/AudioOutBuffer.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/WaveAudioSink.h
        AudioChunker.cpp
        AudioCapture.cpp
        AudioOutBuffer.cpp
        WaveAudioSink.cpp
    PUBLIC_LINKS basis_messages Qt5::Core Qt5::Multimedia)
