/*
 * Drives the dialogs without an operator and checks their signals, the records in memory and the
 * rows read back from the database file. The configuration is opened once in a temporary folder;
 * each test then starts with the administrator logged in and ends with its trigger, favourites and
 * devices removed, because the tests share one database. pressOk types a name and fires the OK
 * button while ModalAnswers closes the message boxes that would block it. For the failure paths,
 * refuse makes the database reject one kind of statement.
 */
#include "FavoriteDialogs.h"
#include "TimeJumpDialog.h"

#include "QPXTDateTimePickWidget.h"
#include "SkinLoader.h"
#include "Sqlite3Query.h"
#include "TestContainer.h"

#include "Basis/Common/StoredPassword.h"
#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/DispPanel.h"
#include "Policy/UserInfo.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The favourite dialogs and the time-jump dialog offscreen, over a real configuration database:
// name rules, the startup mark, the layout capture against a golden text, the sequence steps, and
// what the dialogs do when the database refuses a row.

namespace {

// Answers the modal boxes that open while a call runs, in order, recording their texts.
class ModalAnswers : public QObject
{
public:
    // A modal box runs its own event loop and blocks the call that opened it. The timer keeps
    // firing inside that loop, which is how the box gets its answer. The text list belongs to the
    // caller and must outlive this object.
    explicit ModalAnswers(QStringList *texts)
        : m_texts(texts)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A box still closing may be active at the next tick; m_last keeps it from being
            // answered and recorded twice.
            if (!modal || modal == m_last)
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                m_last = modal;
                m_texts->append(box->text());
                box->accept();
            } else if (auto *box = qobject_cast<QColorMessageBox *>(modal)) {
                // This kind of box is answered through its first button. One without a label is
                // recorded as an empty text, so the number of texts still matches the number of
                // boxes.
                m_last = modal;
                m_texts->append(box->messageLabel() ? box->messageLabel()->text() : QString());
                box->firstButton()->click();
            }
        });
        m_timer.start(20);
    }

private:
    QStringList *m_texts;
    // A guarded pointer turns null when the box is destroyed, so a later box that gets the same
    // address still counts as new.
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

const QString kDuplicate
    = QStringLiteral("The same favorite name is already existing. Please use a different name of the favorite.");

// Returns the canonical XML that xmllint makes of a file. When the run fails, the tool's error
// text comes back in its place.
QString c14n(const QString &path)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--c14n"), path});
    if (!lint.waitForFinished(30000) || lint.exitCode() != 0)
        return QStringLiteral("xmllint failed: ") + QString::fromLocal8Bit(lint.readAllStandardError());
    return QString::fromUtf8(lint.readAllStandardOutput());
}

// The canonical forms of two texts (attribute order is free), compared; empty when equal.
QString differs(const QString &actual, const QString &expected)
{
    QTemporaryDir dir;
    const QString paths[2] = {dir.filePath(QStringLiteral("actual.xml")), dir.filePath(QStringLiteral("expected.xml"))};
    const QString texts[2] = {actual, expected};
    for (int i = 0; i < 2; ++i) {
        // The file closes at the end of each turn of the loop, so its text is on disk before
        // xmllint opens it.
        QFile file(paths[i]);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + paths[i];
        file.write(texts[i].toUtf8());
    }
    const QString a = c14n(paths[0]);
    const QString b = c14n(paths[1]);
    return a == b ? QString() : QStringLiteral("actual:\n%1\nexpected:\n%2").arg(a, b);
}

// A single carriage return stands between the declaration and the root element.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<PXFavorite>");

} // namespace

class tst_FavoriteDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void blankOrDuplicateNamesAreRefused_data();
    void blankOrDuplicateNamesAreRefused();
    void enterPressesOkAndEscapeDoesNothing();
    void startupFavouriteIsTheUsersOnlyDefault();
    void renameKeepsItsOwnNameAndHidesTheCheckBox();
    void layoutCaptureMatchesTheGoldenText();
    void sequenceStepsAreNumberedAndStored();
    void stepRenameChangesOnlyTheLayoutName();
    void sequenceWithGapsAppendsAfterItsLastStep();
    void refusedInsertKeepsTheDialogOpen();
    void refusedStartupFavouriteLeavesTheOldMark();
    void refusedUpdatePutsTheRecordBack();
    void nobodyLoggedInRefuses();
    void timeJumpAppliesOnlyOnApply_data();
    void timeJumpAppliesOnlyOnApply();

