#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// SEED-CBC as OpenSSL computes it (its legacy provider), the second opinion for the cipher tests.
// Returns false when the command is missing or fails; the caller decides between skip and fail.
inline bool OpensslSeedCbc(const QByteArray &key, const QByteArray &iv, const QByteArray &input, bool encrypt,
                           QByteArray *output, QString *error)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        *error = QStringLiteral("openssl is not installed");
        return false;
    }
    QStringList args {QStringLiteral("enc"),          QStringLiteral("-seed-cbc"),      QStringLiteral("-provider"),
                      QStringLiteral("legacy"),       QStringLiteral("-provider"),      QStringLiteral("default"),
                      QStringLiteral("-K"),           QString::fromLatin1(key.toHex()), QStringLiteral("-iv"),
                      QString::fromLatin1(iv.toHex())};
    if (!encrypt)
        args << QStringLiteral("-d");
    QProcess process;
    process.start(openssl, args);
    if (!process.waitForStarted(10000)) {
        *error = process.errorString();
        return false;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    *output = process.readAllStandardOutput();
    return true;
}

// Under CI a missing tool is a failure; on a developer's machine the case is skipped.
#define REQUIRE_OPENSSL_SEED(key, iv, input, encrypt, output) \
    do { \
        QString opensslError_; \
        if (!OpensslSeedCbc((key), (iv), (input), (encrypt), (output), &opensslError_)) { \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                QFAIL(qPrintable(QStringLiteral("openssl SEED-CBC unavailable: ") + opensslError_)); \
            QSKIP(qPrintable(QStringLiteral("openssl SEED-CBC unavailable: ") + opensslError_)); \
        } \
    } while (false)
