#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Collects every Qt message of every thread while it lives, and passes them on as before.
class CMessageRecorder
{
public:
    CMessageRecorder()
    {
        QMutexLocker locker(&lock());
        messages().clear();
        previous() = qInstallMessageHandler(&CMessageRecorder::record);
    }
    ~CMessageRecorder() { qInstallMessageHandler(previous()); }

    CMessageRecorder(const CMessageRecorder &) = delete;
    CMessageRecorder &operator=(const CMessageRecorder &) = delete;

    // The messages that contain any of the texts.
    QStringList matching(const QStringList &texts) const
    {
        QMutexLocker locker(&lock());
        QStringList found;
        for (const QString &message : qAsConst(messages())) {
            for (const QString &text : texts) {
                if (message.contains(text)) {
                    found << message;
                    break;
                }
            }
        }
        return found;
    }

    // What Qt says when a connection is touched from a thread it does not belong to, or is
    // removed while a thread still uses it.
    static QStringList threadMisuseTexts()
    {
        return {QStringLiteral("does not belong to the calling thread"), QStringLiteral("still in use")};
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        QtMessageHandler next = nullptr;
        {
            QMutexLocker locker(&lock());
            messages() << text;
            next = previous();
        }
        if (next)
            next(type, context, text);
    }
    static QMutex &lock()
    {
        static QMutex mutex;
        return mutex;
    }
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};
