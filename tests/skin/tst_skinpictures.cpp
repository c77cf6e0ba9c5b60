// Every picture of the skin against the tables: each name a resource of its size, each record's
// pictures the right files at that size, and no resource picture that no table names.
#include "SkinLoader.h"
#include "SkinTables.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QTest>

using namespace SkinTables;

namespace {

QImage resourceImage(const QString &name)
{
    return QImage(QStringLiteral(":/RezeziveD2/images/") + name + QStringLiteral(".png"));
}

// The pixmap holds the named file's picture, at the size the tables give.
bool holds(const QPixmap *pixmap, const QString &name, const QHash<QString, QSize> &sizes, QString *why)
{
    if (!pixmap) {
        *why = name + QStringLiteral(": no pixmap");
        return false;
    }
    const QImage expected = resourceImage(name);
    if (expected.isNull() || pixmap->isNull()) {
        *why = name + QStringLiteral(": empty picture");
        return false;
    }
    if (pixmap->size() != sizes.value(name)) {
        *why = QStringLiteral("%1: %2 x %3").arg(name).arg(pixmap->width()).arg(pixmap->height());
        return false;
    }
    // A pixmap keeps premultiplied pixels; compare in that form, where nothing is rounded.
    const QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (pixmap->toImage().convertToFormat(format) != expected.convertToFormat(format)) {
        *why = name + QStringLiteral(": another picture");
        return false;
    }
    return true;
}

} // namespace

class tst_SkinPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonImages();
    void iconImages();
    void staticImages();
    void pixmapImages();
    void everyResourcePictureIsListed();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QHash<QString, QSize> m_sizes;
};

void tst_SkinPictures::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_sizes = pictureSizes();
}

void tst_SkinPictures::cleanupTestCase()
{
    if (m_skin)
        m_skin->unloadGui();
}

void tst_SkinPictures::buttonImages()
{
    QSet<unsigned int> seen;
    for (const ButtonPattern &pattern : ButtonPatterns) {
        for (unsigned int id : idList(pattern.ids)) {
            QVERIFY2(!seen.contains(id), qPrintable(QString::number(id)));
            seen.insert(id);
            const GUI_SKIN::ButtonImages *record = m_skin->get_button_image(id);
            QVERIFY2(record, qPrintable(QString::number(id)));
            const unsigned int flags = buttonFlags(id);
            QCOMPARE(record->flags, flags);
            QCOMPARE(record->colors != nullptr, bool(flags & 0x20));
            QVERIFY(record->group && record->label);
            QCOMPARE(*record->group, buttonTexts(id).first);
            QCOMPARE(*record->label, buttonTexts(id).second);
            const QPixmap *pictures[5]
                = {record->normal, record->pressed, record->over, record->disabled, record->selected};
            for (int state = 0; state < 5; ++state) {
                const bool loaded = pattern.suffix[state] && (state < 4 || (flags & 0x08));
                if (id < 2 || !loaded) {
                    QVERIFY2(!pictures[state], qPrintable(QStringLiteral("id %1 state %2").arg(id).arg(state)));
                    continue;
                }
                QString why;
                QVERIFY2(
                    holds(pictures[state], buttonBase(id) + QString::fromLatin1(pattern.suffix[state]), m_sizes, &why),
                    qPrintable(QStringLiteral("id %1 state %2: ").arg(id).arg(state) + why));
                for (int other = 0; other < state; ++other)
                    QVERIFY(pictures[other] != pictures[state]);
            }
        }
    }
    QCOMPARE(seen.size(), 150);
    QVERIFY(!m_skin->get_button_image(150));
}

