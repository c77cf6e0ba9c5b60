// The asset tool draws the same bytes every time: two runs into two folders give equal files, and
// they equal what the build compiled into the skin.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_SkinArt : public QObject
{
    Q_OBJECT

private slots:
    void outputIsByteIdentical();

private:
    static QMap<QString, QByteArray> run(const QString &folder);
};

QMap<QString, QByteArray> tst_SkinArt::run(const QString &folder)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(SKIN_ART_TOOL), {QStringLiteral(SKIN_ART_MANIFEST), folder});
    if (!tool.waitForFinished(300000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

void tst_SkinArt::outputIsByteIdentical()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    const QMap<QString, QByteArray> a = run(first.path());
    const QMap<QString, QByteArray> b = run(second.path());
    QVERIFY(a.size() > 700);
    QCOMPARE(a.keys(), b.keys());
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        QVERIFY2(it.value() == b.value(it.key()), qPrintable(it.key()));
    for (const char *name : {"images/logo.png", "wav/zovivevo_sound_1.wav", "images/btn_top_exit_nor.png"}) {
        QFile compiled(QStringLiteral(":/RezeziveD2/") + QString::fromLatin1(name));
        QVERIFY2(compiled.open(QIODevice::ReadOnly), name);
        QCOMPARE(compiled.readAll(), a.value(QString::fromLatin1(name)));
    }
}

QTEST_GUILESS_MAIN(tst_SkinArt)

#include "tst_skinart.moc"
