#pragma once

#include "McxExport.h"

// The capture library's transport: TCP and UDP sockets of the operating system behind static
// operations on a socket handle (0 means none). Time-outs are in milliseconds and bound each
// wait for the socket to become ready; transfers never raise SIGPIPE.
class MCX_EXPORT CSockUtil
{
public:
    CSockUtil() { Init(); }
    ~CSockUtil() { Init(); }
    void Init() { }

    // Bytes received (flags such as MSG_PEEK pass through), 0 on time-out, -1 on failure or
    // when the peer has closed.
    static int Recv(unsigned int sock, unsigned long timeout, unsigned char *buf, int len, unsigned long flags);
    // Exactly len bytes, or -1.
    static int RecvAll(unsigned int sock, unsigned long timeout, unsigned char *buf, int len, unsigned long flags);
    // Bytes sent, or -1 (also on time-out).
    static int Send(unsigned int sock, unsigned long timeout, const unsigned char *buf, int len, unsigned long flags);
    // The whole buffer (len), or -1.
    static int SendAll(unsigned int sock, unsigned long timeout, const unsigned char *buf, int len,
                       unsigned long flags);

    // A connected TCP socket to the host's first address that answers in time, or 0.
    static unsigned int Connect(const char *host, unsigned short port, unsigned long timeout);
    static unsigned int Connect(const wchar_t *host, unsigned short port, unsigned long timeout);
    // Connects an existing TCP socket: 0 when connected, -1 otherwise.
    static int Connect(unsigned int sock, const char *host, unsigned short port, unsigned long timeout);
    static int Connect(unsigned int sock, const wchar_t *host, unsigned short port, unsigned long timeout);
    // The address is an IPv4 address in network byte order.
    static int Connect(unsigned int sock, unsigned long address, unsigned short port, unsigned long timeout);

    // IPv4 addresses (network byte order) of a dotted or named host: the number written (at most
    // count), 0 when it has none, -1 when count is not positive.
    static int StrToAddr(const char *host, unsigned long *address, int count);
    static int StrToAddr(const wchar_t *host, unsigned long *address, int count);
    static int GetHostByName(const char *host, unsigned long *address, int count);
    static int GetHostByName(const wchar_t *host, unsigned long *address, int count);

    // True when the peer has ended its side of the connection (what it sent may still be
    // waiting to be read): a reply that is not whole yet never will be.
    static bool PeerClosed(unsigned int sock);
    // 0 when the mode is set, -1 otherwise.
    static int SetBlockingMode(unsigned int sock, bool blocking);
    // A UDP socket bound to the port on every local address (0: one the system picks), or 0.
    static unsigned int BindUDP(unsigned short port);
    // The local port of a bound socket, 0 when it has none.
    static unsigned short LocalPort(unsigned int sock);
    static void Close(unsigned int sock);
};
