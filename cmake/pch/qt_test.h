// The test parts of QTest that read no per-target macro (the rest of <QTest> does, so it stays in
// each test file).
#include <QtTest/qsignalspy.h>
#include <QtTest/qtestcase.h>
