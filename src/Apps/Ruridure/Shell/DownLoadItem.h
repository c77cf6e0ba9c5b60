#pragma once

#include "SnapshotReply.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>
#include <asio/ssl.hpp>

#include <QMutex>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <string>

// The snapshot of one camera: one HTTP/1.1 exchange per request() on the downloader's I/O
// thread, all of it asynchronous (the name resolution too) and bounded by a deadline; the
// picture is written through a temporary file that replaces the old one only when a whole JPEG
// body arrived. With SSL on the exchange runs over TLS, the peer verified against the
// downloader's trusted certificates and the host name or address.
//
// Every pending operation holds a shared reference to the item, so the item lives until its
// last handler has run. The handlers run on the item's strand; m_mutex guards the flags, which
// the GUI thread's request(), Disconnect() and Close() also touch.
class CDownLoadItem : public std::enable_shared_from_this<CDownLoadItem>
{
public:
    static const char *const kPath;

    CDownLoadItem(asio::io_context &io, std::string key, asio::ssl::context *tls);
    ~CDownLoadItem();

    // `filePath` empty refuses the exchange (the host gave no safe file name).
    void setConnectInfo(const std::string &host, int port, int channel, const std::string &login,
                        const std::string &password, const std::string &authorization, bool removeOldPicture, bool ssl,
                        const QString &filePath);
    void setBasicAuth(const std::string &authorization);
    // Starts one exchange unless one is under way or the item is stopped; false when it did not.
    bool request();
    void Disconnect();
    void Close();
    void Initialize();
    void SetEnable(bool enable);
    bool IsEnabled();
    bool IsConnected();
    bool IsBusy();
    QString FilePath();
    // The request text the next exchange sends.
    std::string BuildRequest();

    // The deadline of one exchange, from request() to the last byte.
    static void SetExchangeTimeoutMs(int ms);
    static int ExchangeTimeoutMs();

private:
    void start(unsigned exchange);
    void handle_resolve(unsigned exchange, const std::error_code &error,
                        const asio::ip::tcp::resolver::results_type &results);
    void handle_connect(unsigned exchange, const std::error_code &error);
    void handle_handshake(unsigned exchange, const std::error_code &error);
    void handle_write_request(unsigned exchange, const std::error_code &error);
    void handle_read(unsigned exchange, const std::error_code &error, std::size_t bytes);
    void readMore(unsigned exchange);
    bool stale(unsigned exchange) const { return exchange != m_nExchange.load(); }
    void AbnormalDisconnect(const std::error_code &error, const char *reason);
    void finish();
    bool makeImageFile(const char *data, std::size_t size);
    asio::ip::tcp::socket &socket();
    void closeSocket();

    asio::io_context &m_io;
    asio::strand<asio::io_context::executor_type> m_strand;
    asio::ssl::context *m_pTls;
    asio::ip::tcp::resolver m_resolver;
    asio::steady_timer m_deadline;
    // One of the two per exchange; Connection: close ends each one.
    std::unique_ptr<asio::ip::tcp::socket> m_plain;
    std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket>> m_secure;
    std::string m_request;
    std::string m_response;
    std::array<char, 16384> m_chunk {};
    CSnapshotReply m_reply;
    const std::string m_key;
    // Counts exchanges, so that a late handler of an earlier one does nothing.
    std::atomic<unsigned> m_nExchange {0};

    QMutex m_mutex; // guards everything below
    std::string m_host;
    int m_nPort = 0;
    int m_nChannel = 0;
    std::string m_login;
    std::string m_password;
    std::string m_authorization;
    bool m_bSsl = false;
    QString m_filePath;
    bool m_bBusy = false;
    bool m_bEnabled = true;
    bool m_bClosed = false;
    bool m_bStopped = false;
    bool m_bConnecting = false;
    bool m_bConnected = false;
};
