// The gallery on an X server of its own: driven with xdotool, read back with ImageMagick's
// `import -window root`. Pixels at known points must show the skin's colours. A failing test
// function leaves its screenshots in the build folder.
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "TestRequire.h"
#include "WidgetGallery.h"
#include "Widgets/PsButton.h"
#include "Widgets/WidgetFactory.h"

#include <QDir>
#include <QProcess>
#include <QScopedPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <QFile>
#include <QPoint>
#include <QRect>

namespace {

// Milliseconds. The polling macros return as soon as their condition holds, so this bound costs
// time only when a check is about to fail.
constexpr int kWait = 10000; // generous bound on every condition polled below

} // namespace

// All test functions share one gallery window and one skin, so state left by one function would
// reach the next: init() parks the pointer and cleanup() releases the button and hides open lists.
// Input is sent by separate xdotool processes and arrives as X events, which the widgets handle
// only once the event loop turns. That is why results are polled with the QTRY macros instead of
// being compared straight after a click or key.
class TestWidgetGallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void buttonKindZeroFollowsThePointer();
    void buttonKindTwoHasItsBorderOnEverySide();
    void lineEditBorderAndKeys();
    void checkBoxToggles();
    void radiosAreIndependent();
    void listHeights_data();
    void listHeights();
    void entryClosesTheListAndShowsItsText();
    void checkEntriesKeepTheListOpen();
    void listCloses_data();
    void listCloses();
    void boxNearTheBottomOpensUpward();
    void geometryReportNamesEveryControl();

private:
    bool run(const QString &program, const QStringList &arguments);
    QImage shot();
    // Each call takes a new picture of the whole screen, so a QTRY_COMPARE around it sees the
    // current state on every try. Global widget coordinates serve directly as pixel coordinates
    // because the root window is what is captured. Where several pixels must come from the same
    // moment, take one shot() and read them all from it.
    QColor at(const QPoint &global) { return shot().pixelColor(global); }
    // The looked-up pointer is dereferenced at once, so the id must be one that the skin defines.
    QColor color(int id) const { return *m_skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)); }
    void pointTo(const QWidget *widget, QPoint local);
    void pointAway();
    void click(const QWidget *widget, QPoint local);
    void key(const QString &keys);
    QOrviaCombobox *combo(const char *name) const;
    void openList(QOrviaCombobox *box);

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // Owned here, and destroyed in cleanupTestCase() while the application object still exists.
    QScopedPointer<QWidget> m_gallery;
    // The directory vanishes with the test object, so cleanup() has to copy out any picture worth
    // keeping.
    QTemporaryDir m_shots;
    QStringList m_taken; // shots of the current test function
    // Counts over the whole run and is not reset by init(), so no two shots share a file name.
    int m_count = 0;
};

// The skin becomes current before the gallery is built. The window must then be exposed and active
// before the first test, because screenshots need it painted and keys from xdotool go to whichever
// window has the focus.
void TestWidgetGallery::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
    QVERIFY(m_shots.isValid());
    m_gallery.reset(buildWidgetGallery());
    // With the window at the origin, the bottom right corner of the screen is left for
    // pointAway(), provided the gallery is smaller than the screen.
    m_gallery->move(0, 0);
    m_gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_gallery.data(), kWait));
    m_gallery->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_gallery->isActiveWindow(), kWait);
}

void TestWidgetGallery::init()
{
    // Only the list is emptied; the picture files stay in m_shots until the end of the run.
    m_taken.clear();
    // A pointer still resting on a control would give it its hover look and spoil the colours read
    // at the start of the next test.
    pointAway();
}

void TestWidgetGallery::cleanup()
{
    // Leave no list open and no button held for the next function.
    run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    // Hiding the lists directly works whichever window has the keyboard focus, which sending
    // Escape would not.
    for (QOrviaCombobox *box : m_gallery->findChildren<QOrviaCombobox *>())
        if (box->dropList()->isVisible())
            box->dropList()->hide();
    if (!QTest::currentTestFailed())
        return;
    // TEST_SHOT_DIR has to be defined by the build as a quoted string literal.
    const QString into = QStringLiteral(TEST_SHOT_DIR);
    QDir().mkpath(into);
    for (int i = 0; i < m_taken.size(); ++i) {
        // The first shot of the "ten entries" row of listHeights becomes "listHeights-ten
        // entries-0.png". A function without data rows has an empty tag, which gives names such as
        // "checkBoxToggles--0.png".
        const QString target = QStringLiteral("%1/%2-%3-%4.png")
                                   .arg(into, QLatin1String(QTest::currentTestFunction()),
                                        QString::fromLatin1(QTest::currentDataTag() ? QTest::currentDataTag() : ""))
                                   .arg(i);
        // QFile::copy refuses to overwrite, so a picture left by an earlier run has to go first.
        QFile::remove(target);
        QFile::copy(m_taken.at(i), target);
    }
    qWarning("screenshots of %s copied to %s", QTest::currentTestFunction(), qPrintable(into));
}

