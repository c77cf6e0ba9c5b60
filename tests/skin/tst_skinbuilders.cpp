// The skin object's builders and picture lookup, on the static library with the resources linked in.
#include "skin/RezeziveD2.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QTest>

using GUI_SKIN::RezeziveD2;

namespace {

// The picture of a skin file as a pixmap shows it: a translucent picture is held premultiplied, and
// the way back rounds by the processor's vector code, so both sides take the same path.
QImage file(const char *name)
{
    // Give the name without folder or extension: "btn_add_nor" reads
    // :/RezeziveD2/images/btn_add_nor.png. The final conversion to ARGB32 matches the one in
    // image(), so a comparison sees pixels and not a difference of storage format.
    const QImage picture(QStringLiteral(":/RezeziveD2/images/") + QLatin1String(name) + QStringLiteral(".png"));
    return QPixmap::fromImage(picture).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A null pointer becomes a null image, so a picture the builder left out fails the comparison with
// a real file instead of crashing the test.
QImage image(const QPixmap *pixmap)
{
    return pixmap ? pixmap->toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// The builders hand their records to the caller; these free what the tests made.
void drop(GUI_SKIN::ButtonImages *r)
{
    if (!r)
        return;
    // Each picture is deleted by itself, so a record must hold five separate objects even where
    // two states show the same file. A state that was not asked for is null, and deleting null
    // does nothing.
    for (QPixmap *p : {r->normal, r->pressed, r->over, r->disabled, r->selected})
        delete p;
    delete r->colors;
    delete r->label;
    delete r->group;
    delete r;
}

void drop(GUI_SKIN::StaticImages *r)
{
    if (!r)
        return;
    delete r->image1;
    delete r->image2;
    delete r->image3;
    delete r->label;
    delete r->group;
    delete r;
}

void drop(GUI_SKIN::IconImages *r)
{
    // Unlike the two overloads above, this one reads the record at once, so callers must verify it
    // is not null first.
    delete r->icon;
    delete r->label;
    delete r->group;
    delete r;
}

void drop(GUI_SKIN::TextButtonInfos *r)
{
    delete r->background;
    delete r->text;
    delete r->line;
    delete r->label;
    delete r->group;
    delete r;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a
// data-driven one, so a test starts with a new skin object and may reload its tables without
// disturbing the next.
class tst_SkinBuilders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pictureLookup_data();
    void pictureLookup();
    void buttonBuilderFormsNamesFromSuffixes();
    void buttonBuilderWithoutPictures();
    void staticBuilderNeedsThreePictures();
    void iconBuilderAddsEachMode();
    void colourBuilders();
    void lineAndSizeTables();
    void loadersReplaceValues();

private:
    RezeziveD2 *m_skin = nullptr;
};

void tst_SkinBuilders::init()
{
    m_skin = new RezeziveD2;
    // The colour tests need the define colours: the builders' expected values, such as QColor(6,
    // 65, 114) for set 2, come from this theme.
    QVERIFY(m_skin->load_define_color(GUI_SKIN::CSkinEntry::THEME_COLOR_0));
}

void tst_SkinBuilders::cleanup()
{
    // The destructor leaves the tables' objects to unloadGui, which needs a loaded skin.
    QVERIFY(m_skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0));
    m_skin->unloadGui();
    m_skin = nullptr;
}

void tst_SkinBuilders::pictureLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("language");
    QTest::addColumn<bool>("pointer");
    QTest::addColumn<QSize>("size");
    // An empty name is the one row that gives a null pointer. Its size is never compared, because
    // the test returns before that.
    QTest::newRow("empty name") << QString() << 0u << false << QSize();
    QTest::newRow("btn_add_nor") << "btn_add_nor" << 0u << true << QSize(28, 28);
    QTest::newRow("language 1") << "btn_add_nor" << 1u << true << QSize(28, 28);
    QTest::newRow("language 2") << "btn_add_nor" << 2u << true << QSize(28, 28);
    // A name without a matching PNG still gives a pixmap object, but a null one of size 0 x 0.
    // Callers therefore have to check isNull() as well as the pointer.
    QTest::newRow("ico only") << "zud_icon_256" << 0u << true << QSize(0, 0);
    QTest::newRow("extension twice") << "btn_add_nor.png" << 0u << true << QSize(0, 0);
    QTest::newRow("absent") << "no_such_picture" << 0u << true << QSize(0, 0);
}

void tst_SkinBuilders::pictureLookup()
{
    QFETCH(QString, name);
    QFETCH(uint, language);
    QFETCH(bool, pointer);
    QFETCH(QSize, size);
    // The caller owns the returned pixmap, hence the scoped pointer.
    QScopedPointer<QPixmap> pixmap(m_skin->getPixmap(name, language));
    QCOMPARE(pixmap != nullptr, pointer);
    if (!pixmap)
        return;
    QCOMPARE(pixmap->size(), size);
    QCOMPARE(pixmap->isNull(), size.isEmpty());
}

void tst_SkinBuilders::buttonBuilderFormsNamesFromSuffixes()
{
    GUI_SKIN::ButtonImages *record = m_skin->getButtonImages("btn_top_exit", "exit button", "main title", 2, 0x27, 0,
                                                             "_nor", "_dis", "_over", "_press", "_nor");
    QVERIFY(record);
    QCOMPARE(image(record->normal), file("btn_top_exit_nor"));
    QCOMPARE(image(record->pressed), file("btn_top_exit_press"));
    QCOMPARE(image(record->over), file("btn_top_exit_over"));
    QCOMPARE(image(record->disabled), file("btn_top_exit_dis"));
    // The flags 0x27 lack the bit 0x08, so no selected picture is made although a suffix was
    // passed for each state.
    QVERIFY(!record->selected);
    QVERIFY(record->colors);
    QCOMPARE(record->colors->pressed, QColor(6, 65, 114)); // colour set 2: define colour 2
    QCOMPARE(*record->group, QStringLiteral("exit button"));
    QCOMPARE(*record->label, QStringLiteral("main title"));
    QCOMPARE(record->flags, 0x27u);
    drop(record);
}

void tst_SkinBuilders::buttonBuilderWithoutPictures()
{
    GUI_SKIN::ButtonImages *coloured = m_skin->getButtonImages("", "", "", 0, 0x27, 0, "", "", "", "", "");
    QVERIFY(coloured);
    QVERIFY(!coloured->normal && !coloured->pressed && !coloured->over && !coloured->disabled);
    QVERIFY(coloured->colors);
    // 0x27 and 0x07 differ by 0x20, the bit that asks for colours. With it the record above exists
    // without a single picture; without it nothing is left to hold, and the builder returns null.
    QVERIFY(!m_skin->getButtonImages("", "", "", 0, 0x07, 0, "", "", "", "", ""));
    // Selected only with 0x08: the "_press" file of the playback tool buttons.
    GUI_SKIN::ButtonImages *slide
        = m_skin->getButtonImages("btn_control_slide", "", "", 0, 0x08, 0, "_press", "_dis", "_over", "_press", "_nor");
    QVERIFY(slide && slide->selected && !slide->colors);
    QCOMPARE(image(slide->selected), file("btn_control_slide_press"));
    drop(coloured);
    drop(slide);
}

void tst_SkinBuilders::staticBuilderNeedsThreePictures()
{
    GUI_SKIN::StaticImages *record
        = m_skin->getStaticImages("transparent", "list_open_bg_variable", "menu_bg_variable", "group", "label", 3, 0);
    QVERIFY(record);
    QCOMPARE(record->image1->size(), QSize(1, 1));
    QCOMPARE(image(record->image2), file("list_open_bg_variable"));
    QCOMPARE(image(record->image3), file("menu_bg_variable"));
    QCOMPARE(*record->group, QStringLiteral("group"));
    QCOMPARE(*record->label, QStringLiteral("label"));
    QCOMPARE(record->kind, 3u);
    drop(record);
    // One empty name among the three is enough for a null record, even though the other two
    // pictures exist.
    QVERIFY(!m_skin->getStaticImages("transparent", "", "transparent", "g", "l", 0, 0));
}

void tst_SkinBuilders::iconBuilderAddsEachMode()
{
    GUI_SKIN::IconImages *record
        = m_skin->getIconImages("ic_zud_setup_list_name", "", "", 0, "_up", "_up", "_up", "_down");
    QVERIFY(record && record->icon);
    QCOMPARE(record->size, QSize(16, 16));
    // The pictures are 16 x 16, so asking for 16 returns them unscaled and the pixels can be
    // compared exactly. The last suffix, "_down", belongs to the normal mode.
    QCOMPARE(record->icon->pixmap(16, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32),
             file("ic_zud_setup_list_name_down"));
    QCOMPARE(record->icon->pixmap(16, QIcon::Selected).toImage().convertToFormat(QImage::Format_ARGB32),
             file("ic_zud_setup_list_name_up"));
    // Absent pictures add nothing; the record exists all the same, its size empty.
    GUI_SKIN::IconImages *empty = m_skin->getIconImages("no_such_icon", "g", "l", 4, "", "", "", "");
    QVERIFY(empty && empty->icon && empty->icon->isNull());
    QCOMPARE(empty->size, QSize(0, 0));
    QCOMPARE(empty->kind, 4u);
    drop(record);
    drop(empty);
}

void tst_SkinBuilders::colourBuilders()
{
    // An unknown set still gives a record, with invalid colours, so callers need no null check but
    // must expect colours that are not valid.
    QScopedPointer<GUI_SKIN::ButtonColors> none(m_skin->getButtonColors(9));
    for (const QColor &c : {none->normal, none->pressed, none->hover, none->disabled, none->selected})
        QVERIFY(!c.isValid());
    QScopedPointer<GUI_SKIN::ButtonColors> unknown(m_skin->getTextButtonColors(15));
    QVERIFY(!unknown->normal.isValid() && !unknown->selected.isValid());
    GUI_SKIN::TextButtonInfos *record = m_skin->getTextButtonInfos(166, "", "", 0x27);
    QVERIFY(record && record->background && record->text && record->line);
    QCOMPARE(record->size, QSize(0, 0));
    QCOMPARE(record->background->normal, QColor(5, 16, 25));
    QCOMPARE(record->text->hover, QColor(170, 190, 206));
    drop(record);
}

void tst_SkinBuilders::lineAndSizeTables()
{
    // The table ends at index 5. The builder answers 6 with an empty record that the caller owns,
    // whereas get_skin_line_info(6) below returns null.
    QScopedPointer<GUI_SKIN::LineInfos> beyond(m_skin->getLineInfos(6));
    QVERIFY(!beyond->color.isValid());
    QCOMPARE(beyond->width, 0);
    QScopedPointer<GUI_SKIN::LineInfos> four(m_skin->getLineInfos(4));
    QCOMPARE(four->color, QColor(7, 139, 248));
    QCOMPARE(four->width, 2);
    QCOMPARE(m_skin->getColorButtonSize(11), QSize(0, 0));
    QCOMPARE(m_skin->getColorButtonSize(7), QSize(105, 40));
    // The largest unsigned index would turn into -1 if it were handled as a signed int, and so
    // slip past a check of the upper bound alone.
    QCOMPARE(m_skin->getColorButtonSize(0xFFFFFFFFu), QSize(0, 0));
}

void tst_SkinBuilders::loadersReplaceValues()
{
    QVERIFY(m_skin->load_skin_line_info());
    // Loading a second time must leave the same range: index 5 present, 6 absent.
    QVERIFY(m_skin->load_skin_line_info());
    QVERIFY(m_skin->get_skin_line_info(5));
    QVERIFY(!m_skin->get_skin_line_info(6));
    // init() has already loaded THEME_COLOR_0, so this load goes over a filled table, and colour 9
    // must then show the new theme's value.
    QVERIFY(m_skin->load_define_color(GUI_SKIN::CSkinEntry::THEME_COLOR_1));
    QCOMPARE(*m_skin->get_define_color(9), QColor(40, 72, 112));
    QVERIFY(m_skin->get_define_color(18));
    QVERIFY(!m_skin->get_define_color(19));
    QVERIFY(m_skin->load_gif_images());
    QVERIFY(m_skin->initWavSound());
    // The path is in URL form, "qrc:/", not the ":/" form that QFile and QImage take.
    QCOMPARE(m_skin->get_wav_path(0), QStringLiteral("qrc:/RezeziveD2/wav/zovivevo_sound_1.wav"));
}

int main(int argc, char **argv)
{
    // QPixmap needs a QGuiApplication, so it is built before the test object and outlives it. The
    // result of qExec becomes the exit code, zero when no test failed.
    QGuiApplication app(argc, argv);
    tst_SkinBuilders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skinbuilders.moc"
