/*
 * Feeds LiveSnapshot's static functions folders, names, pictures and dialog answers, then checks
 * the paths they return and the files they leave on disk. Qt Test runs a slot once for each row
 * its "_data" twin fills, so the rows hold the rules and the slot bodies hold the checks. Every
 * run that writes does so in a temporary folder of its own. The last pair goes through the whole
 * save, with a callback in the dialog's place that records what it was given and answers from the
 * row.
 */
#include "LiveSnapshot.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

using namespace REZEZIVED2;

// Where a snapshot is proposed and what is written for the name the operator chose.
class tst_LiveSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void proposedFileStaysInTheFolder_data();
    void proposedFileStaysInTheFolder();
    void folderDefaultsToThePicturesLocation();
    void filterOffersBmpJpgAndAll();
    void savesInTheFormatTheNameNames_data();
    void savesInTheFormatTheNameNames();
    void askAndSaveProposesThenWritesTheChoice_data();
    void askAndSaveProposesThenWritesTheChoice();
};

void tst_LiveSnapshot::proposedFileStaysInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("no name: the time") << ""
                                       << "20240307_093005.bmp";
    QTest::newRow("a camera's name") << "Lobby"
                                     << "Lobby.bmp";
    // Each slash and each dot of the name becomes one underscore: "../../" gives six, then "etc",
    // one more for the slash, and "passwd".
    QTest::newRow("a path in the name") << "../../etc/passwd"
                                        << "______etc_passwd.bmp";
    QTest::newRow("an absolute path") << "/tmp/x"
                                      << "_tmp_x.bmp";
    QTest::newRow("dots alone") << ".."
                                << "__.bmp";
    // The literal is a\..\b, so the four characters between the letters give four underscores, on
    // a system where a back slash separates nothing.
    QTest::newRow("back slashes") << "a\\..\\b"
                                  << "a____b.bmp";
    QTest::newRow("blank name: the time") << "   "
                                          << "20240307_093005.bmp";
}

void tst_LiveSnapshot::proposedFileStaysInTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The time is passed in, so the rows without a name can expect the exact text 20240307_093005.
    const QDateTime now(QDate(2024, 3, 7), QTime(9, 30, 5));
    const QString path = LiveSnapshot::ProposedPath(dir.path(), name, now);
    QCOMPARE(path, dir.path() + QLatin1Char('/') + file);
    // Asks the path itself for its folder: a separator left in the name would move the file to
    // another one.
    QCOMPARE(QFileInfo(path).absoluteDir(), QDir(dir.path()));
}

void tst_LiveSnapshot::folderDefaultsToThePicturesLocation()
{
    // A folder that is set comes back as it is; the test never creates this one.
    QCOMPARE(LiveSnapshot::SnapshotFolder(QStringLiteral("/srv/shots")), QStringLiteral("/srv/shots"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(LiveSnapshot::SnapshotFolder(QString()), pictures.isEmpty() ? QDir::homePath() : pictures);
    // With no folder set, the result must not fall to the directory the program was started in,
    // unless the pictures location is that very directory.
    QVERIFY(LiveSnapshot::SnapshotFolder(QString()) != QDir::currentPath() || pictures == QDir::currentPath());
}

void tst_LiveSnapshot::filterOffersBmpJpgAndAll()
{
    // Qt splits the filters at ";;". Their order counts: a name typed without an extension takes
    // the first one's type, BMP, when the dialog names no other.
    QCOMPARE(LiveSnapshot::FileFilter(), QStringLiteral("BMP Files (*.bmp);;JPG Files (*.jpg);;All Files (*)"));
}

void tst_LiveSnapshot::savesInTheFormatTheNameNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("codec"); // as ffprobe names it
    QTest::newRow("jpg") << "shot.jpg" << true << "mjpeg";
    QTest::newRow("upper-case JPG") << "shot.JPG" << true << "mjpeg";
    QTest::newRow("bmp") << "shot.bmp" << true << "bmp";
    // SaveImage adds no extension of its own and reports false; in AskAndSave's rows the same kind
    // of name is completed first.
    QTest::newRow("no extension") << "shot" << false << "";
    QTest::newRow("unknown format") << "shot.xyz" << false << "";
    // The last dot of this path belongs to the folder, so a format looked for in the whole path
    // would find "d/shot".
    QTest::newRow("dot only in the folder") << "sub.d/shot" << false << "";
}

void tst_LiveSnapshot::savesInTheFormatTheNameNames()
{
    QFETCH(QString, file);
    QFETCH(bool, written);
    QFETCH(QString, codec);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder has to exist, or that row would fail for want of it and not for the missing
    // extension.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub.d")));
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const QString path = dir.filePath(file);
    QCOMPARE(LiveSnapshot::SaveImage(picture, path), written);
    // A refused save leaves no file behind, not even an empty one.
    QCOMPARE(QFileInfo::exists(path), written);
    if (!written)
        return;
    // A program other than Qt reads the file back, so its content has to match its name. Without
    // ffprobe the rows that write fail; they are not skipped.
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    QVERIFY2(!ffprobe.isEmpty(), "ffprobe is not installed");
    QProcess probe;
    probe.start(ffprobe,
                {"-v", "error", "-print_format", "json", "-show_entries", "stream=codec_name,width,height", path});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitCode(), 0);
    // Output that is not the expected JSON ends as an empty object here, and the comparisons below
    // fail on it.
    const QJsonObject stream
        = QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray().at(0).toObject();
    QCOMPARE(stream.value("codec_name").toString(), codec);
    QCOMPARE(stream.value("width").toInt(), 1920);
    QCOMPARE(stream.value("height").toInt(), 1080);
}