void tst_SkinPictures::iconImages()
{
    QSet<unsigned int> seen;
    const QIcon::Mode modes[4] = {QIcon::Normal, QIcon::Selected, QIcon::Active, QIcon::Disabled};
    for (const IconPattern &pattern : IconPatterns) {
        for (unsigned int id : idList(pattern.ids)) {
            seen.insert(id);
            const GUI_SKIN::IconImages *record = m_skin->get_icon_image(static_cast<unsigned short>(id));
            QVERIFY2(record && record->icon, qPrintable(QString::number(id)));
            const QString base = QString::fromLatin1(IconNames[id]);
            const QString normal = base + QString::fromLatin1(pattern.suffix[0]);
            QCOMPARE(record->size, m_sizes.value(normal));
            QVERIFY(record->label && record->label->isEmpty());
            QVERIFY(record->group && record->group->isEmpty());
            QCOMPARE(record->kind, 0u);
            for (int mode = 0; mode < 4; ++mode) {
                const QString name = base + QString::fromLatin1(pattern.suffix[mode]);
                const QPixmap pixmap = record->icon->pixmap(record->size, modes[mode], QIcon::Off);
                QString why;
                QVERIFY2(holds(&pixmap, name, m_sizes, &why),
                         qPrintable(QStringLiteral("icon %1 mode %2: ").arg(id).arg(mode) + why));
            }
        }
    }
    QCOMPARE(seen.size(), 88);
    QVERIFY(!m_skin->get_icon_image(88));
}

void tst_SkinPictures::staticImages()
{
    for (unsigned short id = 0; id < 6; ++id) {
        const GUI_SKIN::StaticImages *record = m_skin->get_static_image(id);
        QVERIFY(record && record->image1 && record->image2 && record->image3);
        QVERIFY(record->image1 != record->image2 && record->image2 != record->image3
                && record->image1 != record->image3);
        const QString name = id < 5 ? QString::fromLatin1(StaticRows[id].name) : QStringLiteral("zud_icon_256");
        QCOMPARE(*record->group, name);
        QCOMPARE(*record->label, name);
        QCOMPARE(record->kind, 0u);
        if (id == 5) {
            // Only an .ico of that name ever existed: three empty pictures.
            QVERIFY(record->image1->isNull() && record->image2->isNull() && record->image3->isNull());
            continue;
        }
        for (const QPixmap *pixmap : {record->image1, record->image2, record->image3}) {
            QString why;
            QVERIFY2(holds(pixmap, name, m_sizes, &why), qPrintable(why));
        }
        {
            // The file itself holds the exact colour.
            const QImage image = resourceImage(name).convertToFormat(QImage::Format_ARGB32);
            const int *c = StaticRows[id].rgba;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(image.pixelColor(x, y), QColor(c[0], c[1], c[2], c[3]));
            }
        }
    }
    QVERIFY(!m_skin->get_static_image(6));
}

void tst_SkinPictures::pixmapImages()
{
    for (unsigned int id = 0; id < 73; ++id) {
        const PixmapRow &row = PixmapRows[id];
        const GUI_SKIN::PixmapImages *record = m_skin->get_pixmap_image(id);
        QVERIFY(record);
        QCOMPARE(m_skin->get_pixmap_image(id), record);
        QString why;
        QVERIFY2(holds(record->image, QString::fromLatin1(row.file), m_sizes, &why), qPrintable(why));
        QCOMPARE(*record->label, QString::fromLatin1(row.label));
        QCOMPARE(*record->group, QString::fromLatin1(row.group));
        QCOMPARE(record->kind, 0u);
    }
    QVERIFY(!m_skin->get_pixmap_image(73));
}

void tst_SkinPictures::everyResourcePictureIsListed()
{
    QSet<QString> resources;
    QDirIterator it(QStringLiteral(":/RezeziveD2/images"));
    while (it.hasNext()) {
        it.next();
        QVERIFY2(it.fileName().endsWith(QLatin1String(".png")), qPrintable(it.fileName()));
        resources.insert(it.fileName().chopped(4));
    }
    QSet<QString> listed;
    for (auto it = m_sizes.cbegin(); it != m_sizes.cend(); ++it)
        listed.insert(it.key());
    QCOMPARE(QStringList((resources - listed).values()), QStringList());
    QCOMPARE(QStringList((listed - resources).values()), QStringList());
    for (const QString &name : qAsConst(listed))
        QCOMPARE(resourceImage(name).size(), m_sizes.value(name));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_SkinPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skinpictures.moc"
