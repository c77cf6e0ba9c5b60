// The skin plug-in as the program sees it: loaded by name, reached only through CSkinEntry.
// Fonts, colours, lines, text buttons, the sound, loading and unloading, under both themes.
#include "SkinLoader.h"

#include <QFont>
#include <QtEndian>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QMessageLogContext>
#include <QRegularExpressionMatch>
#include <QSize>
#include <QTest>

namespace {

// Creates and loads skins and compares what the CSkinEntry getters return with values written out
// here, for themes 0 and 1 and for one unknown theme. Most tests hold the skin in a SkinHolder,
// which unloads it on every way out; tests about unloading itself call unloadGui on a plain
// pointer. initTestCase installs a message handler that gathers the "load gui : " lines in this
// list, and oneLogLinePerSuccessfulLoad clears and counts them.
QStringList g_loadLines;
// Receives whatever recordLoadLines does not keep, so other messages still reach the handler that
// was there before.
QtMessageHandler g_previousHandler = nullptr;
// Still null while installFilter first runs the new filter over the existing categories, since the
// old filter is known only once that call returns. Hence the check in enableSkinDebug.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Picks lines by their text, whatever their category or level, and swallows them; they do not
// appear in the test output.
void recordLoadLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("load gui : "))) {
        g_loadLines << message;
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Runs the earlier filter first and then switches debug on, so logging rules cannot turn it off
// again for this category. With debug off, a qCDebug message is dropped before any handler sees
// it.
void enableSkinDebug(QLoggingCategory *category)
{
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "ruridure.skin") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Gives "17,33,48,255" for an opaque 17,33,48. A null pointer becomes the word null, so a failed
// comparison shows a readable difference instead of crashing.
QString rgba(const QColor *colour)
{
    if (!colour)
        return QStringLiteral("null");
    return QStringLiteral("%1,%2,%3,%4")
        .arg(colour->red())
        .arg(colour->green())
        .arg(colour->blue())
        .arg(colour->alpha());
}

// An invalid QColor has the components 0,0,0,255 and would pass for opaque black, so it gets its
// own word. The pointer overload does not make this distinction.
QString rgba(const QColor &colour)
{
    return colour.isValid() ? rgba(&colour) : QStringLiteral("invalid");
}

// Define colours by theme, red, green, blue, alpha.
const int DefineColours[2][19][4] = {
    {{10, 133, 235, 255},
     {10, 133, 235, 102},
     {6, 65, 114, 255},
     {19, 57, 90, 255},
     {59, 83, 106, 255},
     {59, 83, 106, 76},
     {59, 83, 106, 102},
     {118, 134, 147, 255},
     {170, 190, 206, 255},
     {17, 33, 48, 255},
     {8, 23, 35, 255},
     {5, 16, 25, 255},
     {5, 16, 25, 102},
     {176, 22, 23, 255},
     {16, 168, 42, 255},
     {250, 250, 250, 255},
     {250, 250, 250, 51},
     {0, 0, 0, 255},
     {8, 8, 8, 51}},
    {{10, 133, 235, 255},
     {10, 133, 235, 102},
     {6, 65, 114, 255},
     {19, 57, 90, 255},
     {59, 83, 106, 255},
     {59, 83, 106, 76},
     {59, 83, 106, 102},
     {118, 134, 147, 255},
     {170, 190, 206, 255},
     {40, 72, 112, 255},
     {32, 56, 88, 255},
     {16, 32, 56, 255},
     {16, 32, 56, 102},
     {176, 22, 23, 255},
     {16, 168, 42, 255},
     {248, 248, 248, 255},
     {248, 248, 248, 51},
     {8, 8, 8, 255},
     {8, 8, 8, 51}},
};

// There is no theme index because both themes are checked against the same list. The alpha is left
// out; textColours appends 255.
const char *const TextColours[33] = {
    "170,190,206", "255,255,255", "255,255,255", "255,255,255", "170,190,206", "54,66,77",   "170,190,206",
    "255,255,255", "255,255,255", "107,125,144", "170,190,206", "255,255,255", "88,108,115", "17,33,48",
    "71,108,145",  "255,255,255", "170,190,206", "255,255,255", "89,106,119",  "89,106,119", "255,255,255",
    "163,182,198", "163,182,198", "163,163,163", "79,92,104",   "91,120,143",  "89,106,119", "71,108,145",
    "170,190,206", "25,169,115",  "217,67,31",   "255,255,255", "56,125,182",
};

// Unloads the skin when a test ends, including the early return a failed QVERIFY makes. Keep one
// holder per skin: a copy would call unloadGui a second time. The arrow operator does not check
// for null, so tests verify get() first.
class SkinHolder
{
public:
    explicit SkinHolder(GUI_SKIN::CSkinEntry *skin = nullptr)
        : m_skin(skin)
    { }
    // The pointer may be null when creating or loading failed. For a skin that never loaded,
    // unloadGui does nothing, and the object stays until the process ends.
    ~SkinHolder()
    {
        if (m_skin)
            m_skin->unloadGui();
    }
    GUI_SKIN::CSkinEntry *operator->() const { return m_skin; }
    GUI_SKIN::CSkinEntry *get() const { return m_skin; }
    GUI_SKIN::CSkinEntry *release()
    {
        GUI_SKIN::CSkinEntry *skin = m_skin;
        m_skin = nullptr;
        return skin;
    }

private:
    GUI_SKIN::CSkinEntry *m_skin;
};

} // namespace

