#pragma once

// What a talking stream's capture hands its encoder: the chunks of 64 bytes of speech, cut as the
// capture cuts them, with the process's shared mute. The live and decoder panels' microphone tests
// read through it whether mute and volume reached the capture.
#include "Basis/Common/AudioCapture.h"
#include "Basis/Common/AudioChunker.h"

#include <QBuffer>
#include <QByteArray>

class SentChunks : public _IAudioCapture
{
public:
    bool GetCaptureAudio(char *, unsigned long length, void *) override
    {
        sent += int(length);
        return true;
    }
    // The bytes 256 bytes of speech become on their way to the encoder.
    int capture()
    {
        QByteArray speech(256, '\x11');
        QBuffer source(&speech);
        source.open(QIODevice::ReadOnly);
        CAudioChunker chunker;
        chunker.Reset(64);
        sent = 0;
        chunker.Capture(&source, speech.size(), CAudioCapture::IsMuted(), this, nullptr);
        return sent;
    }
    int sent = 0;
};
