#pragma once

#include "McxExport.h"

#include <QString>

// A cursor over the caller's NUL-terminated 8-bit text; what a Consume call passes over is
// copied into the parser's own token buffer, which grows to hold it.
class MCX_EXPORT QStringLineParser
{
public:
    QStringLineParser();
    explicit QStringLineParser(const char *text);
    ~QStringLineParser();
    QStringLineParser(const QStringLineParser &) = delete;
    QStringLineParser &operator=(const QStringLineParser &) = delete;

    void SetString(const char *text);
    const char *GetPtr() const { return m_pCursor; }
    const char *GetString() const { return m_pToken; }
    unsigned long TokenCapacity() const { return m_nTokenCap; }

    bool GoNextLine();
    bool GoNextWord(char separator);
    int CopyUntil(char *out, const unsigned char *mask) const;
    unsigned long ConsumeUntil(const unsigned char *mask);
    unsigned long ConsumeUntil(char stop);
    unsigned long ConsumeInteger();
    float ConsumeFloat();
    bool NumEqualIgnoreCase(const char *word, unsigned long n) const;
    bool NumEqualIgnoreCase(const char *word) const;
    void ConsumeLength(unsigned long n);

    static unsigned int Find(const char *text, unsigned long textLen, const char *pattern, unsigned long patLen);
    static unsigned int FindIgnoreCase(const char *text, unsigned long textLen, const char *pattern,
                                       unsigned long patLen);

    static const unsigned char (&sEOLMask)[256];
    static const unsigned char (&sEOLWhitespaceMask)[256];
    static const unsigned char (&sWhitespaceMask)[256];
    static const unsigned char (&sDigitMask)[256];
    static const unsigned char (&sWordMask)[256];
    static const unsigned char (&sCaseInsensitiveMask)[256];

private:
    // Copies n bytes from the cursor into the token and moves the cursor past them.
    void TakeToken(unsigned long n);

    const char *m_pCursor = nullptr;
    char *m_pToken = nullptr;
    unsigned long m_nTokenCap = 0;
};

class MCX_EXPORT CStrListA
{
public:
    CStrListA() = default;
    CStrListA(const QString &text, const char *separators);
    virtual ~CStrListA();
    CStrListA(const CStrListA &) = delete;
    CStrListA &operator=(const CStrListA &) = delete;

    bool Extract(const QString &text, const char *separators);
    void Reset();
    QString operator[](int i) const;
    int Count() const { return m_nCount; }

private:
    int m_nCount = 0;
    QString *m_pItems = nullptr;
};

class MCX_EXPORT CStrListW
{
public:
    CStrListW() = default;
    CStrListW(const QString &text, const wchar_t *separators);
    virtual ~CStrListW();
    CStrListW(const CStrListW &) = delete;
    CStrListW &operator=(const CStrListW &) = delete;

    bool Extract(const QString &text, const wchar_t *separators);
    void Reset();
    QString operator[](int i) const;
    int Count() const { return m_nCount; }

private:
    int m_nCount = 0;
    QString *m_pItems = nullptr;
};

class MCX_EXPORT CTokenA
{
public:
    CTokenA() = default;
    CTokenA(const QString &text, const char *separators);
    virtual ~CTokenA();
    void Extract(const QString &text, const char *separators);
    const QString &Name() const { return m_name; }
    const QString &Value() const { return m_value; }
    bool operator==(const CTokenA &o) const { return m_name == o.m_name && m_value == o.m_value; }
    bool operator!=(const CTokenA &o) const { return !(*this == o); }

private:
    QString m_name;
    QString m_value;
};

class MCX_EXPORT CTokenW
{
public:
    CTokenW() = default;
    CTokenW(const QString &text, const wchar_t *separators);
    virtual ~CTokenW();
    void Extract(const QString &text, const wchar_t *separators);
    const QString &Name() const { return m_name; }
    const QString &Value() const { return m_value; }
    bool operator==(const CTokenW &o) const { return m_name == o.m_name && m_value == o.m_value; }
    bool operator!=(const CTokenW &o) const { return !(*this == o); }

private:
    QString m_name;
    QString m_value;
};

// A growable byte buffer that holds exactly what was added.
class MCX_EXPORT CBuffer
{
public:
    CBuffer() = default;
    virtual ~CBuffer();
    CBuffer(const CBuffer &) = delete;
    CBuffer &operator=(const CBuffer &) = delete;

    // False (and nothing changed) for a negative count or a total beyond the int range.
    bool Add(const unsigned char *bytes, int n);
    const unsigned char *Data() const { return m_pData; }
    int Length() const { return m_nLength; }
    int Capacity() const { return m_nCapacity; }

private:
    unsigned char *m_pData = nullptr;
    int m_nCapacity = 0;
    int m_nLength = 0;
};

// The HTTP class keeps its host and port; it carries no transfer, and every request and reply
// operation reports failure.
class MCX_EXPORT CHttp
{
public:
    CHttp() { Init(); }
    virtual ~CHttp() = default;

    bool Connect(const char *host, int port);
    void Init();
    void Disconnect() { Init(); }
    const QString &Host() const { return m_host; }
    int Port() const { return m_nPort; }

    bool RequestUri(const char *, const char *, const char *, QString &header, QString &body, bool, bool);
    bool RequestUri(const char *, const char *, const char *, QString &header, CBuffer &body, bool, bool);
    bool UploadFile(const char *, const char *, const char *, QString &header, CBuffer &body, bool, bool);
    bool PostFile(const char *, const char *, const char *name, CBuffer &file, QString &header, QString &body, bool,
                  bool);
    bool RecvReply(void *, QString &header, QString &body);
    bool RecvReply(void *, QString &header, CBuffer &body);

    // The multipart texts PostFile prepares: header lines, part head, tail.
    const QByteArray &MultipartHeader() const { return m_multipartHeader; }
    const QByteArray &MultipartHead() const { return m_multipartHead; }
    const QByteArray &MultipartTail() const { return m_multipartTail; }

private:
    QString m_host;
    int m_nPort = 0;
    int m_nState = 0;
    int m_nSocket = 0;
    QByteArray m_multipartHeader;
    QByteArray m_multipartHead;
    QByteArray m_multipartTail;
};
