/*
 * Builds small sound files in memory, writes them to a temporary directory and checks what
 * CWaveFileInfo and QEventAudioOutput make of them. The reading test takes its bytes and expected
 * values from a table of rows, and runs both overloads of GetWaveFileInfo over the same file.
 * Accepted files are checked twice, through the getters and through the header returned; refused
 * ones by a fragment of the error text. The player test uses a null audio device and expects the
 * object to delete itself.
 */
#include "WaveFiles.h"

#include "Shell/EventAudioOutput.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace WaveFiles;

// Reading the format of event sounds: only PCM WAVE files with their chunks where the file says,
// and the samples from the "data" chunk; everything else is refused with a reason.
class tst_WaveFileInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheChunks_data();
    void readsTheChunks();
    void headerIsTheCanonicalForm();
    void emptyPathGivesNothing();
    void playerWithoutOutputDeletesItself_data();
    void playerWithoutOutputDeletesItself();

private:
    // Shared by the tests and removed with the test object. The rows of readsTheChunks overwrite
    // one sound.wav in it, the other tests use names of their own.
    QTemporaryDir m_dir;
};

void tst_WaveFileInfo::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them writes to
    // an invalid directory.
    QVERIFY(m_dir.isValid());
}

// Offsets are sums of chunk sizes. With chunks before and between: 12 for the RIFF header, 16 for
// LIST (8 + 7 + 1 pad byte), 26 for the format (8 + 18), 12 for fact (8 + 4) and 8 for the data
// header put the samples at 74. The numbers in refused rows are placeholders that the test does
// not compare.
void tst_WaveFileInfo::readsTheChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("dataOffset");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<QString>("reason");

    const QByteArray samples(400, '\x11');
    // The plain layout: 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data header make
    // the offset 44.
    QTest::newRow("16-bit stereo 44100") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", samples))
                                         << true << 2 << 44100 << 16 << qint64(44) << qint64(400) << "";
    QTest::newRow("8-bit mono 8000") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", samples)) << true
                                     << 1 << 8000 << 8 << qint64(44) << qint64(400) << "";
    // A LIST chunk of odd size (padded) before the format, and a longer format chunk.
    QTest::newRow("chunks before and between")
        << riff(chunk("LIST", QByteArray(7, 'x')) + chunk("fmt ", fmtBody(1, 2, 48000, 16) + le16(0))
                + chunk("fact", le32(100)) + chunk("data", samples))
        << true << 2 << 48000 << 16 << qint64(12 + 16 + 26 + 12 + 8) << qint64(400) << "";
    // The extensible format body is 40 bytes long, 48 with its chunk header, so the samples start
    // at 68.
    QTest::newRow("extensible PCM") << riff(chunk("fmt ", extensibleFmtBody(2, 44100, 16, 1)) + chunk("data", samples))
                                    << true << 2 << 44100 << 16 << qint64(12 + 48 + 8) << qint64(400) << "";
    // The data chunk claims 100000 bytes while 400 follow; the size reported is what the file
    // holds, not what it claims.
    QTest::newRow("cut data chunk plays what is there")
        << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", samples, 100000)) << true << 1 << 8000 << 8
        << qint64(44) << qint64(400) << "";

    QTest::newRow("float samples") << riff(chunk("fmt ", fmtBody(3, 2, 44100, 32)) + chunk("data", samples)) << false
                                   << 0 << 0 << 0 << qint64(0) << qint64(0) << "not PCM";
    QTest::newRow("A-law") << riff(chunk("fmt ", fmtBody(6, 1, 8000, 8)) + chunk("data", samples)) << false << 0 << 0
                           << 0 << qint64(0) << qint64(0) << "not PCM";
    // The sub-format inside the extensible body decides here: 1 was accepted above, 3 is refused
    // like the plain format 3.
    QTest::newRow("extensible float") << riff(chunk("fmt ", extensibleFmtBody(2, 44100, 32, 3)) + chunk("data", samples))
                                      << false << 0 << 0 << 0 << qint64(0) << qint64(0) << "not PCM";
    // The 44 bytes are as many as a plain header has, so the refusal must come from the signature
    // and not from the length.
    QTest::newRow("not RIFF") << QByteArray("\xFF\xD8\xFF\xE0 a JPEG picture, not a sound at all....", 44) << false
                              << 0 << 0 << 0 << qint64(0) << qint64(0) << "not a RIFF WAVE";
    QTest::newRow("RIFF but not WAVE") << (QByteArray("RIFF", 4) + le32(40) + QByteArray("AVI ", 4) + samples) << false
                                       << 0 << 0 << 0 << qint64(0) << qint64(0) << "not a RIFF WAVE";
    // Ten bytes end inside the 12-byte RIFF header, before the form type is complete.
    QTest::newRow("shorter than a header") << QByteArray("RIFF\x10\0\0\0WA", 10) << false << 0 << 0 << 0 << qint64(0)
                                           << qint64(0) << "shorter";
    // Keeps the 8-byte chunk header and 10 of the 16 body bytes. Unlike a cut data chunk, a cut
    // format chunk is refused.
    QTest::newRow("cut format chunk") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)).left(18)) << false << 0 << 0
                                      << 0 << qint64(0) << qint64(0) << "format chunk too short";
    QTest::newRow("no data chunk") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16))) << false << 0 << 0 << 0
                                   << qint64(0) << qint64(0) << "no data chunk";
    // Both chunks are whole here; their order alone is the reason for the refusal.
    QTest::newRow("data before format") << riff(chunk("data", samples) + chunk("fmt ", fmtBody(1, 2, 44100, 16)))
                                        << false << 0 << 0 << 0 << qint64(0) << qint64(0) << "before the format";
    QTest::newRow("empty data") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", QByteArray())) << false
                                << 0 << 0 << 0 << qint64(0) << qint64(0) << "no samples";
    // The last argument gives the block alignment outright, so the channel count is what the error
    // has to name.
    QTest::newRow("no channels") << riff(chunk("fmt ", fmtBody(1, 0, 44100, 16, 2)) + chunk("data", samples)) << false
                                 << 0 << 0 << 0 << qint64(0) << qint64(0) << "0 channels";
    QTest::newRow("12 bits") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 12, 2)) + chunk("data", samples)) << false << 0
                             << 0 << 0 << qint64(0) << qint64(0) << "12 bits";
    // Two channels of 16 bits make frames of 4 bytes, which an alignment of 3 contradicts.
    QTest::newRow("block alignment off") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 3)) + chunk("data", samples))
                                         << false << 0 << 0 << 0 << qint64(0) << qint64(0) << "block alignment";
    QTest::newRow("rate 0") << riff(chunk("fmt ", fmtBody(1, 2, 0, 16)) + chunk("data", samples)) << false << 0 << 0
                            << 0 << qint64(0) << qint64(0) << "sample rate";
    // The claimed size is 2147483632. Added to the 20 bytes before the chunk's body it passes the
    // largest signed 32-bit value, 2147483647, so stepping over the chunk must neither wrap round
    // nor leave the file.
    QTest::newRow("chunk size past the end") << riff(chunk("LIST", QByteArray(8, 'x'), 0x7FFFFFF0)) << false << 0 << 0
                                             << 0 << qint64(0) << qint64(0) << "no format chunk";
}