void TestWidgetGallery::cleanupTestCase()
{
    m_gallery.reset();
}

// True only if the program ended in time, normally and with exit code 0. The wait blocks without
// running the widgets' event handling, so on return the gallery has not yet reacted to the input
// that was sent.
bool TestWidgetGallery::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kWait) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAllStandardError().constData());
        // After a timeout the program is still running and must be ended and reaped before the
        // QProcess is destroyed. If it had already exited with an error, both calls have nothing
        // left to do.
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

QImage TestWidgetGallery::shot()
{
    // Whatever was asked for is painted before the picture is taken.
    QCoreApplication::processEvents();
    const QString path = m_shots.filePath(QStringLiteral("shot-%1.png").arg(++m_count));
    if (!run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}))
        return QImage();
    // Recorded only after a successful capture, so the list names no picture that failed to be
    // taken.
    m_taken << path;
    return QImage(path);
}

// The local point is turned into screen coordinates at the time of the call, so this keeps working
// after the gallery has been moved. It returns void because QVERIFY leaves the function with a
// bare return.
void TestWidgetGallery::pointTo(const QWidget *widget, QPoint local)
{
    const QPoint global = widget->mapToGlobal(local);
    QVERIFY(run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}));
}

void TestWidgetGallery::pointAway()
{
    // A corner of the screen that the gallery does not cover.
    const QRect screen = m_gallery->screen()->geometry();
    // right() and bottom() are the last pixel inside the screen. On a 1280 by 1024 screen at the
    // origin they are 1279 and 1023, so the pointer goes to (1274, 1018).
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(screen.right() - 5), QString::number(screen.bottom() - 5)});
}

void TestWidgetGallery::click(const QWidget *widget, QPoint local)
{
    pointTo(widget, local);
    // The click lands wherever the pointer is, so the move has to come first.
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")}));
}

// Takes xdotool key names, with modifiers joined by a plus sign as in "shift+Return". No window is
// named, so the key goes to the one that has the focus.
void TestWidgetGallery::key(const QString &keys)
{
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}));
}

QOrviaCombobox *TestWidgetGallery::combo(const char *name) const
{
    return galleryControl<QOrviaCombobox>(m_gallery.data(), QString::fromLatin1(name));
}

