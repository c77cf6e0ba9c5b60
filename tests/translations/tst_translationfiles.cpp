// The seven translation sources against the program's texts: lupdate over the sources finds
// nothing new and nothing gone, every entry of the six other languages is translated, and no
// translation loses a placeholder, a plural count or an accelerator of its source.
#include "TranslationCatalogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const kLanguages[] = {"en", "ko", "it", "ja", "ru", "de", "fr"};

// "%1" to "%99" and "%n", each as often as it stands, in order of number.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%(\\d{1,2}|n)"));
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    found.sort();
    return found;
}

// A single "&" marks the next letter as the accelerator; "&&" is a literal ampersand.
int accelerators(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && !text.at(i + 1).isSpace())
            ++count;
    }
    return count;
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyEntryTranslatedAndWhole_data();
    void everyEntryTranslatedAndWhole();

private:
    QTemporaryDir m_copies;
};

void TestTranslationFiles::initTestCase()
{
    // The files as lupdate would leave them after a pass over today's sources: a text added
    // without a translation shows as unfinished, a translated text no longer in use goes.
    QVERIFY(m_copies.isValid());
    QStringList files;
    for (const char *language : kLanguages) {
        const QString name = QStringLiteral("ruridure_%1.ts").arg(QLatin1String(language));
        const QString copy = m_copies.filePath(name);
        QVERIFY2(QFile::copy(QStringLiteral(RURIDURE_TRANSLATIONS_DIR "/") + name, copy), qPrintable(name));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        files << copy;
    }
    // One pass for the six languages, one for English, which keeps only the plural forms (its
    // sources are its texts).
    const QStringList english = files.filter(QStringLiteral("_en.ts"));
    QStringList others = files;
    others.removeAll(english.first());
    for (const QStringList &set : {others, english}) {
        QStringList arguments {QStringLiteral("-recursive"), QStringLiteral(RURIDURE_SOURCE_DIR),
                               QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none")};
        if (set == english)
            arguments << QStringLiteral("-pluralonly");
        arguments << QStringLiteral("-ts") << set;
        QProcess lupdate;
        lupdate.start(QStringLiteral(RURIDURE_LUPDATE), arguments);
        QVERIFY2(lupdate.waitForFinished(300000), "lupdate did not finish");
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAllStandardError().constData());
    }
}

void TestTranslationFiles::everyEntryTranslatedAndWhole_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : kLanguages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestTranslationFiles::everyEntryTranslatedAndWhole()
{
    QFETCH(QString, language);
    TranslationCatalogue catalogue;
    QString error;
    QVERIFY2(catalogue.load(m_copies.filePath(QStringLiteral("ruridure_%1.ts").arg(language)), &error),
             qPrintable(error));
    QCOMPARE(catalogue.language(), language);
    if (language != QLatin1String("en"))
        QVERIFY2(!catalogue.entries().isEmpty(), "no entries");

    QStringList faults;
    for (const TranslationEntry &entry : catalogue.entries()) {
        const QString where = entry.context + QStringLiteral(": \"") + entry.source + QLatin1Char('"');
        if (!entry.type.isEmpty()) {
            faults << where + QStringLiteral(" is ") + entry.type;
            continue;
        }
        if (entry.translations.isEmpty()) {
            faults << where + QStringLiteral(" has no translation");
            continue;
        }
        for (const QString &text : entry.translations) {
            if (text.trimmed().isEmpty() && !entry.source.trimmed().isEmpty())
                faults << where + QStringLiteral(" has an empty translation");
            // A plural form may drop "%n" where its language says "one" in words.
            QStringList wanted = placeholders(entry.source);
            QStringList have = placeholders(text);
            if (entry.numerus) {
                wanted.removeAll(QStringLiteral("%n"));
                have.removeAll(QStringLiteral("%n"));
            }
            if (wanted != have)
                faults << where + QStringLiteral(" -> \"") + text + QStringLiteral("\" changes its placeholders");
            if (accelerators(entry.source) != accelerators(text))
                faults << where + QStringLiteral(" -> \"") + text + QStringLiteral("\" loses its accelerator");
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
