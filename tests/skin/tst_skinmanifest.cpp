// The built skin against the art manifest: every picture it lists is in the bundle at its size,
// two pictures are the same bytes only where the manifest says one is the other, every picture is
// drawn from a glyph (no words standing in for one) in its state's colour, and each layout button
// shows as many tiles as its layout has.
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTest>

#include <functional>

namespace {

struct Entry
{
    QString name;
    QSize size;
    QString style;
};

QVector<Entry> readManifest()
{
    QVector<Entry> entries;
    QFile file(QStringLiteral(SKIN_ART_MANIFEST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        entries.append({fields.value(0), QSize(fields.value(1).toInt(), fields.value(2).toInt()), fields.value(3)});
    }
    return entries;
}

QByteArray resourceBytes(const QString &name)
{
    QFile file(QStringLiteral(":/RezeziveD2/images/") + name + QStringLiteral(".png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage resourceImage(const QString &name)
{
    return QImage::fromData(resourceBytes(name), "PNG").convertToFormat(QImage::Format_ARGB32);
}

// The glyph colours of the states, the skin's define colours 8, 0, 15, 4 and 14.
QColor stateColour(const QString &name)
{
    const QString last = name.section(QRegularExpression(QStringLiteral("[_-]")), -1);
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("press"), QColor(10, 133, 235)}, {QStringLiteral("click"), QColor(10, 133, 235)},
        {QStringLiteral("hint"), QColor(10, 133, 235)},  {QStringLiteral("over"), QColor(250, 250, 250)},
        {QStringLiteral("dis"), QColor(59, 83, 106)},    {QStringLiteral("disable"), QColor(59, 83, 106)},
        {QStringLiteral("dimed"), QColor(59, 83, 106)},  {QStringLiteral("sel"), QColor(16, 168, 42)},
        {QStringLiteral("up"), QColor(16, 168, 42)},
    };
    return colours.value(last, QColor(170, 190, 206));
}

// The pieces of one colour that touch only each other, side by side.
int pieces(const QImage &image, const QColor &colour)
{
    QVector<bool> seen(image.width() * image.height(), false);
    const auto matches = [&](int x, int y) { return image.pixelColor(x, y) == colour; };
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !matches(x, y))
                continue;
            ++count;
            QVector<QPoint> stack {QPoint(x, y)};
            seen[y * image.width() + x] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!image.rect().contains(q) || seen[q.y() * image.width() + q.x()] || !matches(q.x(), q.y()))
                        continue;
                    seen[q.y() * image.width() + q.x()] = true;
                    stack.append(q);
                }
            }
        }
    }
    return count;
}

} // namespace

class tst_SkinManifest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyListedPictureIsBuilt();
    void picturesAreSharedOnlyWhereListed();
    void picturesAreGlyphsNotWords();
    void layoutButtonsShowTheirTiles_data();
    void layoutButtonsShowTheirTiles();

private:
    QVector<Entry> m_entries;
    QHash<QString, QString> m_styles;
};

void tst_SkinManifest::initTestCase()
{
    m_entries = readManifest();
    QVERIFY(m_entries.size() > 700);
    for (const Entry &entry : qAsConst(m_entries))
        m_styles.insert(entry.name, entry.style);
}

void tst_SkinManifest::everyListedPictureIsBuilt()
{
    for (const Entry &entry : qAsConst(m_entries)) {
        const QImage image = resourceImage(entry.name);
        QVERIFY2(!image.isNull(), qPrintable(entry.name));
        QVERIFY2(image.size() == entry.size, qPrintable(entry.name));
    }
}

void tst_SkinManifest::picturesAreSharedOnlyWhereListed()
{
    // The picture a "same:" line names, followed to the end.
    const std::function<QString(const QString &)> root = [&](const QString &name) {
        const QString style = m_styles.value(name);
        return style.startsWith(QLatin1String("same:")) ? root(style.mid(5)) : name;
    };
    QHash<QByteArray, QStringList> byBytes;
    for (const Entry &entry : qAsConst(m_entries)) {
        const QByteArray bytes = resourceBytes(entry.name);
        byBytes[QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)].append(entry.name);
        if (entry.style.startsWith(QLatin1String("same:")))
            QVERIFY2(bytes == resourceBytes(entry.style.mid(5)), qPrintable(entry.name));
    }
    QStringList unlisted;
    for (const QStringList &names : qAsConst(byBytes)) {
        QSet<QString> roots;
        for (const QString &name : names)
            roots.insert(root(name));
        // One-colour strips and fills are colours, not pictures of an action.
        if (roots.size() > 1 && !m_styles.value(names.first()).startsWith(QLatin1String("fill:"))
            && !m_styles.value(names.first()).startsWith(QLatin1String("shape:flat")))
            unlisted.append(names.join(QLatin1Char('=')));
    }
    QCOMPARE(unlisted, QStringList());
}

void tst_SkinManifest::picturesAreGlyphsNotWords()
{
    // The icon font's own list of glyph names.
    QFile names(QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
    QVERIFY(names.open(QIODevice::ReadOnly));
    const QString glyphs = QString::fromUtf8(names.readAll());
    static const QRegularExpression kinds(QStringLiteral("^(icon|grid|tiles|spin|shape|fill|logo|same):"));
    for (const Entry &entry : qAsConst(m_entries)) {
        // Each picture is drawn from a glyph, a shape or a colour; none from its name.
        QVERIFY2(kinds.match(entry.style).hasMatch(), qPrintable(entry.name + QLatin1Char(' ') + entry.style));
        if (!entry.style.startsWith(QLatin1String("icon:")))
            continue;
        const QString glyph = entry.style.mid(5).section(QLatin1Char('+'), 0, 0);
        QVERIFY2(glyphs.contains(QLatin1Char('"') + glyph + QStringLiteral("\":")), qPrintable(glyph));
        // The glyph shows in its state's exact colour, and nothing frames it as a label box.
        const QImage image = resourceImage(entry.name);
        const QColor colour = stateColour(entry.name);
        int glyphPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                glyphPixels += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        QVERIFY2(glyphPixels >= 4, qPrintable(entry.name));
        bool framed = true;
        for (int x = 0; x < image.width() && framed; ++x)
            framed = image.pixelColor(x, 0) == colour && image.pixelColor(x, image.height() - 1) == colour;
        QVERIFY2(!framed, qPrintable(entry.name));
    }
}

void tst_SkinManifest::layoutButtonsShowTheirTiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tiles");
    // The layout picker's grid buttons and its nine irregular layouts, by their layouts' tile counts.
    QTest::newRow("2 x 2") << "btn_screen_layout_4_nor" << 4;
    QTest::newRow("3 x 3") << "btn_screen_layout_9_over" << 9;
    QTest::newRow("4 x 4 and up") << "btn_screen_layout_custom_nor" << 16;
    const int counts[9] = {6, 8, 10, 17, 17, 22, 13, 10, 7};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(qPrintable(QStringLiteral("irregular %1").arg(i + 1)))
            << QStringLiteral("btn_screen_layout_custom_%1_press").arg(i + 1) << counts[i];
}

void tst_SkinManifest::layoutButtonsShowTheirTiles()
{
    QFETCH(QString, name);
    QFETCH(int, tiles);
    const QImage image = resourceImage(name);
    QVERIFY(!image.isNull());
    QCOMPARE(pieces(image, stateColour(name)), tiles);
}

QTEST_GUILESS_MAIN(tst_SkinManifest)

#include "tst_skinmanifest.moc"