void tst_LiveSnapshot::askAndSaveProposesThenWritesTheChoice_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the folder; empty: cancelled
    QTest::addColumn<QString>("selected"); // the filter the dialog says was selected; empty: it does not say
    QTest::addColumn<QString>("written");
    // AskAndSave returns an optional bool, flattened here: no value is -1, false is 0, true is 1.
    QTest::addColumn<int>("result"); // -1 none, 0 not written, 1 written
    const QString none;
    QTest::newRow("cancelled") << QString() << none << QString() << -1;
    QTest::newRow("written") << QStringLiteral("chosen.bmp") << none << QStringLiteral("chosen.bmp") << 1;
    QTest::newRow("no extension: the first filter's")
        << QStringLiteral("chosen") << none << QStringLiteral("chosen.bmp") << 1;
    QTest::newRow("no extension, JPG Files selected")
        << QStringLiteral("chosen") << QStringLiteral("JPG Files (*.jpg)") << QStringLiteral("chosen.jpg") << 1;
    // A filter of no type of its own leaves the name to the first filter's.
    QTest::newRow("no extension, All Files selected")
        << QStringLiteral("chosen") << QStringLiteral("All Files (*)") << QStringLiteral("chosen.bmp") << 1;
    // An extension the operator typed wins over the selected filter, unless the whole name is
    // still the proposal.
    QTest::newRow("an extension of its own, JPG Files selected")
        << QStringLiteral("chosen.bmp") << QStringLiteral("JPG Files (*.jpg)") << QStringLiteral("chosen.bmp") << 1;
    // GTK's dialog hands the proposal back as it was when a type is picked: its ".bmp" is the
    // program's, and the type picked names the file.
    QTest::newRow("the proposal untouched, JPG Files selected")
        << QStringLiteral("Door.bmp") << QStringLiteral("JPG Files (*.jpg)") << QStringLiteral("Door.jpg") << 1;
    QTest::newRow("the proposal untouched, All Files selected")
        << QStringLiteral("Door.bmp") << QStringLiteral("All Files (*)") << QStringLiteral("Door.bmp") << 1;
    // Door.jpg is no longer the proposed Door.bmp, so it counts as typed and keeps its type.
    QTest::newRow("the proposal's name typed with .jpg, BMP Files selected")
        << QStringLiteral("Door.jpg") << QStringLiteral("BMP Files (*.bmp)") << QStringLiteral("Door.jpg") << 1;
    // The operator did choose, so the result is false and not empty, and no file appears.
    QTest::newRow("no format") << QStringLiteral("chosen.txt") << none << QStringLiteral("chosen.txt") << 0;
}

// The one save of the panels: the dialog gets the caption, the filter and a file proposed in the
// preference's folder under the picture's name; only a chosen file is written.
void tst_LiveSnapshot::askAndSaveProposesThenWritesTheChoice()
{
    QFETCH(QString, chosen);
    QFETCH(QString, selected);
    QFETCH(QString, written);
    QFETCH(int, result);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString caption, proposed, filter;
    // The callback holds this function's locals by reference, so it may only run while they live.
    LiveSnapshot::SetSaveNameAsker([&](QWidget *, const QString &c, const QString &p, const QString &f) {
        caption = c;
        proposed = p;
        filter = f;
        return chosen.isEmpty() ? UI::SaveChoice() : UI::SaveChoice(dir.filePath(chosen), selected);
    });
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::optional<bool> saved = LiveSnapshot::AskAndSave(nullptr, nullptr, QStringLiteral("Save As"), picture,
                                                               dir.path(), QStringLiteral("Door"));
    // Taken out before the first check, since a failing QCOMPARE returns at once and would leave
    // the callback set with dangling references.
    LiveSnapshot::SetSaveNameAsker(nullptr);
    QCOMPARE(caption, QStringLiteral("Save As"));
    QCOMPARE(proposed, dir.filePath(QStringLiteral("Door.bmp")));
    QCOMPARE(filter, LiveSnapshot::FileFilter());
    QCOMPARE(saved.has_value(), result != -1);
    if (saved)
        QCOMPARE(int(*saved), result);
    if (!chosen.isEmpty())
        QCOMPARE(QFileInfo::exists(dir.filePath(written)), result == 1);
    // Written in the type its name names, and nothing beside it.
    if (result == 1) {
        // The list must hold the one name: when Door.bmp turns into Door.jpg, no Door.bmp may
        // remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {written});
        const QByteArray type = QFileInfo(written).suffix() == QLatin1String("jpg") ? "jpeg" : "bmp";
        // Qt calls the format "jpeg" where the suffix is "jpg", hence the mapping above.
        QCOMPARE(QImageReader::imageFormat(dir.filePath(written)), type);
    }
}

// The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(tst_LiveSnapshot)
#include "tst_livesnapshot.moc"