// Qt Test runs initTestCase first and then the slots in this order, each with the rows of its
// _data function if it has one. The tests make their own skins, so apart from the log list they do
// not depend on one another.
class tst_SkinEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entryInformation();
    void coordinateSizes_data();
    void coordinateSizes();
    void defineColours_data();
    void defineColours();
    void textColours_data();
    void textColours();
    void fonts_data();
    void fonts();
    void lines();
    void unknownThemeLeavesColourAndFontTablesEmpty();
    void lookupsBeforeLoadingLeaveTheLoadIntact();
    void strayLookupThenUnloadReturns();
    void secondLoadIsRefused();
    void unloadBeforeLoadDoesNothing();
    void oneLogLinePerSuccessfulLoad();
    void fontFilesRegister();
    void textButtons();
    void textButtonsFollowTheColourTheme();
    void buttonColourSets();
    void emptyTablesAndTheSound();
    void soundIsStereoPcm();
    void unloadFreesRecordsButNotPictures();
};

// Has to run before the first load, so that the skin's log lines are enabled and caught from the
// start.
void tst_SkinEntry::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(recordLoadLines);
    g_previousFilter = QLoggingCategory::installFilter(enableSkinDebug);
}

// Holds two skins side by side to show that they are separate objects: loading the first must
// leave the second unloaded.
void tst_SkinEntry::entryInformation()
{
    QString error;
    SkinHolder first(createSkin(&error));
    QVERIFY2(first.get(), qPrintable(error));
    GUI_SKIN::CSkinEntry *second = createSkin(&error);
    QVERIFY(second);
    QVERIFY(first.get() != second);
    for (GUI_SKIN::CSkinEntry *skin : {first.get(), second}) {
        // Kind, number and scale are known before loading, while fonts, buttons and sounds answer
        // with null until then.
        QVERIFY(!skin->is_loaded());
        QCOMPARE(skin->get_entry_kind(), 2);
        QCOMPARE(skin->get_entry_number(), 5LL);
        QCOMPARE(skin->get_scale_factor(), 1.0f);
        QVERIFY(!skin->get_font(1));
        QVERIFY(!skin->get_button_image(2));
        QVERIFY(skin->get_wav_path(0).isNull());
    }
    QVERIFY(first->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    QVERIFY(first->is_loaded());
    QCOMPARE(first->get_entry_kind(), 2);
    QCOMPARE(first->get_entry_number(), 5LL);
    QCOMPARE(first->get_scale_factor(), 1.0f);
    QVERIFY(!second->is_loaded());
    // A skin that never loaded lives on after unloadGui; this one is left for the process's end.
    second->unloadGui();
    // Reading from this skin after unloadGui is allowed just because it never loaded. A loaded
    // skin must not be used again after that call.
    QCOMPARE(second->get_entry_kind(), 2);
}

// Ids 63 and 64 stand on either side of the point where sizes give way to 0, the answer for an
// unknown id. 65535 is the largest value the unsigned short parameter can carry.
void tst_SkinEntry::coordinateSizes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<uint>("size");
    QTest::newRow("0") << 0 << 1366u;
    QTest::newRow("1") << 1 << 768u;
    QTest::newRow("2 title bar") << 2 << 42u;
    QTest::newRow("29") << 29 << 725u;
    QTest::newRow("30 scroll bar") << 30 << 14u;
    QTest::newRow("31") << 31 << 1260u;
    QTest::newRow("44") << 44 << 1033u;
    QTest::newRow("61") << 61 << 12u;
    QTest::newRow("63") << 63 << 441u;
    QTest::newRow("64") << 64 << 0u;
    QTest::newRow("65535") << 65535 << 0u;
}

