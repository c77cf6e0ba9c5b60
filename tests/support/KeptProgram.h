#pragma once

// One program start shared by the test functions of one set-up, each starting where the one
// before passed. A function names its set-up (empty: a program of its own); the program a passed
// function of a set-up leaves running serves the next function of the same set-up, and is ended
// after a failure, which may leave any state behind, and before a function of another set-up.
//
//     init():    if (m_kept.serves(setUpOf(function), m_program)) return; // else stop, new home
//                m_kept.forget();
//     set-up:    if (m_kept.holds("mine")) { reset what the last function changed } else { start;
//                m_kept.keep("mine"); }
//     cleanup(): if (!m_kept.staysAfter(setUpOf(function))) stop the program;
#include <QProcess>
#include <QString>
#include <QTest>

class KeptProgram
{
public:
    // Whether the running program was kept for a function of `setUp`.
    bool serves(const QString &setUp, const QProcess &program) const
    {
        return holds(setUp) && program.state() == QProcess::Running;
    }
    bool holds(const QString &setUp) const { return !m_setUp.isEmpty() && m_setUp == setUp; }
    // The program now running was started for `setUp`.
    void keep(const QString &setUp) { m_setUp = setUp; }
    void forget() { m_setUp.clear(); }
    // From cleanup(): whether the program stays for the next function (the current one, of
    // `setUp`, passed); forgotten when it does not.
    bool staysAfter(const QString &setUp)
    {
        if (QTest::currentTestFailed() || !holds(setUp)) {
            forget();
            return false;
        }
        return true;
    }

private:
    QString m_setUp;
};
