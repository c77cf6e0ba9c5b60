/*
 * Runs ReadLogoInfo against small logo/info.xml files written into temporary folders and compares
 * the returned LogoLoadResult and the filled _LOGO_INFO with fixed expectations. WriteInfo and
 * Touch build the folder, ReadLogoInfo takes its parent, and the model code it yields is passed on
 * to SkinThemeForModelCode and IsFuncSupportLPR. The last test reads the logo folder beside the
 * test executable instead, so that folder has to be in place before the program runs.
 */
#include "Config/LogoInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QIODevice>
#include <QTest>

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data supplies the rows for the slot of the same name without the suffix. The
// class has no fields, so no result carries over from one test to the next.
class tst_LogoInfo : public QObject
{
    Q_OBJECT

private slots:
    void noFileGivesTheDefaults();
    void clientInfoNamesAndModelCode_data();
    void clientInfoNamesAndModelCode();
    void sectionsWithoutClientInfoAreNotRead();
    void damagedFileGivesTheDefaults();
    void imagePathsColoursAndSplashFolder();
    void emptySplashFolderListsTheLogoFolder();
    void deliveredBrandingFileNamesImagesThatExist();
};

namespace {

// Returns void because QVERIFY leaves the function with a bare return when it fails. The QFile
// destructor closes and flushes the file, so the XML is complete on disk by the time the caller
// starts reading.
void WriteInfo(const QTemporaryDir &dir, const QByteArray &xml)
{
    QDir().mkpath(dir.filePath(QStringLiteral("logo")));
    QFile file(dir.filePath(QStringLiteral("logo/info.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
}

// Creates an empty file: the splash folder listing is checked by name alone, so the .png files
// need no image data.
void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

void tst_LogoInfo::noFileGivesTheDefaults()
{
    QTemporaryDir dir;
    _LOGO_INFO info;
    QCOMPARE(ReadLogoInfo(dir.path(), info), LogoLoadResult::Missing);
    QCOMPARE(info.app_name, QStringLiteral("Zovivevo2"));
    QCOMPARE(info.product_name, QStringLiteral("Zovivevo2"));
    QCOMPARE(info.model_code, 0u);
    QCOMPARE(SkinThemeForModelCode(info.model_code), 0);
    QVERIFY(!IsFuncSupportLPR(info.model_code));
    // The default text colour has alpha 0, so it is fully transparent white rather than visible
    // white.
    QCOMPARE(info.splash_text_color, QColor(255, 255, 255, 0));
    QCOMPARE(info.line_color, QColor(255, 125, 125, 125));
}

void tst_LogoInfo::clientInfoNamesAndModelCode_data()
{
    QTest::addColumn<QByteArray>("client");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<quint32>("modelCode");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("lpr");
    // An empty AppName keeps the default name, whereas product_name becomes empty as soon as a
    // ClientInfo without a ProductName is read. Its default therefore survives only when
    // ClientInfo is not read.
    QTest::newRow("empty app name") << QByteArray("<AppName></AppName>") << "Zovivevo2"
                                    << "" << 0u << 0 << false;
    // The major code fills the top byte and only the low byte of the minor code is kept: 9 gives
    // 0x09000000, 300 is 0x12C and leaves 0x2C, together 0x0900002C.
    QTest::newRow("theme family") << QByteArray(
        "<AppName>A</AppName><MajorCode>9</MajorCode><MinorCode>300</MinorCode>")
                                  << "A"
                                  << "" << 0x0900002Cu << 1 << false;
    QTest::newRow("plate family") << QByteArray(
        "<MajorCode>17</MajorCode><MinorCode>2</MinorCode><ProductName>P</ProductName>")
                                  << "Zovivevo2"
                                  << "P" << 0x11000002u << 0 << true;
    // Text that is not a number counts as 0 and the load still succeeds.
    QTest::newRow("not a number") << QByteArray("<MajorCode>nine</MajorCode>") << "Zovivevo2"
                                  << "" << 0u << 0 << false;
}

void tst_LogoInfo::clientInfoNamesAndModelCode()
{
    QFETCH(QByteArray, client);
    QFETCH(QString, appName);
    QFETCH(QString, productName);
    QFETCH(quint32, modelCode);
    QFETCH(int, theme);
    QFETCH(bool, lpr);
    QTemporaryDir dir;
    // ClientInfo sits two levels below a root with an arbitrary name, so the reader has to search
    // for it at depth instead of expecting a fixed path.
    WriteInfo(dir, "<anything><deep><ClientInfo>" + client + "</ClientInfo></deep></anything>");
    _LOGO_INFO info;
    QCOMPARE(ReadLogoInfo(dir.path(), info), LogoLoadResult::Loaded);
    QCOMPARE(info.app_name, appName);
    QCOMPARE(info.product_name, productName);
    QCOMPARE(info.model_code, modelCode);
    QCOMPARE(SkinThemeForModelCode(info.model_code), theme);
    QCOMPARE(IsFuncSupportLPR(info.model_code), lpr);
}

// ClientInfo is the gate for the whole file: without it Display, Icons and Splash are ignored even
// though they are well formed, and the fields keep their defaults.
void tst_LogoInfo::sectionsWithoutClientInfoAreNotRead()
{
    QTemporaryDir dir;
    WriteInfo(dir,
              "<r><Display><BackgroundImage>b.png</BackgroundImage></Display>"
              "<Icons><ExecIcon>i.png</ExecIcon></Icons><Splash><CopyRight>c</CopyRight></Splash></r>");
    _LOGO_INFO info;
    QCOMPARE(ReadLogoInfo(dir.path(), info), LogoLoadResult::NoClientInfo);
    QVERIFY(info.background_image.isEmpty());
    QVERIFY(info.exec_icon.isEmpty());
    QVERIFY(info.splash_notice.isEmpty());
    QCOMPARE(info.app_name, QStringLiteral("Zovivevo2"));
}

void tst_LogoInfo::damagedFileGivesTheDefaults()
{
    QTemporaryDir dir;
    // The XML breaks off after a readable name. "Cut" must not reach app_name, so nothing parsed
    // before the error may be kept.
    WriteInfo(dir, "<r><ClientInfo><AppName>Cut");
    _LOGO_INFO info;
    QCOMPARE(ReadLogoInfo(dir.path(), info), LogoLoadResult::Unreadable);
    QCOMPARE(info.app_name, QStringLiteral("Zovivevo2"));
    QCOMPARE(info.model_code, 0u);
}

void tst_LogoInfo::imagePathsColoursAndSplashFolder()
{
    QTemporaryDir dir;
    WriteInfo(dir,
              "<r><ClientInfo><Update><URL>http://u</URL></Update></ClientInfo>"
              "<Display><BackgroundImage>bg.png</BackgroundImage><LineColor>4294967295</LineColor>"
              "<SelectedLineColor>-16776961</SelectedLineColor><LockImage></LockImage></Display>"
              "<Icons><MenuButton><Normal>n.png</Normal></MenuButton><ExecIcon></ExecIcon></Icons>"
              "<Splash><TextColor>4294967295</TextColor><Folder>sp</Folder></Splash></r>");
    QDir().mkpath(dir.filePath(QStringLiteral("logo/sp/sub")));
    // b.png is created before a.png so that the expected a, b order shows sorting by name. The sub
    // folder and the dot file are there to be left out of the list.
    Touch(dir.filePath(QStringLiteral("logo/sp/b.png")));
    Touch(dir.filePath(QStringLiteral("logo/sp/a.png")));
    Touch(dir.filePath(QStringLiteral("logo/sp/.hidden.png")));
    _LOGO_INFO info;
    QCOMPARE(ReadLogoInfo(dir.path(), info), LogoLoadResult::Loaded);
    const QString logo = dir.path() + QStringLiteral("/logo/");
    QCOMPARE(info.update_url, QStringLiteral("http://u"));
    QCOMPARE(info.background_image, logo + QStringLiteral("bg.png"));
    QVERIFY(info.lock_image.isEmpty()); // an empty Display text leaves the field
    QCOMPARE(info.menu_button_normal, logo + QStringLiteral("n.png"));
    QCOMPARE(info.menu_button_hover, logo); // set whenever MenuButton exists
    // Unlike an empty Display text, an empty icon text still gets the folder prefix, which leaves
    // the bare folder path in the field.
    QCOMPARE(info.exec_icon, logo);
    QCOMPARE(info.line_color.rgba(), 0u); // not a signed 32-bit number
    // -16776961 is 0xFF0000FF as an unsigned 32-bit number, read as alpha, red, green, blue:
    // opaque blue. The splash text colour below does accept 4294967295, which is 0xFFFFFFFF,
    // opaque white.
    QCOMPARE(info.selected_line_color, QColor(0, 0, 255, 255));
    QCOMPARE(info.splash_text_color, QColor(255, 255, 255, 255));
    QCOMPARE(info.splash_images,
             QStringList(
                 {QFileInfo(logo + "sp/a.png").absoluteFilePath(), QFileInfo(logo + "sp/b.png").absoluteFilePath()}));
}

// With an empty Folder the listing falls back to the logo folder itself. The list is not filtered
// by file type, so info.xml, the only file there, turns up as a splash image.
void tst_LogoInfo::emptySplashFolderListsTheLogoFolder()
{
    QTemporaryDir dir;
    WriteInfo(dir, "<r><ClientInfo/><Splash><Folder></Folder></Splash></r>");
    _LOGO_INFO info;
    ReadLogoInfo(dir.path(), info);
    QCOMPARE(info.splash_images.size(), 1);
    QVERIFY(info.splash_images.first().endsWith(QStringLiteral("/logo/info.xml")));
}

void tst_LogoInfo::deliveredBrandingFileNamesImagesThatExist()
{
    _LOGO_INFO info;
    QCOMPARE(ReadLogoInfo(QCoreApplication::applicationDirPath(), info), LogoLoadResult::Loaded);
    QCOMPARE(info.app_name, QStringLiteral("Ruridure"));
    // The tiles' background and the login logo are the skin's own: the delivered branding brings neither.
    QVERIFY(QImage(info.background_image).isNull());
    QVERIFY(QImage(info.login_image).isNull());
    const QStringList images {info.disconnect_image,     info.lock_image,       info.menu_button_normal,
                              info.menu_button_hover,    info.menu_button_down, info.menu_button_disable,
                              info.tab_background_image, info.exec_icon};
    // QImage is null when the path is empty, missing or cannot be decoded, so one check covers all
    // three. The failure message carries the path to show which entry broke.
    for (const QString &image : images + info.splash_images)
        QVERIFY2(!QImage(image).isNull(), qPrintable(image));
    QVERIFY(!info.splash_images.isEmpty());
}

// Creates a QCoreApplication without a GUI, which applicationDirPath needs; QImage works without a
// GUI application. The moc output is included below because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(tst_LogoInfo)
#include "tst_logoinfo.moc"
