// The program in each of its seven languages, on an X server of its own with openbox: the
// language chosen on the Preference dialog's System page is stored at OK but the program keeps
// its language until it starts again; each start then shows the login dialog, the Preference
// dialog and the Setup window under their titles in the chosen language (read from the
// translation sources the program's files are built from). The screenshots of a failed run stay
// beside the build.
#include "ProgramDriver.h"
#include "TranslationCatalogue.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

namespace {

// The language list's order, which the preference stores as its index.
const char *const kLanguages[] = {"en", "ko", "it", "ja", "ru", "de", "fr"};
constexpr int kGerman = 5;

// Places in the Preference dialog, from the sizes of its parts: a 43-pixel title strip, the
// 200-pixel menu of 40-pixel entries from 10 pixels down, a 50-pixel bottom strip with 134-pixel
// buttons 20 pixels in from the right edge; on the System page the 348-pixel language list at
// 32, 256 of the page.
constexpr int kTitle = 43;
constexpr int kMenuWidth = 200;

QString exactly(const QString &title)
{
    return QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
}

} // namespace

class TestLanguageProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aChosenLanguageShowsAfterARestart();
    void everyLanguageTitlesItsWindows_data();
    void everyLanguageTitlesItsWindows();

private:
    QString text(int language, const char *context, const char *source) const
    {
        return m_catalogues[language].text(QLatin1String(context), QLatin1String(source));
    }
    // Starts the program and logs in through the login dialog named in `language`.
    WindowGeometry logIn(QProcess &program, int language);
    void exitProgram(QProcess &program, const WindowGeometry &main, int language);
    bool storeLanguage(int language);
    // Clicks at (x, y) and waits for the text-fit check to walk a window again.
    void clickAndMeasure(int x, int y);
    // The program's text-fit findings logged since the last call.
    QStringList newClippings();
    int walks() const { return m_driver.programLog().count(QLatin1String(" : checked ")); }

    ProgramDriver m_driver {QStringLiteral("tst_languageprogram")};
    TranslationCatalogue m_catalogues[7];
    qint64 m_pid = 0;
    int m_logRead = 0;
};

void TestLanguageProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xmllint"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    for (int i = 0; i < 7; ++i) {
        QString error;
        const QString name = QStringLiteral("ruridure_%1.ts").arg(QLatin1String(kLanguages[i]));
        QVERIFY2(m_catalogues[i].load(QStringLiteral(RURIDURE_TRANSLATIONS_DIR "/") + name, &error),
                 qPrintable(name + QStringLiteral(": ") + error));
        QVERIFY2(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/translations/ruridure_%1.qm")
                                       .arg(QLatin1String(kLanguages[i]))),
                 "a compiled translation is missing");
    }
    QVERIFY(m_driver.prepareHome(QStringLiteral("chief"), QStringLiteral("Gate-42")));
    // Every label and button text each shown window cuts, logged by the program.
    m_driver.setLoggingRules(QStringLiteral("ruridure.widgets.textfit.debug=true"));
}

void TestLanguageProgram::clickAndMeasure(int x, int y)
{
    const int before = walks();
    m_driver.click(x, y);
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && walks() == before)
        QThread::msleep(100);
}

QStringList TestLanguageProgram::newClippings()
{
    const QString log = m_driver.programLog();
    QStringList found;
    for (const QString &line : log.mid(m_logRead).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(" : clipped ")))
            found << line;
    }
    m_logRead = log.size();
    return found;
}

void TestLanguageProgram::cleanup()
{
    m_driver.keepShotsIfFailed();
}

WindowGeometry TestLanguageProgram::logIn(QProcess &program, int language)
{
    if (!m_driver.start(program))
        return WindowGeometry();
    m_pid = program.processId();
    const QString login = m_driver.waitForWindow(exactly(text(language, "UI::QProgramLogin", "Login")),
                                                 ProgramDriver::kStartTimeoutMs);
    m_driver.shot(QStringLiteral("login-%1").arg(QLatin1String(kLanguages[language])));
    if (login.isEmpty() || !m_driver.waitForNoWindow(QStringLiteral("^Ruridure Splash$"), 20000))
        return WindowGeometry();
    m_driver.typeLogin(login, QStringLiteral("chief"), QStringLiteral("Gate-42"));
    if (!m_driver.waitForNoWindow(exactly(text(language, "UI::QProgramLogin", "Login")), 20000))
        return WindowGeometry();
    const int width = QGuiApplication::primaryScreen()->availableGeometry().width();
    WindowGeometry main;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && main.width != width) {
        const QString window = m_driver.widestWindow(QStringLiteral("^Ruridure$"));
        if (!window.isEmpty())
            main = m_driver.geometry(window);
        if (main.width != width)
            QThread::msleep(200);
    }
    return main.width == width ? main : WindowGeometry();
}

void TestLanguageProgram::exitProgram(QProcess &program, const WindowGeometry &main, int language)
{
    QString failure;
    const QString question = exactly(text(language, "Ruridure", "Are you sure you want to exit the program?"));
    QVERIFY2(m_driver.exitFromTitleBar(program, main, &failure, question), qPrintable(failure));
}