void tst_SkinEntry::coordinateSizes()
{
    QFETCH(int, id);
    QFETCH(uint, size);
    QString error;
    SkinHolder skin(createSkin(&error));
    QVERIFY2(skin.get(), qPrintable(error));
    // The metrics answer before loading.
    QCOMPARE(skin->get_coordinate_size(static_cast<unsigned short>(id)), size);
}

void tst_SkinEntry::defineColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("theme 0") << 0;
    QTest::newRow("theme 1") << 1;
}

// Checks each colour through the skin and, next to it, the expected table itself.
void tst_SkinEntry::defineColours()
{
    QFETCH(int, theme);
    QString error;
    SkinHolder skin(loadSkin(theme, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    for (unsigned short id = 0; id < 19; ++id) {
        const int *c = DefineColours[theme][id];
        QCOMPARE(rgba(skin->get_define_color(id)),
                 QStringLiteral("%1,%2,%3,%4").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]));
        // Says which ids differ between the themes: id 9 is 17,33,48 in theme 0 and 40,72,112 in
        // theme 1, while id 18 is 8,8,8,51 in both.
        const bool differs = (id >= 9 && id <= 12) || (id >= 15 && id <= 17);
        // Compares the two table rows with each other, not with the skin, so a mistyped row shows
        // up even if its id was meant to be alike in both themes.
        QCOMPARE(memcmp(DefineColours[0][id], DefineColours[1][id], sizeof DefineColours[0][id]) != 0, differs);
    }
    QCOMPARE(rgba(skin->get_define_color(18)), QStringLiteral("8,8,8,51"));
    // The first id past the table and the largest possible one both give null, so callers have to
    // check before using the pointer.
    QVERIFY(!skin->get_define_color(19));
    QVERIFY(!skin->get_define_color(65535));
}

void tst_SkinEntry::textColours_data()
{
    defineColours_data();
}

