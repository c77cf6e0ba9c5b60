#pragma once

// What a test needs from the machine beyond the build: command-line tools and peers (servers, an
// X server). On a developer's machine a missing one skips the test function (or, in
// initTestCase(), the whole test); under CI=true it fails it, so that a machine without the
// tools cannot pass by skipping. scripts/install-deps.sh installs every tool named here.
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

namespace TestRequire {

inline bool underCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// The first of `programs` that is not on the PATH; empty when all are there.
inline QString missingTool(const QStringList &programs)
{
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    }
    return QString();
}

} // namespace TestRequire

// Ends the current test function because something it needs is not there: a skip, or under
// CI=true a failure. `reason` says what is missing.
#define RURIDURE_SKIP_OR_FAIL(reason) \
    do { \
        const QString reason_ = (reason); \
        if (TestRequire::underCi()) \
            QFAIL(qPrintable(reason_ + QStringLiteral(" (a failure under CI=true)"))); \
        QSKIP(qPrintable(reason_)); \
    } while (false)

// RURIDURE_REQUIRE_TOOLS("xdotool", "import"): every named program is on the PATH, or the test
// function ends as RURIDURE_SKIP_OR_FAIL says.
#define RURIDURE_REQUIRE_TOOLS(...) \
    do { \
        const QString missing_ = TestRequire::missingTool(QStringList {__VA_ARGS__}); \
        if (!missing_.isEmpty()) \
            RURIDURE_SKIP_OR_FAIL(missing_ \
                                  + QStringLiteral(" is not installed (scripts/install-deps.sh installs it)")); \
    } while (false)

// RURIDURE_REQUIRE(ok, reason): what the function needs is there (a peer that started, say), or
// the function ends as RURIDURE_SKIP_OR_FAIL says, with `reason`.
#define RURIDURE_REQUIRE(ok, reason) \
    do { \
        if (!(ok)) \
            RURIDURE_SKIP_OR_FAIL(reason); \
    } while (false)