void tst_WaveFileInfo::readsTheChunks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(qint64, dataOffset);
    QFETCH(qint64, dataSize);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(QStringLiteral("sound.wav"));
    QVERIFY(write(path, bytes));
    // The Qt form and the standard-library form read alike.
    for (int form = 0; form < 2; ++form) {
        // A new reader for each form, so the second overload cannot pass on values or an error
        // left by the first.
        CWaveFileInfo info;
        const char *header = form == 0 ? info.GetWaveFileInfo(path) : info.GetWaveFileInfo(path.toStdString());
        QCOMPARE(header != nullptr, accepted);
        // A refused file gives a null header, so the loop must go on before the reads below.
        if (!accepted) {
            QVERIFY2(info.GetError().contains(reason), qPrintable(info.GetError()));
            continue;
        }
        QCOMPARE(info.GetChannels(), channels);
        QCOMPARE(info.GetSampleRate(), rate);
        QCOMPARE(info.GetBitsPerSample(), bits);
        QCOMPARE(info.GetDataOffset(), dataOffset);
        QCOMPARE(info.GetDataSize(), dataSize);
        // Offsets 22, 24 and 34 are where the 44-byte header keeps channels, rate and bits. They
        // hold even for files whose own format chunk lies elsewhere, as after the LIST chunk.
        QCOMPARE(int(qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(header + 22))), channels);
        QCOMPARE(int(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(header + 24))), rate);
        QCOMPARE(int(qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(header + 34))), bits);
    }
}

void tst_WaveFileInfo::headerIsTheCanonicalForm()
{
    const QString path = m_dir.filePath(QStringLiteral("canonical.wav"));
    // This file already has the plain layout, so the header returned must equal its first bytes
    // exactly, sizes included.
    const QByteArray file = riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", QByteArray(100, 'a')));
    QVERIFY(write(path, file));
    CWaveFileInfo info;
    const char *header = info.GetWaveFileInfo(path);
    QVERIFY(header);
    QCOMPARE(QByteArray(header, CWaveFileInfo::kHeaderSize), file.left(CWaveFileInfo::kHeaderSize));
}

void tst_WaveFileInfo::emptyPathGivesNothing()
{
    CWaveFileInfo info;
    // Both overloads take an empty path as no file and return null, as does a path to a file that
    // does not exist.
    QVERIFY(!info.GetWaveFileInfo(QString()));
    QVERIFY(!info.GetWaveFileInfo(std::string()));
    QVERIFY(!info.GetWaveFileInfo(m_dir.filePath(QStringLiteral("missing.wav"))));
}

void tst_WaveFileInfo::playerWithoutOutputDeletesItself_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written under name unless empty
    QTest::newRow("empty path") << QString() << QByteArray();
    QTest::newRow("missing file") << "missing.wav" << QByteArray();
    QTest::newRow("not a sound") << "picture.wav" << QByteArray("\xFF\xD8\xFF\xE0 JPEG", 9);
    QTest::newRow("float samples") << "float.wav"
                                   << riff(chunk("fmt ", fmtBody(3, 2, 44100, 32)) + chunk("data", QByteArray(64, 0)));
    QTest::newRow("upper-case QRC is no resource") << "QRC:/sounds/alarm.wav" << QByteArray();
}

void tst_WaveFileInfo::playerWithoutOutputDeletesItself()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QString path = name;
    // The QRC name is passed on unchanged; joined to the directory it would lose the prefix that
    // the row is about.
    if (!name.isEmpty() && !name.startsWith(QLatin1String("QRC")))
        path = m_dir.filePath(name);
    if (!bytes.isEmpty())
        QVERIFY(write(path, bytes));
    // The QPointer turns null when the player is destroyed, so the deletion can be seen without
    // touching freed memory. With no parent, nothing else here would delete the player.
    QPointer<QEventAudioOutput> player = new QEventAudioOutput(QAudioDeviceInfo(), path, nullptr);
    QVERIFY(!player->HasOutput());
    player->playAndDestory();
    // The retrying check runs the event loop, which a deferred deletion needs to take place.
    QTRY_VERIFY(player.isNull());
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_WaveFileInfo)
#include "tst_wavefileinfo.moc"