bool TestLanguageProgram::storeLanguage(int language)
{
    QFile file(m_driver.dataDir() + QStringLiteral("/Preference.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    static const QRegularExpression element(QStringLiteral("<current_language>\\d+</current_language>"));
    if (!xml.contains(element))
        return false;
    xml.replace(element, QStringLiteral("<current_language>%1</current_language>").arg(language));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml.toUtf8()) > 0;
}

void TestLanguageProgram::aChosenLanguageShowsAfterARestart()
{
    QProcess program;
    const WindowGeometry main = logIn(program, 0);
    QVERIFY2(main.width > 0, "no English login or main window");

    QString dialog = m_driver.openFromSystemMenu(main, 4, exactly(QStringLiteral("Preference")));
    QVERIFY2(!dialog.isEmpty(), "no Preference dialog");
    WindowGeometry d = m_driver.geometry(dialog);
    const int page = d.x + kMenuWidth;
    m_driver.click(d.x + 100, d.y + kTitle + 10 + 20); // System
    // The language list, then "Deutsch" among its seven 22-pixel rows; the window manager
    // places the list where it likes, so it is found by its size among the program's windows.
    m_driver.click(page + 32 + 174, d.y + kTitle + 256 + 17);
    WindowGeometry list;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && list.width == 0) {
        for (const QString &window : m_driver.windowsOf(m_pid)) {
            const WindowGeometry g = m_driver.geometry(window);
            if (g.width == 348 - 2 && g.height == 22 * 7)
                list = g;
        }
        if (list.width == 0)
            QThread::msleep(200);
    }
    m_driver.shot(QStringLiteral("language-list"));
    QVERIFY2(list.width > 0, "the language list did not open");
    m_driver.click(list.x + list.width / 2, list.y + 22 * kGerman + 11);
    m_driver.shot(QStringLiteral("german-chosen"));
    m_driver.click(d.x + d.width - 20 - 134 - 8 - 67, d.y + d.height - 25); // OK
    QVERIFY2(m_driver.waitForNoWindow(QStringLiteral("^Preference$"), 20000), "the dialog stays");
    QCOMPARE(m_driver.xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/SYSTEM/current_language")),
             QString::number(kGerman));

    // Until the next start the program keeps English, its hint included.
    dialog = m_driver.openFromSystemMenu(main, 4, exactly(QStringLiteral("Preference")));
    QVERIFY2(!dialog.isEmpty(), "the Preference dialog changed its language before a restart");
    m_driver.shot(QStringLiteral("still-english"));
    d = m_driver.geometry(dialog);
    m_driver.click(d.x + d.width - 20 - 67, d.y + d.height - 25); // Cancel
    QVERIFY(m_driver.waitForNoWindow(QStringLiteral("^Preference$"), 20000));
    exitProgram(program, main, 0);
    if (QTest::currentTestFailed())
        return;

    QProcess again;
    const WindowGeometry german = logIn(again, kGerman);
    QVERIFY2(german.width > 0, "no German login or main window after the restart");
    dialog = m_driver.openFromSystemMenu(german, 4, exactly(text(kGerman, "UI::QPreferenceDialog", "Preference")));
    QVERIFY2(!dialog.isEmpty(), "no German Preference dialog");
    m_driver.shot(QStringLiteral("german-preference"));
    d = m_driver.geometry(dialog);
    m_driver.click(d.x + d.width - 20 - 67, d.y + d.height - 25); // Cancel
    QVERIFY(m_driver.waitForNoWindow(exactly(text(kGerman, "UI::QPreferenceDialog", "Preference")), 20000));
    exitProgram(again, german, kGerman);
    newClippings(); // the next function's German pass checks every page
}

void TestLanguageProgram::everyLanguageTitlesItsWindows_data()
{
    QTest::addColumn<int>("language");
    for (int i = 0; i < 7; ++i)
        QTest::newRow(kLanguages[i]) << i;
}

void TestLanguageProgram::everyLanguageTitlesItsWindows()
{
    QFETCH(int, language);
    QVERIFY(storeLanguage(language));
    const QString code = QLatin1String(kLanguages[language]);
    if (language != 0) {
        // Each title below is the language's own, not the English source.
        QVERIFY(text(language, "UI::QProgramLogin", "Login") != QLatin1String("Login"));
        QVERIFY(text(language, "UI::QPreferenceDialog", "Preference") != QLatin1String("Preference"));
        QVERIFY(text(language, "VxSetupDlg", "Setup") != QLatin1String("Setup"));
    }

    QProcess program;
    const WindowGeometry main = logIn(program, language);
    QVERIFY2(main.width > 0, qPrintable(QStringLiteral("no login or main window in ") + code));
    m_driver.click(main.x + 1 + 44 + 12, main.y + 21);
    QThread::msleep(500);
    m_driver.shot(QStringLiteral("menu-%1").arg(code));
    m_driver.key(QStringLiteral("Escape"));

    const QString preference = text(language, "UI::QPreferenceDialog", "Preference");
    QString dialog = m_driver.openFromSystemMenu(main, 4, exactly(preference));
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("no window named ") + preference));
    const WindowGeometry d = m_driver.geometry(dialog);
    // Each of the seven pages, for the text-fit check.
    for (int entry = 0; entry < 7; ++entry)
        clickAndMeasure(d.x + 100, d.y + kTitle + 10 + 40 * entry + 20);
    m_driver.shot(QStringLiteral("preference-%1").arg(code));
    m_driver.click(d.x + d.width - 20 - 67, d.y + d.height - 25); // Cancel
    QVERIFY(m_driver.waitForNoWindow(exactly(preference), 20000));

    const QString setup = text(language, "VxSetupDlg", "Setup");
    const QString window = m_driver.openFromSystemMenu(main, 3, exactly(setup));
    QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("no window named ") + setup));
    m_driver.shot(QStringLiteral("setup-%1").arg(code));
    // The User, Event and Backup tabs, 81 pixels down the window.
    const WindowGeometry s = m_driver.geometry(window);
    for (int x : {223, 346, 470})
        clickAndMeasure(s.x + x, s.y + 81);
    m_driver.closeFromDesktop(window);
    QVERIFY2(m_driver.waitForNoWindow(exactly(setup), 20000), "the Setup window stays");
    exitProgram(program, main, language);
    const QStringList clipped = newClippings();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLanguageProgram)
#include "tst_languageprogram.moc"