// Runs under both themes against one list, which shows that text colours do not follow the theme.
void tst_SkinEntry::textColours()
{
    QFETCH(int, theme);
    QString error;
    SkinHolder skin(loadSkin(theme, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    for (unsigned short id = 0; id < 33; ++id)
        QCOMPARE(rgba(skin->get_skin_text_color(id)), QString::fromLatin1(TextColours[id]) + QStringLiteral(",255"));
    QVERIFY(!skin->get_skin_text_color(33));
}

// Lists each font once with a size for either theme and spreads it into one row per theme. Weights
// are on Qt 5's scale, where 50 is normal and 75 is bold.
void tst_SkinEntry::fonts_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("pixelSize");
    struct Row
    {
        // size0 and size1 are the pixel sizes under themes 0 and 1. Font 27, for example, has
        // weight 75 and is 12 pixels high in the first and 14 in the second.
        int id, weight, size0, size1;
    };
    const Row rows[] = {
        {0, 25, 8, 8},    {1, 50, 11, 14},  {2, 50, 20, 20},  {3, 63, 8, 8},    {4, 63, 12, 14},  {5, 75, 20, 20},
        {6, 50, 14, 16},  {9, 25, 14, 16},  {10, 50, 14, 16}, {11, 50, 12, 14}, {12, 50, 11, 14}, {13, 50, 12, 14},
        {14, 50, 11, 14}, {15, 75, 14, 16}, {16, 50, 9, 9},   {17, 50, 10, 10}, {18, 50, 11, 14}, {19, 50, 12, 14},
        {20, 50, 13, 13}, {21, 50, 14, 16}, {22, 50, 16, 16}, {23, 50, 18, 18}, {24, 50, 19, 19}, {25, 50, 20, 20},
        {26, 50, 22, 22}, {27, 75, 12, 14}, {28, 50, 18, 18}, {29, 50, 20, 20}, {30, 50, 18, 18}, {31, 50, 14, 16},
        {32, 75, 12, 14}, {33, 50, 12, 14}, {34, 50, 13, 13}, {35, 50, 12, 14}, {36, 50, 11, 14}, {37, 50, 11, 14},
        {38, 50, 10, 10}, {39, 50, 9, 9},   {40, 75, 14, 16},
    };
    for (int theme = 0; theme < 2; ++theme) {
        for (const Row &row : rows) {
            QTest::addRow("theme %d font %d", theme, row.id)
                << theme << row.id << row.weight << (theme == 0 ? row.size0 : row.size1);
        }
        // A weight of -1 marks an id that must have no font: the gap at 7 and 8, the first id
        // after 40, and the largest unsigned short.
        for (int id : {7, 8, 41, 65535})
            QTest::addRow("theme %d font %d", theme, id) << theme << id << -1 << -1;
    }
}

void tst_SkinEntry::fonts()
{
    QFETCH(int, theme);
    QFETCH(int, id);
    QFETCH(int, weight);
    QFETCH(int, pixelSize);
    QString error;
    SkinHolder skin(loadSkin(theme, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    const QFont *font = skin->get_font(static_cast<unsigned short>(id));
    // Rows for absent fonts end here; the checks below would dereference null.
    if (weight < 0) {
        QVERIFY(!font);
        return;
    }
    QVERIFY(font);
    QCOMPARE(font->family(), QStringLiteral("NanumGothic"));
    QCOMPARE(font->weight(), weight);
    QCOMPARE(font->pixelSize(), pixelSize);
    QVERIFY(!font->italic());
    // A fresh QFont uses percentage spacing, so this shows that the skin sets the spacing itself,
    // even though the amount is 0.
    QCOMPARE(font->letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(font->letterSpacing(), 0.0);
}

void tst_SkinEntry::lines()
{
    QString error;
    for (int theme = 0; theme < 2; ++theme) {
        SkinHolder skin(loadSkin(theme, &error));
        QVERIFY2(skin.get(), qPrintable(error));
        const QStringList expected = {"6,65,114,255/1", "17,33,48,255/1",  "59,83,106,255/1",
                                      "24,42,60,255/1", "7,139,248,255/2", "4,12,20,255/1"};
        for (unsigned short id = 0; id < 6; ++id) {
            const GUI_SKIN::LineInfos *line = skin->get_skin_line_info(id);
            QVERIFY(line);
            // Joins colour and width into one text such as "7,139,248,255/2", so a mismatch shows
            // both at once.
            QCOMPARE(rgba(line->color) + QLatin1Char('/') + QString::number(line->width), expected[id]);
        }
        QVERIFY(!skin->get_skin_line_info(6));
    }
}

void tst_SkinEntry::unknownThemeLeavesColourAndFontTablesEmpty()
{
    QString error;
    SkinHolder skin(createSkin(&error));
    QVERIFY2(skin.get(), qPrintable(error));
    // Theme 2 has no colours or fonts, yet the load succeeds. A true result therefore does not
    // promise that those tables are filled.
    QVERIFY(skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR(2), GUI_SKIN::CSkinEntry::THEME_FONT(2)));
    QVERIFY(!skin->get_define_color(0));
    QVERIFY(!skin->get_skin_text_color(0));
    QVERIFY(!skin->get_font(1));
    // Lines are filled whatever the theme, in contrast to the three lookups above.
    QVERIFY(skin->get_skin_line_info(0));
    // Buttons with colours still exist; their colours are invalid without define colours.
    const GUI_SKIN::ButtonImages *tab = skin->get_button_image(0);
    // The set of colours exists even though the colours in it are invalid, so a non-null pointer
    // alone does not mean they can be used.
    QVERIFY(tab && tab->colors);
    QVERIFY(!tab->colors->normal.isValid());
}

// A lookup of an id a loader does not fill, made before loading, used to leave a null entry that
// the loader's check then met, so the whole load failed. Lookups no longer change a table.
void tst_SkinEntry::lookupsBeforeLoadingLeaveTheLoadIntact()
{
    QString error;
    SkinHolder skin(createSkin(&error));
    QVERIFY2(skin.get(), qPrintable(error));
    // One early question per kind of table, with ids that have no entry, before the load fills
    // them.
    QVERIFY(!skin->get_define_color(25));
    QVERIFY(!skin->get_define_color(3)); // an id the loader fills, asked too early
    QVERIFY(!skin->get_skin_text_color(40));
    QVERIFY(!skin->get_skin_line_info(9));
    QVERIFY(!skin->get_static_image(6));
    QVERIFY(!skin->get_button_image(150));
    QVERIFY(!skin->get_icon_image(88));
    QVERIFY(!skin->get_pixmap_image(73));
    QVERIFY(!skin->get_font(7));
    QVERIFY(skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    QVERIFY(skin->is_loaded());
    // The same id gave null before the load, so an early miss must not be remembered.
    QCOMPARE(rgba(skin->get_define_color(3)), QStringLiteral("19,57,90,255"));
    QVERIFY(!skin->get_define_color(25));
    // Ids 7 and 8 have no font even after loading; 7 was asked for early and 8 was not, and both
    // must give the same answer.
    QVERIFY(!skin->get_font(7));
    QVERIFY(!skin->get_font(8));
}

// A stray lookup of the highest button id used to make unloadGui walk (and insert) every id up to
// it: four billion entries. Unloading now visits what the tables hold.
void tst_SkinEntry::strayLookupThenUnloadReturns()
{
    QString error;
    // A plain pointer, because the test calls unloadGui itself and a holder would do so again.
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The highest id an unsigned int can hold. The lookups below put the same question to other
    // tables.
    QVERIFY(!skin->get_button_image(0xFFFFFFFFu));
    QVERIFY(!skin->get_button_image(500));
    QVERIFY(!skin->get_text_button_info(0xFFFFFFFFu));
    QVERIFY(!skin->get_pixmap_image(0xFFFFFFFFu));
    QVERIFY(!skin->get_gif_image(0xFFFFFFFFu));
    QElapsedTimer timer;
    // Started after the lookups, so that unloading alone is timed.
    timer.start();
    skin->unloadGui();
    // Generous: a walk over the id space takes hours.
    QVERIFY(timer.elapsed() < 60000);
}

// A load on a loaded skin must return false and leave everything as it was, since widgets may
// already hold pointers into it.
void tst_SkinEntry::secondLoadIsRefused()
{
    QString error;
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    // Addresses are kept and compared again after the refused load: equal addresses show that the
    // records were not replaced.
    const QFont *font = skin->get_font(1);
    const GUI_SKIN::ButtonImages *button = skin->get_button_image(2);
    const QColor *colour = skin->get_define_color(9);
    // Asks for the other theme, so that a partial reload would show: define colour 9 would turn
    // from 17,33,48 into 40,72,112.
    QVERIFY(!skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_1, GUI_SKIN::CSkinEntry::THEME_FONT_1));
    QVERIFY(skin->is_loaded());
    QCOMPARE(skin->get_font(1), font);
    QCOMPARE(skin->get_button_image(2), button);
    QCOMPARE(skin->get_define_color(9), colour);
    QCOMPARE(rgba(colour), QStringLiteral("17,33,48,255"));
}

// Unloading an unloaded skin must neither destroy it nor spoil it for a later load.
void tst_SkinEntry::unloadBeforeLoadDoesNothing()
{
    QString error;
    SkinHolder skin(createSkin(&error));
    QVERIFY2(skin.get(), qPrintable(error));
    skin->unloadGui();
    QVERIFY(!skin->is_loaded());
    QVERIFY(skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_1, GUI_SKIN::CSkinEntry::THEME_FONT_1));
    // Define colour 17 is 8,8,8 in theme 1 and 0,0,0 in theme 0, so this also tells that the
    // requested theme was loaded.
    QCOMPARE(rgba(skin->get_define_color(17)), QStringLiteral("8,8,8,255"));
}

void tst_SkinEntry::oneLogLinePerSuccessfulLoad()
{
    QString error;
    // Earlier tests have loaded skins too and left their lines here.
    g_loadLines.clear();
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    QCOMPARE(g_loadLines.size(), 1);
    // The anchors demand a line that ends right after its digits; the number itself is left open.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^load gui : (\\d+)$")).match(g_loadLines[0]);
    QVERIFY2(match.hasMatch(), qPrintable(g_loadLines[0]));
    QVERIFY(!skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    // The refused load must add no line, so the count stays at 1.
    QCOMPARE(g_loadLines.size(), 1);
}

void tst_SkinEntry::fontFilesRegister()
{
    QString error;
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    // The same fonts are installed system-wide; the ids tell that the skin's own files register.
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/RezeziveD2/fonts/NanumGothic.ttf"));
    const int bold = QFontDatabase::addApplicationFont(QStringLiteral(":/RezeziveD2/fonts/NanumGothicBold.ttf"));
    QVERIFY(regular >= 0);
    QVERIFY(bold >= 0);
    // Both files carry the same family name, so regular and bold are told apart by weight, not by
    // family.
    QVERIFY(QFontDatabase::applicationFontFamilies(regular).contains(QStringLiteral("NanumGothic")));
    QVERIFY(QFontDatabase::applicationFontFamilies(bold).contains(QStringLiteral("NanumGothic")));
    // No usable font may stand under this name, so registering it has to fail.
    QCOMPARE(QFontDatabase::addApplicationFont(QStringLiteral(":/RezeziveD2/fonts/NanumGothicExtraBold.ttf")), -1);
    QFile licence(QStringLiteral(":/RezeziveD2/fonts/LICENSE.NanumFonts.txt"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    QVERIFY(licence.readAll().contains("Nanum"));
}

void tst_SkinEntry::textButtons()
{
    QString error;
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    const GUI_SKIN::TextButtonInfos *seven = skin->get_text_button_info(7);
    QVERIFY(seven);
    QCOMPARE(seven->flags, 0x2Fu);
    QCOMPARE(seven->size, QSize(105, 40));
    // The background is the same in all five states; only the text colour reacts, for pressed and
    // selected.
    for (const QColor &colour : {seven->background->normal, seven->background->pressed, seven->background->hover,
                                 seven->background->disabled, seven->background->selected})
        QCOMPARE(rgba(colour), QStringLiteral("17,33,48,255"));
    QCOMPARE(rgba(seven->text->normal), QStringLiteral("255,255,255,255"));
    QCOMPARE(rgba(seven->text->pressed), QStringLiteral("7,139,248,255"));
    QCOMPARE(rgba(seven->text->hover), QStringLiteral("255,255,255,255"));
    QCOMPARE(rgba(seven->text->selected), QStringLiteral("7,139,248,255"));
    // A size of 0 by 0 is a valid entry, so a caller must not take it for an absent button.
    QCOMPARE(skin->get_text_button_info(12)->size, QSize(0, 0));
    QCOMPARE(skin->get_text_button_info(0)->size, QSize(140, 34));
    QCOMPARE(skin->get_text_button_info(9)->size, QSize(225, 34));
    // Ids run from 0 to 14 and go on at 166, so both ends of the gap are tried.
    QVERIFY(!skin->get_text_button_info(15));
    QVERIFY(!skin->get_text_button_info(165));
    const GUI_SKIN::TextButtonInfos *last = skin->get_text_button_info(167);
    // The parts are checked for null first because the lines below read through them.
    QVERIFY(last && last->background && last->text && last->line);
    QCOMPARE(last->flags, 0x27u);
    QCOMPARE(last->size, QSize(0, 0));
    // Label and group are present but empty here, so the pointers can be followed even for a
    // button without text.
    QVERIFY(last->label && last->label->isEmpty() && last->group && last->group->isEmpty());
    QCOMPARE(rgba(last->line->normal), QStringLiteral("59,83,106,255")); // define colour 4
}

// Loads both themes at the same time and compares the records pairwise, which also shows that two
// loaded skins do not share colours.
void tst_SkinEntry::textButtonsFollowTheColourTheme()
{
    QString error;
    SkinHolder dark(loadSkin(0, &error));
    QVERIFY2(dark.get(), qPrintable(error));
    SkinHolder light(loadSkin(1, &error));
    QVERIFY2(light.get(), qPrintable(error));
    // Flattens a record into 15 texts, three sets of five states, so that one comparison covers
    // them all.
    auto colours = [](const GUI_SKIN::TextButtonInfos *record) {
        QStringList all;
        for (const GUI_SKIN::ButtonColors *set : {record->background, record->text, record->line}) {
            for (const QColor &c : {set->normal, set->pressed, set->hover, set->disabled, set->selected})
                all << rgba(c);
        }
        return all;
    };
    // The list leaves out the ids between 14 and 166, which have no record: the lambda would
    // dereference null.
    for (unsigned int id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 166u, 167u}) {
        // Checked in both directions: these three buttons must differ between the themes, and the
        // other fourteen must be equal.
        const bool themed = id == 0 || id == 166 || id == 167;
        QCOMPARE(colours(dark->get_text_button_info(id)) != colours(light->get_text_button_info(id)), themed);
    }
    // The same value as define colour 11 of theme 1; in theme 0 that colour is 5,16,25.
    QCOMPARE(rgba(light->get_text_button_info(0)->background->normal), QStringLiteral("16,32,56,255"));
    QCOMPARE(rgba(dark->get_text_button_info(166)->text->normal), QStringLiteral("250,250,250,255"));
}

void tst_SkinEntry::buttonColourSets()
{
    QString error;
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    // The order is normal, pressed, hover, disabled, selected, and the expected lists below follow
    // it.
    auto colours = [](const GUI_SKIN::ButtonColors *set) {
        return QStringList {rgba(set->normal), rgba(set->pressed), rgba(set->hover), rgba(set->disabled),
                            rgba(set->selected)};
    };
    // The expected colours come from the skin itself, so this test covers which colour goes to
    // which state, while defineColours covers the values.
    const QString d2 = rgba(skin->get_define_color(2));
    const QString d9 = rgba(skin->get_define_color(9));
    const QString d10 = rgba(skin->get_define_color(10));
    const QString d11 = rgba(skin->get_define_color(11));
    QCOMPARE(colours(skin->get_button_image(0)->colors), (QStringList {d10, d10, d9, d9, d9}));
    QCOMPARE(colours(skin->get_button_image(1)->colors), (QStringList {d11, d9, d10, d11, d9}));
    // Buttons 2 to 8 share one pattern: define colour 11, which is 5,16,25, at rest, 2 when
    // pressed and 9 on hover.
    for (unsigned int id = 2; id <= 8; ++id)
        QCOMPARE(colours(skin->get_button_image(id)->colors), (QStringList {d11, d2, d9, d11, d11}));
    // Button 9 has a record without a colour set, so colors must be checked before use.
    QVERIFY(!skin->get_button_image(9)->colors);
}

void tst_SkinEntry::emptyTablesAndTheSound()
{
    QString error;
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    QVERIFY(!skin->get_skin_color(0));
    QVERIFY(!skin->get_skin_color(1));
    QVERIFY(!skin->get_gif_image(0));
    QCOMPARE(skin->get_wav_path(0), QStringLiteral("qrc:/RezeziveD2/wav/zovivevo_sound_1.wav"));
    // A null string, not merely an empty one, marks a sound that does not exist.
    QVERIFY(skin->get_wav_path(1).isNull());
    // Asked a second time to show that the lookup of an unknown id has not disturbed the first
    // path.
    QCOMPARE(skin->get_wav_path(0), QStringLiteral("qrc:/RezeziveD2/wav/zovivevo_sound_1.wav"));
}

void tst_SkinEntry::soundIsStereoPcm()
{
    QString error;
    SkinHolder skin(loadSkin(0, &error));
    QVERIFY2(skin.get(), qPrintable(error));
    const QString url = skin->get_wav_path(0);
    QVERIFY(url.startsWith(QLatin1String("qrc:")));
    // QFile does not open qrc: addresses. Dropping the first three letters leaves the colon, and
    // with it the resource path form it accepts.
    QFile resource(url.mid(3)); // ":/RezeziveD2/wav/..."
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray wav = resource.readAll();
    // 44 bytes is the plain WAV header: 12 for RIFF, 24 for the format chunk and 8 for the head of
    // the data chunk.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    // The size of the data chunk lies in bytes 40 to 43, little-endian whatever machine runs the
    // test.
    const quint32 dataSize = qFromLittleEndian<quint32>(wav.constData() + 40);
    // Size and header together must give the file's length, so nothing may follow the samples.
    QCOMPARE(qint64(dataSize) + 44, qint64(wav.size()));

    // ffprobe is a separate program and cannot see resources inside this one, so the sound is
    // written to a folder that vanishes with the object.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("zovivevo_sound_1.wav"));
    QFile out(copy);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(wav), qint64(wav.size()));
    // Closing flushes the buffered bytes; without it ffprobe could read an incomplete file.
    out.close();
    QProcess probe;
    // Needs ffprobe on the search path. If it cannot start, waitForFinished returns false and the
    // test fails there.
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-print_format", "json", "-show_entries",
                 "stream=codec_name,channels,sample_rate:format=duration", copy});
    QVERIFY2(probe.waitForFinished(60000), "ffprobe did not finish");
    QCOMPARE(probe.exitCode(), 0);
    const QJsonObject json = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    const QJsonObject stream = json.value(QStringLiteral("streams")).toArray().at(0).toObject();
    QCOMPARE(stream.value(QStringLiteral("codec_name")).toString(), QStringLiteral("pcm_s16le"));
    QCOMPARE(stream.value(QStringLiteral("channels")).toInt(), 2);
    QCOMPARE(stream.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("44100"));
    // ffprobe writes the duration as a JSON string, so it is read as text first. An absent value
    // turns into 0 and fails the range below.
    const double duration
        = json.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    // With 44100 samples a second, two channels and two bytes each, a second takes 176400 bytes,
    // so this range means roughly 141000 to 265000 bytes of sound.
    QVERIFY(duration > 0.8 && duration < 1.5);
}

// Under AddressSanitizer the leak check at exit tells that every record went; here the pictures,
// icons and texts widgets kept must still be good after the skin is gone.
void tst_SkinEntry::unloadFreesRecordsButNotPictures()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    // The pointers are taken out while the records still exist: after unloadGui the records are
    // gone, and just the objects they pointed to may be used.
    const QPixmap *exit = skin->get_button_image(2)->normal;
    const QString *group = skin->get_button_image(2)->group;
    const QIcon *icon = skin->get_icon_image(6)->icon;
    const QPixmap *background = skin->get_static_image(3)->image2;
    const QPixmap *loading = skin->get_pixmap_image(10)->image;
    const QColor *stroke = skin->get_define_color(9);
    // Read straight from the resource as a reference that does not depend on the skin.
    const QImage expectedExit(QStringLiteral(":/RezeziveD2/images/btn_top_exit_nor.png"));
    skin->unloadGui();

    QImage canvas(expectedExit.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and drawing a picture with transparent parts would let
    // them show through.
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is compared.
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, *exit);
    }
    // Drawing the pixmap forces its pixels to be read, which tells more than its size would. Both
    // sides are in ARGB32, so the format cannot cause a difference.
    QCOMPARE(canvas, expectedExit.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(*group, QStringLiteral("exit button"));
    QVERIFY(!icon->pixmap(QSize(16, 16)).isNull());
    QCOMPARE(background->size(), QSize(5, 5));
    QCOMPARE(loading->size(), QSize(10, 10));
    // A define colour also outlives the skin, as the pictures and the text do.
    QCOMPARE(rgba(stroke), QStringLiteral("17,33,48,255"));
}

// Written out instead of using QTEST_MAIN to run with a QGuiApplication: pixmaps, icons and fonts
// need one to exist before the first load, and no widgets are used here.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_SkinEntry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skinentry.moc"
