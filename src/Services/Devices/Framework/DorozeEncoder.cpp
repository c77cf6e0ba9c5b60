#include "Framework/DorozeEncoder.h"
#include "Framework/FrameworkLog.h"

#include "Framework/DorozeDecoder.h"

#include <QDebug>

namespace {

enum Entry {
    EntryCreate = 1,
    EntryRelease,
    EntryOpenAudio,
    EntryGetAudioType,
    EntryEncodeAudio,
    EntryCloseAudio,
    EntryIsOpenedAudio,
    EntryGetAudioBitRate,
    EntryGetAudioSampleRate,
};

template<class T>
T entry(CLibWrapBase &library, int id, const char *name)
{
    return reinterpret_cast<T>(library.GetProc(id, name));
}

} // namespace

CDorozeEncoder::~CDorozeEncoder()
{
    CDorozeEncoder::Unload();
}

bool CDorozeEncoder::Load()
{
    return Load(QString::fromLatin1(CDorozeDecoder::LibraryName));
}

bool CDorozeEncoder::Load(QString file)
{
    if (m_instance)
        return true;
    if (!CLibWrapBase::Load(file))
        return false;
    const auto create = entry<PFN_ENCODER_Create>(*this, EntryCreate, "ENCODER_Create");
    m_instance = create ? create() : nullptr;
    if (!m_instance) {
        qCWarning(lcXdiEncoder) << "CDorozeEncoder:" << file << (create ? "made no encoder" : "has no ENCODER_Create");
        CLibWrapBase::Unload();
        return false;
    }
    m_openAudio = entry<PFN_ENCODER_OpenAudio>(*this, EntryOpenAudio, "ENCODER_OpenAudio");
    m_getAudioType = entry<PFN_ENCODER_GetAudioType>(*this, EntryGetAudioType, "ENCODER_GetAudioType");
    m_encodeAudio = entry<PFN_ENCODER_EncodeAudio>(*this, EntryEncodeAudio, "ENCODER_EncodeAudio");
    m_closeAudio = entry<PFN_ENCODER_CloseAudio>(*this, EntryCloseAudio, "ENCODER_CloseAudio");
    m_isOpenedAudio = entry<PFN_ENCODER_IsOpenedAudio>(*this, EntryIsOpenedAudio, "ENCODER_IsOpenedAudio");
    m_getAudioBitRate = entry<PFN_ENCODER_GetAudioBitRate>(*this, EntryGetAudioBitRate, "ENCODER_GetAudioBitRate");
    m_getAudioSampleRate
        = entry<PFN_ENCODER_GetAudioSampleRate>(*this, EntryGetAudioSampleRate, "ENCODER_GetAudioSampleRate");
    return true;
}

void CDorozeEncoder::Unload()
{
    if (m_instance) {
        if (const auto release = entry<PFN_ENCODER_Release>(*this, EntryRelease, "ENCODER_Release"))
            release(&m_instance);
    }
    clear();
    CLibWrapBase::Unload();
}

void CDorozeEncoder::clear()
{
    m_instance = nullptr;
    m_openAudio = nullptr;
    m_getAudioType = nullptr;
    m_encodeAudio = nullptr;
    m_closeAudio = nullptr;
    m_isOpenedAudio = nullptr;
    m_getAudioBitRate = nullptr;
    m_getAudioSampleRate = nullptr;
}

bool CDorozeEncoder::OpenAudio(_AV_CODEC_TYPE codec, int sampleRate, int bitsPerSample)
{
    return m_instance && m_openAudio && m_openAudio(m_instance, codec, sampleRate, bitsPerSample) != 0;
}

_AV_CODEC_TYPE CDorozeEncoder::GetAudioType() const
{
    return m_instance && m_getAudioType ? static_cast<_AV_CODEC_TYPE>(m_getAudioType(m_instance)) : AV_CODEC_NONE;
}

bool CDorozeEncoder::EncodeAudio(char const *in, unsigned int length, char *&out, unsigned int &outLength)
{
    return m_instance && m_encodeAudio && m_encodeAudio(m_instance, in, length, &out, &outLength) != 0;
}

void CDorozeEncoder::CloseAudio()
{
    if (m_instance && m_closeAudio)
        m_closeAudio(m_instance);
}

bool CDorozeEncoder::IsOpenedAudio()
{
    return m_instance && m_isOpenedAudio && m_isOpenedAudio(m_instance) != 0;
}

int CDorozeEncoder::GetAudioBitRate() const
{
    return m_instance && m_getAudioBitRate ? m_getAudioBitRate(m_instance) : 0;
}

int CDorozeEncoder::GetAudioSampleRate() const
{
    return m_instance && m_getAudioSampleRate ? m_getAudioSampleRate(m_instance) : 0;
}