// Opens the list by a real click in the middle of the face and returns once it is visible, so
// callers can use its rows and position right away.
void TestWidgetGallery::openList(QOrviaCombobox *box)
{
    click(box->face(), QPoint(box->face()->width() / 2, box->face()->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(box->dropList()->isVisible(), kWait);
}

// Follows one pixel near the button's corner through four states: colour 9 at rest, 10 under the
// pointer, 2 while pressed, and 10 again after the release because the pointer is still on the
// button.
void TestWidgetGallery::buttonKindZeroFollowsThePointer()
{
    auto *button = galleryControl<QOrviaButton>(m_gallery.data(), QStringLiteral("button0_icon"));
    QVERIFY(button);
    const QPoint corner = button->mapToGlobal(QPoint(2, 2));
    QTRY_COMPARE_WITH_TIMEOUT(at(corner), color(9), kWait);
    pointTo(button, QPoint(button->width() / 2, button->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(at(corner), color(10), kWait);
    // Press and release are sent separately so that the pressed look lasts while pictures are
    // taken. If the check in between fails, cleanup() sends the missing release.
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTRY_COMPARE_WITH_TIMEOUT(at(corner), color(2), kWait);
    QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_COMPARE_WITH_TIMEOUT(at(corner), color(10), kWait);
}

void TestWidgetGallery::buttonKindTwoHasItsBorderOnEverySide()
{
    auto *button = galleryControl<QOrviaButton>(m_gallery.data(), QStringLiteral("button2"));
    QVERIFY(button);
    const int w = button->width(), h = button->height();
    // One picture serves all eight samples, so they show the same moment.
    const QImage picture = shot();
    auto pixel = [&](int x, int y) { return picture.pixelColor(button->mapToGlobal(QPoint(x, y))); };
    for (const QPoint &edge : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        QCOMPARE(pixel(edge.x(), edge.y()), color(9));
    // One pixel in, the face: a border lost on some side would show the face there instead.
    for (const QPoint &inside : {QPoint(3, 1), QPoint(3, h - 2), QPoint(1, 3), QPoint(w - 2, 3)})
        QCOMPARE(pixel(inside.x(), inside.y()), color(11));
}

void TestWidgetGallery::lineEditBorderAndKeys()
{
    auto *edit = galleryControl<QOrviaLineEdit>(m_gallery.data(), QStringLiteral("lineedit0"));
    QVERIFY(edit);
    const QPoint top = edit->mapToGlobal(QPoint(edit->width() / 2, 0));
    const QPoint left = edit->mapToGlobal(QPoint(0, edit->height() / 2));
    // Shows that the border does not have colour 0 before the click, so finding that colour later
    // proves a change.
    QVERIFY(at(top) != color(0));
    click(edit, QPoint(20, edit->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kWait);
    // The top edge is polled until the focused border is painted; after that the left edge can be
    // compared without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(at(top), color(0), kWait);
    QCOMPARE(at(left), color(0));

    QSignalSpy escape(edit, &QOrviaLineEdit::sigEscPressed);
    QSignalSpy shiftReturn(edit, &QOrviaLineEdit::sigShiftReturnPressed);
    QSignalSpy plainReturn(edit, &QLineEdit::returnPressed);
    // The order is shift+Return, Return, Escape. After the first two keys the list must read {1,
    // 1, 0} and after the third {1, 1, 1}, so Escape may not be reported as either kind of return.
    auto counts = [&]() { return QList<int> {shiftReturn.count(), plainReturn.count(), escape.count()}; };
    key(QStringLiteral("shift+Return"));
    QTRY_COMPARE_WITH_TIMEOUT(shiftReturn.count(), 1, kWait);
    key(QStringLiteral("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(plainReturn.count(), 1, kWait);
    QCOMPARE(counts(), (QList<int> {1, 1, 0}));
    key(QStringLiteral("Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(escape.count(), 1, kWait);
    QCOMPARE(counts(), (QList<int> {1, 1, 1}));
}

void TestWidgetGallery::checkBoxToggles()
{
    auto *box = galleryControl<QOrviaCheckBox>(m_gallery.data(), QStringLiteral("checkbox1"));
    QVERIFY(box);
    QWidget *image = box->GetButton();
    // The screen rectangle is computed once and reused for every picture, which holds because the
    // gallery does not move during this test.
    const QRect area(image->mapToGlobal(QPoint(0, 0)), image->size());
    auto region = [&]() { return shot().copy(area); };
    // Taken with the pointer parked by init(), so it shows the unselected image without any hover
    // effect.
    const QImage off = region();
    QSignalSpy changes(box, &QOrviaToggleBox::sigSelectChange);
    click(image, QPoint(image->width() / 2, image->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kWait);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QVERIFY(box->IsSelected());
    // The pointer leaves before the comparison, so that a difference from the first picture comes
    // from the selection and not from hovering. The same is done before checking that the old
    // picture is back.
    pointAway();
    QTRY_VERIFY_WITH_TIMEOUT(region() != off, kWait);
    click(image, QPoint(image->width() / 2, image->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 2, kWait);
    QVERIFY(!box->IsSelected());
    pointAway();
    QTRY_COMPARE_WITH_TIMEOUT(region(), off, kWait);
}

void TestWidgetGallery::radiosAreIndependent()
{
    auto *first = galleryControl<QOrviaRadioBox>(m_gallery.data(), QStringLiteral("radio0"));
    auto *second = galleryControl<QOrviaRadioBox>(m_gallery.data(), QStringLiteral("radio1"));
    QVERIFY(first && second);
    for (QOrviaRadioBox *radio : {first, second}) {
        QWidget *image = radio->GetButton();
        click(image, QPoint(image->width() / 2, image->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(radio->IsSelected(), kWait);
    }
    // Checked again after the second radio was clicked: selecting one must not clear the other.
    QVERIFY(first->IsSelected());
    QVERIFY(second->IsSelected());
}

void TestWidgetGallery::listHeights_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    // Ten entries at 220 pixels make 22 for each. Eleven entries get 231, which is ten and a half
    // times 22, so the list stops growing by whole rows there.
    QTest::newRow("ten entries") << QString::fromLatin1(GalleryNames::kTenEntries) << 220;
    QTest::newRow("eleven entries") << QString::fromLatin1(GalleryNames::kElevenEntries) << 231;
}

void TestWidgetGallery::listHeights()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    // The bytes behind qPrintable live until the end of this statement, long enough for combo() to
    // convert them.
    QOrviaCombobox *box = combo(qPrintable(name));
    QVERIFY(box);
    openList(box);
    QWidget *list = box->dropList();
    QCOMPARE(list->height(), height);
    // The y one past the box's last row, which is where the list's first row must lie.
    const QPoint face = box->mapToGlobal(QPoint(0, box->height()));
    QCOMPARE(list->mapToGlobal(QPoint(0, 0)).y(), face.y());
    // The list's colour down to its last row, and not one row beyond it.
    const int x = list->width() / 2 + 40;
    // For a height of 220 the list covers rows 0 to 219; the samples are taken at row 217 and,
    // outside it, at row 224.
    QTRY_COMPARE_WITH_TIMEOUT(at(list->mapToGlobal(QPoint(x, height - 3))), color(4), kWait);
    QVERIFY(at(list->mapToGlobal(QPoint(x, height + 4))) != color(4));
    key(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), kWait);
}

void TestWidgetGallery::entryClosesTheListAndShowsItsText()
{
    QOrviaCombobox *box = combo(GalleryNames::kTenEntries);
    openList(box);
    // Created after the list is open, so only the choice of an entry is counted.
    QSignalSpy changes(box, &QOrviaCombobox::itemChange);
    // Rows count from zero, so row 3 is "Entry 4".
    QOrviaDroplistItem *row = box->dropList()->rows().at(3);
    click(row, QPoint(row->width() / 2, row->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!box->dropList()->isVisible(), kWait);
    QCOMPARE(box->currentData()->text, QStringLiteral("Entry 4"));
    QCOMPARE(box->currentIndex(), 3);
    QCOMPARE(box->face()->text(), QStringLiteral("Entry 4"));
    QTest::qWait(500); // it must not open again by itself
    QVERIFY(!box->dropList()->isVisible());
}

void TestWidgetGallery::checkEntriesKeepTheListOpen()
{
    QOrviaCombobox *box = combo(GalleryNames::kCheckEntries);
    openList(box);
    // The same row pointers are used through all the clicks below, so the test relies on the list
    // keeping its row widgets while entries are toggled.
    const QList<QOrviaDroplistItem *> rows = box->dropList()->rows(); // All, Camera 1..3
    QCOMPARE(rows.size(), 4);
    QSignalSpy changes(box, &QOrviaCombobox::itemChange);
    // Clicks one row, waits for the change count to go up by one, and checks that the list stayed
    // open.
    auto toggle = [&](int index) {
        const int before = changes.count();
        click(rows.at(index), QPoint(rows.at(index)->width() / 2, rows.at(index)->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), before + 1, kWait);
        QVERIFY(box->dropList()->isVisible());
    };
    toggle(1);
    // The trailing comma and space belong to the expected text.
    QCOMPARE(box->face()->summaryText(), QStringLiteral("Camera 1, "));
    toggle(2);
    QCOMPARE(box->face()->summaryText(), QStringLiteral("Camera 1, Camera 2, "));
    // Checking the last camera completes the set: the first row becomes checked without being
    // clicked, and the face shows "All" in place of the names.
    toggle(3);
    QCOMPARE(box->face()->summaryText(), QStringLiteral("All"));
    QVERIFY(rows.at(0)->record()->checked);
    // Taking one camera out must clear the first row again and bring back the names of the other
    // two.
    toggle(1);
    QVERIFY(!rows.at(0)->record()->checked);
    QCOMPARE(box->face()->summaryText(), QStringLiteral("Camera 2, Camera 3, "));
    // Clicking the first row checks every row, including Camera 1, which was unchecked just
    // before.
    toggle(0);
    for (QOrviaDroplistItem *row : rows)
        QVERIFY(row->record()->checked);
    QCOMPARE(box->face()->summaryText(), QStringLiteral("All"));
    QTest::qWait(300);
    QVERIFY(box->dropList()->isVisible());
}

void TestWidgetGallery::listCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("outside press") << QStringLiteral("outside");
    QTest::newRow("its own face") << QStringLiteral("face");
}

void TestWidgetGallery::listCloses()
{
    QFETCH(QString, how);
    QOrviaCombobox *box = combo(GalleryNames::kElevenEntries);
    openList(box);
    if (how == QLatin1String("escape")) {
        key(QStringLiteral("Escape"));
    } else if (how == QLatin1String("outside")) {
        auto *label = galleryControl<QWidget>(m_gallery.data(), QStringLiteral("label"));
        click(label, QPoint(2, 2));
    } else {
        // The same click that opened the list must now close it.
        click(box->face(), QPoint(box->face()->width() / 2, box->face()->height() / 2));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!box->dropList()->isVisible(), kWait);
    // A replayed press or a late activation change would open it again within moments.
    QTest::qWait(500);
    QVERIFY(!box->dropList()->isVisible());
    const QWidget *list = box->dropList();
    // Checks the screen as well as the visible flag. The hidden list still maps to its last
    // position, so this looks 100 pixels down the area it used to cover.
    QVERIFY(at(list->mapToGlobal(QPoint(list->width() / 2 + 40, 100))) != color(4));
}

void TestWidgetGallery::boxNearTheBottomOpensUpward()
{
    QOrviaCombobox *box = combo(GalleryNames::kTenEntries);
    const QRect available = m_gallery->screen()->availableGeometry();
    // The box's offset inside the gallery, needed to turn a wanted screen position of the box into
    // a position for the whole window.
    const QPoint faceTop = box->mapTo(m_gallery.data(), QPoint(0, 0));
    const QPoint home = m_gallery->pos();
    // The face's bottom 60 pixels above the screen's bottom: no room for 220 pixels below.
    m_gallery->move(home.x(), available.bottom() - 60 - faceTop.y() - box->height());
    QTRY_COMPARE_WITH_TIMEOUT(box->mapToGlobal(QPoint(0, box->height())).y(), available.bottom() - 60, kWait);
    openList(box);
    QWidget *list = box->dropList();
    const int top = box->mapToGlobal(QPoint(0, 0)).y();
    // The y one past the list's last row equals the box's top, so the list sits directly on the
    // box without gap or overlap.
    QCOMPARE(list->mapToGlobal(QPoint(0, list->height())).y(), top);
    QTRY_COMPARE_WITH_TIMEOUT(at(list->mapToGlobal(QPoint(list->width() / 2 + 40, 5))), color(4), kWait);
    key(QStringLiteral("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), kWait);
    // The window is shared, and pointAway() counts on it being clear of the bottom right corner,
    // so it goes back to where it was.
    m_gallery->move(home);
    QTRY_COMPARE_WITH_TIMEOUT(m_gallery->pos(), home, kWait);
}

void TestWidgetGallery::geometryReportNamesEveryControl()
{
    const QString report = galleryGeometry(m_gallery.data());
    QStringList names;
    // Each line of the report starts with the control's name, followed by x, y, width and height,
    // separated by spaces.
    for (const QString &line : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), 0, 0);
    QStringList expected;
    // Kinds 1 and 2 have a single button each and the other seven have one for each picture type,
    // which makes 23 names.
    for (int kind = 0; kind <= 8; ++kind) {
        if (kind == 1 || kind == 2)
            expected << QStringLiteral("button%1").arg(kind);
        else
            for (const char *type : {"icon", "pixmap", "image"})
                expected << QStringLiteral("button%1_%2").arg(kind).arg(QLatin1String(type));
    }
    for (int kind = 0; kind <= 4; ++kind)
        expected << QStringLiteral("lineedit%1").arg(kind);
    for (int kind = 0; kind <= 2; ++kind)
        expected << QStringLiteral("checkbox%1").arg(kind);
    expected << QStringLiteral("radio0") << QStringLiteral("radio1");
    // The second number wraps after 4: face 4 goes with 4, face 5 with 0 and face 6 with 1.
    for (int face = 0; face <= 6; ++face)
        expected << QStringLiteral("combo_f%1_l%2").arg(face).arg(face % 5);
    expected << QStringLiteral("label") << QStringLiteral("scrollbar") << QStringLiteral("vline")
             << QStringLiteral("hline") << QStringLiteral("toolbox") << QStringLiteral("viewheader")
             << QStringLiteral("psbutton");
    // Only a missing name fails the test; further names in the report are accepted.
    for (const QString &name : expected)
        QVERIFY2(names.contains(name), qPrintable(name));
    auto *button = galleryControl<QWidget>(m_gallery.data(), QStringLiteral("button0_icon"));
    const QPoint p = button->mapToGlobal(QPoint(0, 0));
    // The newline ends the pattern after the height, so 36 cannot match the beginning of a longer
    // number.
    QVERIFY(report.contains(QStringLiteral("button0_icon %1 %2 48 36\n").arg(p.x()).arg(p.y())));
}

QTEST_MAIN(TestWidgetGallery)
#include "tst_widgetgallery.moc"