private:
    QString db() const { return m_hub->GetWorkDir() + QStringLiteral("/configDatabase.db3"); }
    int rows() { return Sqlite3Query(db(), QStringLiteral("SELECT count(*) FROM tbl_favorites;")).toInt(); }
    // Reads the text from the row itself, so a test can tell what was stored from what the record
    // in memory says.
    QString storedXml(const TySpFavoriteInfo &favorite)
    {
        return Sqlite3Query(db(),
                            QStringLiteral("SELECT favorite_xml FROM tbl_favorites WHERE favorite_index = %1;")
                                .arg(favorite->favorite_index));
    }
    TySpFavoriteInfo named(const QString &name);
    TySpDeviceInfo addDevice(const QString &uniqueKey, qint64 index);
    // A 2x2 display panel with the devices on tiles 0, 3 and 5 (the last on page 2).
    std::unique_ptr<REZEZIVED2::DispPanel> makePanel();
    // Runs OK on the dialog (it is shown, as the tree shows it) and returns the boxes' texts.
    QStringList pressOk(UI::QFavoriteDialogBase &dialog, const QString &name);
    // Makes the database reject INSERT or UPDATE on the favourites until cleanup drops the
    // trigger.
    void refuse(const QString &what);

    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    // The devices that cleanup deletes. A test that deletes one itself must take it out of the
    // list.
    QList<TySpDeviceInfo> m_devices;
};

void tst_FavoriteDialogs::initTestCase()
{
    // The tests depend on two command-line tools, so a missing one is named here rather than
    // showing up as odd failures later.
    for (const char *tool : {"sqlite3", "xmllint"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    QVERIFY(m_root.isValid());
    // Set before the configuration is created and initialised, so that its data goes to the
    // temporary folder and not to the user's own.
    qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    m_hub->SetSkinLibrary(m_skin);
    QVERIFY(m_hub->init());
    m_container.m_pSkinEntry = m_skin;
}

void tst_FavoriteDialogs::init()
{
    // Repeated before each test because cleanup logs the user out.
    m_hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(m_hub->IsLogined());
    // The capture function is static and outlives the dialog, so one set by an earlier test is
    // removed here.
    UI::QAddFavoriteDialog::SetScreenCapture(nullptr);
}

void tst_FavoriteDialogs::cleanup()
{
    // Dropped before the deletions, so that no statement they need is refused. Tests that set no
    // trigger pass through IF EXISTS.
    Sqlite3Query(db(), QStringLiteral("DROP TRIGGER IF EXISTS refuse;"));
    for (const TySpFavoriteInfo &favorite : m_hub->GetAllFavorite(true))
        m_hub->DeleteFavorite(favorite->favorite_key, true);
    for (TySpDeviceInfo &device : m_devices)
        m_hub->DeleteDevice(device, false);
    // Emptied so that the next test does not delete these devices again.
    m_devices.clear();
    m_hub->Set_LoginUser(QString(), false);
}

void tst_FavoriteDialogs::cleanupTestCase()
{
    // Gives pending log writes up to 5 seconds to finish while the temporary folder still exists.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
}

// Finds a favourite by its exact name, letter case included, and returns null when there is none.
TySpFavoriteInfo tst_FavoriteDialogs::named(const QString &name)
{
    for (const TySpFavoriteInfo &favorite : m_hub->GetAllFavorite(false)) {
        if (favorite->favorite_name == name)
            return favorite;
    }
    return {};
}

// Registers a camera with the configuration and notes it for cleanup. A refused device gives a
// null pointer and is not noted.
TySpDeviceInfo tst_FavoriteDialogs::addDevice(const QString &uniqueKey, qint64 index)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    device->SetUniqueKey(uniqueKey);
    device->SetDeviceIndex(index);
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    m_devices << device;
    return device;
}

// Returns null when a device is refused, so callers check the panel first. The three devices get
// the indexes 9000 to 9002.
std::unique_ptr<REZEZIVED2::DispPanel> tst_FavoriteDialogs::makePanel()
{
    std::unique_ptr<REZEZIVED2::DispPanel> panel(new REZEZIVED2::DispPanel(m_hub, nullptr, &m_container, nullptr, 0));
    // The layout is set on the panel and on its display, before the tiles get their devices.
    panel->SetViewLayout(10001);
    panel->m_pDisplay->SetViewLayout(10001);
    const QList<QPair<int, QString>> placed {
        {0, QStringLiteral("cam-a")}, {3, QStringLiteral("cam-b")}, {5, QStringLiteral("cam-c")}};
    for (int i = 0; i < placed.size(); ++i) {
        const TySpDeviceInfo device = addDevice(placed.at(i).second, 9000 + i);
        if (!device)
            return {};
        // A tile refers to its device by GUID, not by the unique key given above.
        panel->SetDeviceID(placed.at(i).first, device->GetGuid());
    }
    return panel;
}

// The click is handled before the function returns, so the dialog's result and visibility can be
// checked at once. An empty list means that no box opened.
QStringList tst_FavoriteDialogs::pressOk(UI::QFavoriteDialogBase &dialog, const QString &name)
{
    QStringList texts;
    // Must exist before the click: a message box would otherwise hold the test with nobody to
    // answer it.
    ModalAnswers answers(&texts);
    // The frame deletes itself on close; these live on the test's stack.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.show();
    dialog.nameEdit()->setText(name);
    // The signal is emitted directly, so neither the mouse handling nor the enabled state of the
    // button plays a part.
    emit dialog.okButton()->clicked();
    return texts;
}

void tst_FavoriteDialogs::refuse(const QString &what)
{
    // RAISE(ABORT) makes the statement fail and undoes what it did. The trigger fires before each
    // row concerned.
    const QString result = Sqlite3Query(
        db(),
        QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON tbl_favorites BEGIN SELECT RAISE(ABORT, 'no'); END;")
            .arg(what));
    QVERIFY2(result.isEmpty(), qPrintable(result));
}

void tst_FavoriteDialogs::blankOrDuplicateNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("empty") << QString() << QStringLiteral("insert favorite name");
    // Blanks alone count as no name, and blanks around a name are ignored: " day " clashes with
    // "day" below.
    QTest::newRow("two blanks") << QStringLiteral("  ") << QStringLiteral("insert favorite name");
    QTest::newRow("existing") << QStringLiteral("day") << kDuplicate;
    QTest::newRow("existing with blanks") << QStringLiteral(" day ") << kDuplicate;
    // Names differ by letter case, so "Day" is accepted beside "day".
    QTest::newRow("other letter case") << QStringLiteral("Day") << QString();
}

