// The search result table on a real X server (Xvfb): a screenshot of the whole screen shows its
// ruled lines every 33 px, also below the rows, and its header in the skin's colours.
#include "Config/GlobalConfig.h"
#include "Lists/SearchTblView.h"
#include "SkinLoader.h"
#include "Widgets/WidgetSkin.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QTest>

class tst_SearchTblScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ruledLinesAndHeaderColours();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

namespace {

// Lets each colour channel differ by up to 8 steps, so a wanted red of 100 accepts 92 to 108.
// Alpha is not compared.
bool near(QRgb got, const QColor &want)
{
    return qAbs(qRed(got) - want.red()) <= 8 && qAbs(qGreen(got) - want.green()) <= 8
        && qAbs(qBlue(got) - want.blue()) <= 8;
}

// Gets the picture from outside the program: ImageMagick's import writes the X root window as a
// PNG to its standard output. A run that does not finish in 30 seconds or exits with an error
// gives a null image, which the caller must test.
QImage screenshot()
{
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return QImage();
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

} // namespace

void tst_SearchTblScreen::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    // The C locale keeps date and number texts the same on every machine.
    QLocale::setDefault(QLocale::c());
}

void tst_SearchTblScreen::ruledLinesAndHeaderColours()
{
    QSearchTblView view(nullptr, m_skin, false, 3);
    view.setDatetimeAppStringFormat(SYSTEM_DATE_FORMAT(0), SYSTEM_TIME_FORMAT(1));
    QCommonTblListModel model(nullptr, 3, 3, m_skin);
    view.changeViewMode(3, &model);
    const QDateTime start(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);
    // Two rows leave most of the sampled lines below the last row.
    for (int i = 0; i < 2; ++i)
        QVERIFY(view.InsertItem(
            -1, EventSearchData {3, i, i, QStringLiteral("cam"), QStringLiteral("Motion"), start.addSecs(i)}));
    view.setGeometry(40, 40, 600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Exposure says that the window is mapped; the wait gives the painting time to reach the X
    // server before another process takes the picture.
    QTest::qWait(300);

    const QImage shot = screenshot();
    QVERIFY2(!shot.isNull(), "import -window root gave no picture");
    const QColor line = *m_skin->get_define_color(9);
    const QColor background = *m_skin->get_define_color(10);
    const QColor headerBack = *m_skin->get_define_color(11);
    // Faults are gathered instead of failing at the first, so one run names them all beside one
    // saved picture.
    QStringList faults;
    // Sampled at the right end of the rows, where no text is.
    const QPoint origin = view.viewport()->mapToGlobal(QPoint(0, 0));
    // Positions are global because the picture covers the whole screen, not the window.
    const int x = origin.x() + view.viewport()->width() - 20;
    const int rowsShown = view.viewport()->height() / QSearchTblView::kRowHeight;
    QVERIFY(rowsShown >= 5);
    for (int i = 1; i <= rowsShown; ++i) {
        // A ruled line is the last pixel row of its table row: with rows of 33 px the first lies
        // at offset 32, and the background is sampled 15 px above it, at 17.
        const int y = origin.y() + QSearchTblView::kRowHeight * i - 1;
        if (!near(shot.pixel(x, y), line))
            faults << QStringLiteral("no ruled line at y %1").arg(y);
        if (!near(shot.pixel(x, y - 15), background))
            faults << QStringLiteral("no background at y %1").arg(y - 15);
    }
    const QPoint header = view.horizontalHeader()->mapToGlobal(QPoint(0, 0));
    // Three pixels into the section, clear of the separator sampled at its left edge below.
    const int headerX = header.x() + view.horizontalHeader()->sectionPosition(1) + 3;
    if (!near(shot.pixel(headerX, header.y() + 3), headerBack))
        faults << QStringLiteral("the header is not in define colour 11");
    const int separator = header.x() + view.horizontalHeader()->sectionPosition(1);
    if (!near(shot.pixel(separator, header.y() + 20), line))
        faults << QStringLiteral("no header separator in define colour 9");
    if (!faults.isEmpty()) {
        const QString kept = QDir(QStringLiteral(TEST_BIN_DIR)).filePath(QStringLiteral("tst_searchtblscreen.png"));
        shot.save(kept);
        QFAIL(
            qPrintable(faults.join(QStringLiteral("; ")) + QStringLiteral(" (screenshot: ") + kept + QLatin1Char(')')));
    }
}

QTEST_MAIN(tst_SearchTblScreen)
#include "tst_searchtblscreen.moc"
