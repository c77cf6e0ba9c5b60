// The asset tool draws the same bytes every time: two runs into two folders give equal files, and
// they equal what the build compiled into the skin. The pictures whose kind a user reads at a
// glance show that kind: an arrow on a drop-down list, a folder on a folder button, a glyph that
// fits its button, a logo on the login dialog and the empty tiles; a device that refused the login
// is told from a connected one.
#include "GlyphShape.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

class tst_SkinArt : public QObject
{
    Q_OBJECT

private slots:
    void outputIsByteIdentical();
    void picturesShowTheirKind_data();
    void picturesShowTheirKind();
    void logosLieOnATransparentGround_data();
    void logosLieOnATransparentGround();
    void loggedOutDevicesStandOut_data();
    void loggedOutDevicesStandOut();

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

namespace {

QImage picture(const QString &name)
{
    return QImage(QStringLiteral(":/RezeziveD2/images/") + name + QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// The glyph colours of the states, the skin's define colours 8, 15, 0 and 4.
const QColor Normal(170, 190, 206);
const QColor Over(250, 250, 250);
const QColor Pressed(10, 133, 235);
const QColor Disabled(59, 83, 106);

enum Kind { DownArrow, UpArrow, RightArrow, Folder, WholeGlyph };

} // namespace

void tst_SkinArt::picturesShowTheirKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    // The combo boxes' arrow (button image 43 closed, 44 open), drawn as a close cross before.
    QTest::newRow("list closed") << "ic_dropbox_close" << Normal << int(DownArrow) << QSize(28, 28);
    QTest::newRow("list open") << "ic_dropbox_open" << Normal << int(UpArrow) << QSize(28, 28);
    QTest::newRow("list open, disabled") << "ic_dropbox_open_disable" << Disabled << int(UpArrow) << QSize(28, 28);
    // The tree's branch arrows share the words.
    QTest::newRow("branch closed") << "ic_menu_list_arrow_close_nor" << Normal << int(RightArrow) << QSize(28, 28);
    QTest::newRow("branch open") << "ic_menu_list_arrow_open_nor" << Normal << int(DownArrow) << QSize(28, 28);
    // The folder buttons (button images 94 and 123), the word "folder" in a box before.
    QTest::newRow("folder") << "btn_folder_nor" << Normal << int(Folder) << QSize(28, 28);
    QTest::newRow("folder, over") << "btn_folder_over" << Over << int(Folder) << QSize(28, 28);
    QTest::newRow("folder, pressed") << "btn_folder_press" << Pressed << int(Folder) << QSize(28, 28);
    QTest::newRow("tool folder") << "btn_tool_folder_nor" << Normal << int(Folder) << QSize(28, 28);
    // Smart Discovery (button images 86 and 87) in the side panel's 22 x 22 header button: a
    // glyph clear of the picture's edges, no framed label cut by the button.
    for (const char *name : {"btn_easy_install_nor", "btn_easy_install_stop_nor"})
        QTest::newRow(name) << QString::fromLatin1(name) << Normal << int(WholeGlyph) << QSize(22, 22);
    QTest::newRow("discovery, pressed") << "btn_easy_install_press" << Pressed << int(WholeGlyph) << QSize(22, 22);
}

void tst_SkinArt::picturesShowTheirKind()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QImage image = picture(name);
    QCOMPARE(image.size(), size);
    if (kind == RightArrow)
        image = image.transformed(QTransform().rotate(90)); // pointing down now
    const GlyphShape shape(image, image.rect(), colour, 0);
    QVERIFY2(shape.pixels() > 0, "no glyph of that colour");
    switch (kind) {
    case DownArrow:
    case RightArrow:
        QVERIFY(shape.isDownArrow());
        break;
    case UpArrow:
        QVERIFY(shape.isUpArrow());
        break;
    case Folder:
        QVERIFY(shape.isFolder());
        break;
    case WholeGlyph:
        QVERIFY2(image.rect().adjusted(1, 1, -1, -1).contains(shape.box()), "the glyph touches the picture's edge");
        QVERIFY(shape.box().width() >= size.width() / 2 && shape.box().height() >= size.height() / 2);
        break;
    }
}

void tst_SkinArt::logosLieOnATransparentGround_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    // The login dialog's logo (pixmap 19) in the skin's blue.
    QTest::newRow("login") << "logo_login_popup" << Pressed;
    // The empty tiles' ground: dim, so that a tile showing a picture is told from an empty one by
    // brightness, and transparent around the mark, so that no tile shape frames it in bars.
    QTest::newRow("empty tile") << "logo" << QColor(38, 58, 78);
}

void tst_SkinArt::logosLieOnATransparentGround()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    const QImage image = picture(name);
    QVERIFY(!image.isNull());
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            QCOMPARE(QColor::fromRgba(pixel), colour);
            ++opaque;
        }
        // The left and right columns stay clear.
        QCOMPARE(qAlpha(image.pixel(0, y)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, y)), 0);
    }
    // The mark and the name cover a good part of it, but far from all.
    const int area = image.width() * image.height();
    QVERIFY2(opaque > area / 20 && opaque < area / 2, qPrintable(QString::number(opaque)));
    // The mark is a ring around a dot: along the middle column, opaque, clear, opaque, clear, opaque.
    const GlyphShape mark(image, image.rect(), colour, 0);
    const int x = mark.box().center().x();
    QVector<bool> runs;
    for (int y = 0; y < image.height(); ++y) {
        const bool on = qAlpha(image.pixel(x, y)) != 0;
        if (runs.isEmpty() || runs.last() != on)
            runs.append(on);
    }
    QVERIFY2(runs.size() >= 7 && runs.mid(1, 5) == QVector<bool>({true, false, true, false, true}),
             "no ring mark over the name");
}

void tst_SkinArt::loggedOutDevicesStandOut_data()
{
    QTest::addColumn<QString>("kind");
    // The device trees' state pictures (icon images 6 and 14, 25 and 33, 55 and 62, ...).
    for (const char *kind : {"device", "nvr", "ptz", "bullet", "dome", "fisheye"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void tst_SkinArt::loggedOutDevicesStandOut()
{
    QFETCH(QString, kind);
    const QImage connected = picture(QStringLiteral("ic_menu_list_%1_nor").arg(kind));
    const QImage loggedOut = picture(QStringLiteral("ic_menu_list_%1_logout_nor").arg(kind));
    QVERIFY(!connected.isNull());
    QCOMPARE(loggedOut.size(), connected.size());
    // Struck through: the diagonal from the glyph's top left runs over the connected picture's ground.
    int differing = 0;
    for (int y = 0; y < connected.height(); ++y) {
        for (int x = 0; x < connected.width(); ++x)
            differing += connected.pixel(x, y) != loggedOut.pixel(x, y) ? 1 : 0;
    }
    QVERIFY2(differing >= connected.width() / 2, qPrintable(QString::number(differing)));
}

QTEST_GUILESS_MAIN(tst_SkinArt)

#include "tst_skinart.moc"