void tst_FavoriteDialogs::blankOrDuplicateNamesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    UI::QAddFavoriteDialog first(nullptr, nullptr);
    // Cleanup emptied the table, so each data row stores its own "day" first to clash with.
    QVERIFY(pressOk(first, QStringLiteral("day")).isEmpty());
    QCOMPARE(first.result(), int(QDialog::Accepted));
    const int before = rows();

    UI::QAddFavoriteDialog dialog(nullptr, nullptr);
    QSignalSpy created(&dialog, &UI::QAddFavoriteDialog::signalCreateFavorite);
    const QStringList texts = pressOk(dialog, name);
    if (message.isEmpty()) {
        QVERIFY(texts.isEmpty());
        QCOMPARE(created.size(), 1);
        QCOMPARE(rows(), before + 1);
        QVERIFY(!dialog.isVisible());
        QVERIFY(named(name));
        return;
    }
    // A refusal shows exactly one box, sends no signal and stores no row.
    QCOMPARE(texts, QStringList {message});
    QCOMPARE(created.size(), 0);
    QCOMPARE(rows(), before);
    // Refused: the operator may type another name.
    QVERIFY(dialog.isVisible());
}

void tst_FavoriteDialogs::enterPressesOkAndEscapeDoesNothing()
{
    UI::QAddLayoutSequenceFavoriteDialog dialog(nullptr, nullptr);
    QSignalSpy created(&dialog, &UI::QAddLayoutSequenceFavoriteDialog::signalCreateFavorite);
    dialog.show();
    dialog.nameEdit()->setText(QStringLiteral("night"));
    // Sent to the dialog itself, neither Escape nor Return may close it or create anything. Return
    // works as OK when the name field gets it, as the next key shows.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(created.size(), 0);
    QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
    QCOMPARE(created.size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_FavoriteDialogs::startupFavouriteIsTheUsersOnlyDefault()
{
    // A layout favourite and a sequence with a step: their content must survive the unmarking.
    std::unique_ptr<REZEZIVED2::DispPanel> panel = makePanel();
    QVERIFY(panel);
    UI::QAddLayoutFavoriteDialog layout(nullptr, nullptr);
    layout.setCaptureSource(panel.get());
    QVERIFY(pressOk(layout, QStringLiteral("gate")).isEmpty());
    UI::QAddLayoutSequenceFavoriteDialog sequence(nullptr, nullptr);
    QVERIFY(pressOk(sequence, QStringLiteral("tour")).isEmpty());
    UI::QAddLayoutSequenceChildeFavoriteDialog step(nullptr, nullptr, named(QStringLiteral("tour")).data());
    step.setCaptureSource(panel.get());
    QVERIFY(pressOk(step, QStringLiteral("s1")).isEmpty());
    // This favourite takes the startup mark first, so that the later one has a mark to take away.
    UI::QAddFavoriteDialog old(nullptr, nullptr);
    old.startupCheck()->SetSelect(true);
    QVERIFY(pressOk(old, QStringLiteral("old")).isEmpty());
    // Both texts are kept from before the change, to show that taking a mark away leaves unmarked
    // favourites as they were.
    const QString gateText = storedXml(named(QStringLiteral("gate")));
    const QString tourText = storedXml(named(QStringLiteral("tour")));

    tagFavoritePanel screen;
    screen.index = 0;
    screen.rect = QRect(10, 20, 960, 600);
    // The capture is replaced by one screen with a known rectangle, which must come back from the
    // stored text.
    UI::QAddFavoriteDialog::SetScreenCapture([screen] { return QList<tagFavoritePanel> {screen}; });
    UI::QAddFavoriteDialog dialog(nullptr, nullptr);
    dialog.startupCheck()->SetSelect(true);
    QVERIFY(pressOk(dialog, QStringLiteral("day")).isEmpty());

    const TySpFavoriteInfo day = named(QStringLiteral("day"));
    QVERIFY(day);
    QCOMPARE(m_hub->GetDefaultFavoriteGuid(), day->favorite_key);
    QFavoriteManager codec;
    int defaults = 0;
    // The query gives one index per line, so the split counts the rows: gate, tour, old and day.
    const QStringList indexes
        = Sqlite3Query(db(), QStringLiteral("SELECT favorite_index FROM tbl_favorites;")).split(QLatin1Char('\n'));
    QCOMPARE(indexes.size(), 4); // the step is no row of its own
    // The marks are counted in the stored text of each row, not in the records in memory.
    for (const QString &index : indexes) {
        const QString text = Sqlite3Query(
            db(), QStringLiteral("SELECT favorite_xml FROM tbl_favorites WHERE favorite_index = %1;").arg(index));
        if (codec.ConvertFavoriteXml(text)->is_default)
            ++defaults;
    }
    QCOMPARE(defaults, 1);
    const TySpFavoriteInfo read = codec.ConvertFavoriteXml(storedXml(day));
    QVERIFY(read->is_default);
    QCOMPARE(read->panels.size(), 1);
    QCOMPARE(read->panels.first().rect, screen.rect);
    QCOMPARE(read->login_id, QGlobalConfig::AdministratorLoginId());
    // No password is kept with the favourite.
    QCOMPARE(read->login_password, QString());
    QCOMPARE(storedXml(named(QStringLiteral("gate"))), gateText);
    QCOMPARE(storedXml(named(QStringLiteral("tour"))), tourText);
    // The old favourite has lost its mark in the database, not just in memory.
    QVERIFY(!codec.ConvertFavoriteXml(storedXml(named(QStringLiteral("old"))))->is_default);
    // The sequence still has its step after the marks were changed.
    QCOMPARE(codec.ConvertFavoriteXml(tourText)->steps.size(), 1);
}

void tst_FavoriteDialogs::renameKeepsItsOwnNameAndHidesTheCheckBox()
{
    UI::QAddFavoriteDialog a(nullptr, nullptr);
    a.startupCheck()->SetSelect(true);
    QVERIFY(pressOk(a, QStringLiteral("a")).isEmpty());
    UI::QAddFavoriteDialog b(nullptr, nullptr);
    QVERIFY(pressOk(b, QStringLiteral("b")).isEmpty());
    const TySpFavoriteInfo favorite = named(QStringLiteral("a"));
    const QString text = storedXml(favorite);

    UI::QAddFavoriteDialog rename(nullptr, nullptr);
    rename.setTitleText(QStringLiteral("Rename Favorite"));
    // With true the dialog is set up for a rename: it shows the current name and hides the startup
    // box.
    rename.setModifyFavorite(favorite, true);
    QCOMPARE(rename.nameEdit()->text(), QStringLiteral("a"));
    QVERIFY(rename.startupCheck()->isHidden());
    // The favourite's own name is no clash, so OK without a change is accepted.
    QVERIFY(pressOk(rename, QStringLiteral("a")).isEmpty());
    QCOMPARE(rename.result(), int(QDialog::Accepted));

    UI::QAddFavoriteDialog clash(nullptr, nullptr);
    clash.setModifyFavorite(favorite, true);
    // The name of another favourite is refused, and the record in memory keeps its own name.
    QCOMPARE(pressOk(clash, QStringLiteral("b")), QStringList {kDuplicate});
    QCOMPARE(favorite->favorite_name, QStringLiteral("a"));

    UI::QAddFavoriteDialog renamed(nullptr, nullptr);
    renamed.setModifyFavorite(favorite, true);
    QVERIFY(pressOk(renamed, QStringLiteral("c")).isEmpty());
    // The new name is read from its own column. The XML text is compared apart and does not change
    // with a rename.
    QCOMPARE(Sqlite3Query(db(),
                          QStringLiteral("SELECT favorite_name FROM tbl_favorites WHERE favorite_index = %1;")
                              .arg(favorite->favorite_index)),
             QStringLiteral("c"));
    // The text and the startup mark stay as they were.
    QCOMPARE(storedXml(favorite), text);
    QVERIFY(favorite->is_default);
}

void tst_FavoriteDialogs::layoutCaptureMatchesTheGoldenText()
{
    std::unique_ptr<REZEZIVED2::DispPanel> panel = makePanel();
    QVERIFY(panel);
    // A camera deleted after it was placed is left out.
    QVERIFY(addDevice(QStringLiteral("cam-gone"), 9100));
    // Tile 6 refers to a device that is deleted before the capture, while the tile itself is not
    // cleared.
    panel->SetDeviceID(6, m_devices.last()->GetGuid());
    QVERIFY(m_hub->DeleteDevice(m_devices.last(), false));
    // The test has deleted this device itself, so cleanup must not see it.
    m_devices.removeLast();

    UI::QAddLayoutFavoriteDialog dialog(nullptr, nullptr);
    dialog.setCaptureSource(panel.get());
    QSignalSpy created(&dialog, &UI::QAddLayoutFavoriteDialog::signalCreateFavorite);
    QVERIFY(pressOk(dialog, QStringLiteral("yard")).isEmpty());
    QCOMPARE(created.size(), 1);
    // The signal carries the key of the new favourite, which leads to its record.
    const TySpFavoriteInfo favorite = m_hub->GetFavorite(created.first().first().toString());
    QVERIFY(favorite);
    QCOMPARE(favorite->layout.view_layout, 10001);

    // The "loginPW" of an empty password is what the cipher makes of it.
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/data/layout_favorite_2x2.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString golden
        = QString::fromUtf8(file.readAll()).replace(QStringLiteral("@PW@"), EncryptStrBySEED(QString()));
    const QString stored = storedXml(favorite);
    // Checked on the raw text, because the canonical form drops the XML declaration and the
    // comparison below could not see a wrong one.
    QVERIFY(stored.startsWith(kDeclaration));
    const QString difference = differs(stored, golden);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_FavoriteDialogs::sequenceStepsAreNumberedAndStored()
{
    std::unique_ptr<REZEZIVED2::DispPanel> panel = makePanel();
    QVERIFY(panel);
    UI::QAddLayoutSequenceFavoriteDialog create(nullptr, nullptr);
    QVERIFY(pressOk(create, QStringLiteral("S")).isEmpty());
    const TySpFavoriteInfo sequence = named(QStringLiteral("S"));
    QVERIFY(sequence);
    const QString empty = QStringLiteral("<PXFavorite>\n <Favorite loginID=\"%1\" loginPW=\"%2\" name=\"S\" "
                                         "default=\"0\" type=\"Live_Layout_Seq\"/>\n</PXFavorite>\n")
                              .arg(QGlobalConfig::AdministratorLoginId(), EncryptStrBySEED(QString()));
    // One element per line, indented by one blank: the text is the declaration, one carriage
    // return and the document.
    QVERIFY(sequence->favorite_xml.startsWith(kDeclaration));
    // The root's opening tag is in both texts, so its 12 characters are taken off once. What
    // remains is the declaration, the carriage return and the document.
    QCOMPARE(sequence->favorite_xml.size(), kDeclaration.size() - int(qstrlen("<PXFavorite>")) + empty.size());
    // The text comes back from the database query without its closing line break, hence the trim.
    QCOMPARE(storedXml(sequence), sequence->favorite_xml.trimmed());
    QString difference = differs(sequence->favorite_xml, empty);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Pairs what is typed as the dwell time with what is stored: an empty field and 0 both become
    // 5, while 86400 is kept.
    const QList<QPair<QString, int>> dwells {
        {QString(), 5}, {QStringLiteral("0"), 5}, {QStringLiteral("86400"), 86400}};
    for (int i = 0; i < dwells.size(); ++i) {
        UI::QAddLayoutSequenceChildeFavoriteDialog step(nullptr, nullptr, sequence.data());
        step.setCaptureSource(panel.get());
        QSignalSpy created(&step, &UI::QAddLayoutSequenceChildeFavoriteDialog::signalCreateFavorite);
        step.dwellEdit()->setText(dwells.at(i).first);
        // Another step's name is no clash; only the user's favourites are.
        QVERIFY(pressOk(step, i == 2 ? QStringLiteral("p0") : QStringLiteral("p%1").arg(i)).isEmpty());
        QCOMPARE(created.size(), 1);
        // The signal gives the key of the sequence and the number of the new step, counted from 0.
        QCOMPARE(created.first().at(0).toString(), sequence->favorite_key);
        QCOMPARE(created.first().at(1).toInt(), i);
    }
    QFavoriteManager codec;
    TySpFavoriteInfo read = codec.ConvertFavoriteXml(storedXml(sequence));
    // Read back from the stored text, the steps are numbered without gaps.
    QCOMPARE(read->steps.keys(), (QList<qint32> {0, 1, 2}));
    for (int i = 0; i < dwells.size(); ++i)
        QCOMPARE(read->steps.value(i)->layout.dwell_time, dwells.at(i).second);
    // The panel's three devices are in the step, including the one on its second page.
    QCOMPARE(read->steps.value(0)->layout.videos.size(), 3);
    // Step 2 was given the name of step 0 and kept it.
    QCOMPARE(read->steps.value(2)->favorite_name, QStringLiteral("p0"));

    // This variable hides the member function named() for the rest of the test.
    UI::QAddLayoutSequenceChildeFavoriteDialog named(nullptr, nullptr, sequence.data());
    // The sequence is itself one of the user's favourites, so a step cannot take its name.
    QCOMPARE(pressOk(named, QStringLiteral("S")), QStringList {kDuplicate});
    QCOMPARE(sequence->steps.size(), 3);

    // Deleting step 1: the former step 2 becomes the second.
    const TySpFavoriteInfo third = sequence->steps.value(2);
    UI::QAddLayoutSequenceChildeFavoriteDialog remove(nullptr, nullptr, sequence.data());
    // Here the step is set with false, and processDelete is called directly without showing the
    // dialog.
    remove.setModifyFavorite(sequence->steps.value(1), false);
    QCOMPARE(remove.processDelete(), UI::QFavoriteDialogBase::Outcome::Done);
    read = codec.ConvertFavoriteXml(storedXml(sequence));
    QCOMPARE(read->steps.keys(), (QList<qint32> {0, 1}));
    // The dwell time of 86400 identifies the step now at 1 as the former step 2.
    QCOMPARE(read->steps.value(1)->layout.dwell_time, 86400);
    // In memory the same record has moved to the new number; it is not a copy.
    QCOMPARE(sequence->steps.value(1), third);
    // Read back as after a restart: the same steps in order, with keys of their own.
    QVERIFY(read->steps.value(0)->favorite_key != sequence->steps.value(0)->favorite_key);
    QCOMPARE(read->steps.value(0)->favorite_name, QStringLiteral("p0"));
}

void tst_FavoriteDialogs::stepRenameChangesOnlyTheLayoutName()
{
    std::unique_ptr<REZEZIVED2::DispPanel> panel = makePanel();
    QVERIFY(panel);
    UI::QAddLayoutSequenceFavoriteDialog create(nullptr, nullptr);
    QVERIFY(pressOk(create, QStringLiteral("S")).isEmpty());
    const TySpFavoriteInfo sequence = named(QStringLiteral("S"));
    UI::QAddLayoutSequenceChildeFavoriteDialog add(nullptr, nullptr, sequence.data());
    add.setCaptureSource(panel.get());
    // A dwell time other than the default of 5, so that the rename below can be seen to keep it.
    add.dwellEdit()->setText(QStringLiteral("30"));
    QVERIFY(pressOk(add, QStringLiteral("first")).isEmpty());
    const QString before = storedXml(sequence);

    UI::QAddLayoutSequenceChildeFavoriteDialog rename(nullptr, nullptr, sequence.data());
    rename.setModifyFavorite(sequence->steps.value(0), true);
    // A rename shows the step's dwell time but does not let it be edited.
    QVERIFY(!rename.dwellEdit()->isEnabled());
    QCOMPARE(rename.dwellEdit()->text(), QStringLiteral("30"));
    QVERIFY(pressOk(rename, QStringLiteral("second")).isEmpty());
    QString expected = before;
    // The expected text is the old one with just this attribute replaced, so a change anywhere
    // else in the sequence would fail the comparison.
    expected.replace(QStringLiteral("Name=\"first\""), QStringLiteral("Name=\"second\""));
    QCOMPARE(storedXml(sequence), expected);
    QCOMPARE(sequence->steps.value(0)->favorite_name, QStringLiteral("second"));
}

void tst_FavoriteDialogs::sequenceWithGapsAppendsAfterItsLastStep()
{
    // A text edited outside the program: steps 0 and 2.
    std::unique_ptr<REZEZIVED2::DispPanel> panel = makePanel();
    QVERIFY(panel);
    UI::QAddLayoutSequenceFavoriteDialog create(nullptr, nullptr);
    QVERIFY(pressOk(create, QStringLiteral("S")).isEmpty());
    const TySpFavoriteInfo sequence = named(QStringLiteral("S"));
    // The steps go straight into the record in memory. They reach the database when the dialog
    // below stores the whole sequence.
    for (int index : {0, 2}) {
        TySpFavoriteInfo step(new tagFavoriteStruct);
        step->favorite_key = QGlobalConfig::CreateGUID();
        step->favorite_name = QStringLiteral("g%1").arg(index);
        step->layout.name = step->favorite_name;
        step->layout.dwell_time = 7;
        // The smallest layout: one row, one column and one view over the whole area.
        step->layout.view_layout = 10000;
        step->layout.view_count = 1;
        step->layout.row_count = 1;
        step->layout.col_count = 1;
        step->layout.views.insert(0, QRectF(0, 0, 1, 1));
        sequence->steps.insert(index, step);
    }
    UI::QAddLayoutSequenceChildeFavoriteDialog add(nullptr, nullptr, sequence.data());
    add.setCaptureSource(panel.get());
    QSignalSpy created(&add, &UI::QAddLayoutSequenceChildeFavoriteDialog::signalCreateFavorite);
    QVERIFY(pressOk(add, QStringLiteral("new")).isEmpty());
    // The gap closes when the step is added: 0 and 2 become 0 and 1, and the new step gets 2. The
    // signal reports the number after this renumbering.
    QCOMPARE(created.first().at(1).toInt(), 2);
    const TySpFavoriteInfo read = QFavoriteManager().ConvertFavoriteXml(storedXml(sequence));
    QCOMPARE(read->steps.keys(), (QList<qint32> {0, 1, 2}));
    QCOMPARE(read->steps.value(0)->favorite_name, QStringLiteral("g0"));
    // The former step 2 keeps its place before the new one.
    QCOMPARE(read->steps.value(1)->favorite_name, QStringLiteral("g2"));
    QCOMPARE(read->steps.value(2)->favorite_name, QStringLiteral("new"));
}

void tst_FavoriteDialogs::refusedInsertKeepsTheDialogOpen()
{
    // Set before the dialog runs, so that its INSERT is the statement refused.
    refuse(QStringLiteral("INSERT"));
    const int before = rows();
    UI::QAddFavoriteDialog dialog(nullptr, nullptr);
    QSignalSpy created(&dialog, &UI::QAddFavoriteDialog::signalCreateFavorite);
    QCOMPARE(pressOk(dialog, QStringLiteral("day")), QStringList {QStringLiteral("The favorite could not be saved.")});
    // The dialog stays open as after a refused name, and neither a signal nor a record in memory
    // is left behind.
    QVERIFY(dialog.isVisible());
    QCOMPARE(created.size(), 0);
    QCOMPARE(rows(), before);
    QVERIFY(!named(QStringLiteral("day")));
}

// The fault: "Run as startup default" took the other favourites' marks away before the new
// favourite was stored; when that store failed, no favourite was the default any more.
void tst_FavoriteDialogs::refusedStartupFavouriteLeavesTheOldMark()
{
    UI::QAddFavoriteDialog old(nullptr, nullptr);
    old.startupCheck()->SetSelect(true);
    QVERIFY(pressOk(old, QStringLiteral("old")).isEmpty());
    const TySpFavoriteInfo kept = named(QStringLiteral("old"));
    // Makes sure that there is a mark to lose before the failing insert is tried.
    QVERIFY(kept && kept->is_default);
    refuse(QStringLiteral("INSERT"));

    UI::QAddFavoriteDialog dialog(nullptr, nullptr);
    dialog.startupCheck()->SetSelect(true);
    QCOMPARE(pressOk(dialog, QStringLiteral("day")), QStringList {QStringLiteral("The favorite could not be saved.")});
    QVERIFY(!named(QStringLiteral("day")));
    // The mark must survive in three places: the record in memory, the stored text and the
    // configuration's idea of the default favourite.
    QVERIFY(kept->is_default);
    QVERIFY(QFavoriteManager().ConvertFavoriteXml(storedXml(kept))->is_default);
    QCOMPARE(m_hub->GetDefaultFavoriteGuid(), kept->favorite_key);
}

void tst_FavoriteDialogs::refusedUpdatePutsTheRecordBack()
{
    std::unique_ptr<REZEZIVED2::DispPanel> panel = makePanel();
    QVERIFY(panel);
    UI::QAddLayoutSequenceFavoriteDialog create(nullptr, nullptr);
    QVERIFY(pressOk(create, QStringLiteral("S")).isEmpty());
    const TySpFavoriteInfo sequence = named(QStringLiteral("S"));
    UI::QAddLayoutSequenceChildeFavoriteDialog add(nullptr, nullptr, sequence.data());
    add.setCaptureSource(panel.get());
    QVERIFY(pressOk(add, QStringLiteral("one")).isEmpty());
    const QString text = sequence->favorite_xml;
    // Steps live in the text of their sequence's row, so adding or renaming one is an UPDATE, as
    // is renaming the sequence. One trigger serves the three cases below.
    refuse(QStringLiteral("UPDATE"));

    UI::QAddLayoutSequenceChildeFavoriteDialog second(nullptr, nullptr, sequence.data());
    second.setCaptureSource(panel.get());
    QSignalSpy created(&second, &UI::QAddLayoutSequenceChildeFavoriteDialog::signalCreateFavorite);
    QCOMPARE(pressOk(second, QStringLiteral("two")), QStringList {QStringLiteral("The favorite could not be saved.")});
    QCOMPARE(created.size(), 0);
    // The step that could not be stored is taken out again, and the text in memory is the one from
    // before.
    QCOMPARE(sequence->steps.size(), 1);
    QCOMPARE(sequence->favorite_xml, text);

    UI::QAddLayoutSequenceChildeFavoriteDialog rename(nullptr, nullptr, sequence.data());
    rename.setModifyFavorite(sequence->steps.value(0), true);
    QCOMPARE(pressOk(rename, QStringLiteral("renamed")),
             QStringList {QStringLiteral("The favorite could not be saved.")});
    // A step holds its name twice, in the record and in its layout, and both must go back to the
    // old one.
    QCOMPARE(sequence->steps.value(0)->favorite_name, QStringLiteral("one"));
    QCOMPARE(sequence->steps.value(0)->layout.name, QStringLiteral("one"));

    UI::QAddLayoutSequenceFavoriteDialog renameSequence(nullptr, nullptr);
    renameSequence.setModifyFavorite(sequence, true);
    QCOMPARE(pressOk(renameSequence, QStringLiteral("T")),
             QStringList {QStringLiteral("The favorite could not be saved.")});
    // The sequence's own name goes back too, and the row still holds the text from before the
    // refusals.
    QCOMPARE(sequence->favorite_name, QStringLiteral("S"));
    QCOMPARE(storedXml(sequence), text.trimmed());
}

void tst_FavoriteDialogs::nobodyLoggedInRefuses()
{
    // Undoes the login that init made for this test.
    m_hub->Set_LoginUser(QString(), false);
    const int before = rows();
    UI::QAddLayoutSequenceFavoriteDialog dialog(nullptr, nullptr);
    // One message box opens; its text is not checked. The dialog stays open and no row is added.
    QCOMPARE(pressOk(dialog, QStringLiteral("S")).size(), 1);
    QCOMPARE(rows(), before);
    QVERIFY(dialog.isVisible());
}

void tst_FavoriteDialogs::timeJumpAppliesOnlyOnApply_data()
{
    QTest::addColumn<int>("button"); // 0 Apply, 1 Cancel, 2 close
    QTest::addColumn<int>("minutes"); // the picker moved by
    QTest::addColumn<int>("expected"); // minutes after the given time
    QTest::newRow("apply untouched") << 0 << 0 << 0;
    // Apply hands over the moved time, whereas the two rows below move the picker just as far and
    // must still give the original time.
    QTest::newRow("apply a minute later") << 0 << 1 << 1;
    QTest::newRow("cancel") << 1 << 1 << 0;
    QTest::newRow("close") << 2 << 1 << 0;
}

void tst_FavoriteDialogs::timeJumpAppliesOnlyOnApply()
{
    QFETCH(int, button);
    QFETCH(int, minutes);
    QFETCH(int, expected);
    const QDateTime given(QDate(2026, 12, 17), QTime(10, 20, 30), Qt::UTC);
    UI::QTimeJumpDialog dialog(nullptr, given);
    // The dialog is on the stack and is still read after exec returns, so it must not delete
    // itself on close.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dialog.titleText(), QStringLiteral("Move Time"));
    QCOMPARE(dialog.picker()->dateTime(), given);
    int result = -1;
    // exec blocks until the dialog closes, so the steps are queued first and run inside its event
    // loop.
    QTimer::singleShot(0, &dialog, [&] {
        // Neither Escape nor Enter may close the dialog; if one did, the steps end here and the
        // checks after exec judge the outcome.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Enter);
        if (!dialog.isVisible())
            return;
        dialog.picker()->setDateTime(given.addSecs(60 * minutes));
        // Cancel and close are separate buttons, but both must end in Rejected.
        QOrviaButton *pressed = button == 0 ? dialog.okButton()
            : button == 1                   ? dialog.cancelButton()
                                            : dialog.closeButton();
        emit pressed->clicked();
    });
    result = dialog.exec();
    QCOMPARE(result, button == 0 ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Read after the dialog has closed: moving the picker by one minute changes this time with
    // Apply but not with Cancel or close.
    QCOMPARE(dialog.GetDateTime(), given.addSecs(60 * expected));
}

QTEST_MAIN(tst_FavoriteDialogs)
#include "tst_favoritedialogs.moc"
