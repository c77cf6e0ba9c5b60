#pragma once

// Certificates for the tests' TLS servers, made with the openssl command: prime256v1 keys valid
// for two days, written as PEM files. A failure gives the command and what openssl printed.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestCertificates {

inline bool runOpenssl(const QStringList &arguments, QString *error)
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0)
        return true;
    *error = QStringLiteral("openssl %1: %2")
                 .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(openssl.readAll()));
    return false;
}

inline QStringList newKey()
{
    return {QStringLiteral("-newkey"),  QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"),   QStringLiteral("-days"),
            QStringLiteral("2")};
}

// A self-signed certificate for `subject` ("/CN=..."); also what a test authority is.
inline bool makeSelfSigned(const QString &subject, const QString &keyPath, const QString &certPath, QString *error)
{
    return runOpenssl(QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + newKey()
                          + QStringList {QStringLiteral("-subj"), subject, QStringLiteral("-keyout"), keyPath,
                                         QStringLiteral("-out"), certPath},
                      error);
}

// A certificate for the IP address `address`, signed by the authority `caCert`/`caKey`.
inline bool makeSignedFor(const QString &address, const QString &caCert, const QString &caKey, const QString &keyPath,
                          const QString &certPath, QString *error)
{
    return runOpenssl(QStringList {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-CA"), caCert,
                                   QStringLiteral("-CAkey"), caKey}
                          + newKey()
                          + QStringList {QStringLiteral("-subj"), QStringLiteral("/CN=") + address,
                                         QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:") + address,
                                         QStringLiteral("-addext"),
                                         QStringLiteral("basicConstraints=critical,CA:FALSE"),
                                         QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath},
                      error);
}

} // namespace TestCertificates
