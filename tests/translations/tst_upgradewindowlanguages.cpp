// The recorders' firmware upgrade window, which the control-protocol plug-in builds, offscreen in
// each of the seven languages with the program's translators: its texts come out in the language
// (the plug-in's texts are in the program's catalogue), none is cut and none is missing.
#include "LanguageCheck.h"

#include "DlgUpgradeFirmware.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScopedPointer>

class tst_UpgradeWindowLanguages : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { LanguageCheck::Use(0, nullptr); }
    void windowInEveryLanguage_data();
    void windowInEveryLanguage();
};

void tst_UpgradeWindowLanguages::windowInEveryLanguage_data()
{
    LanguageCheck::AddLanguageRows();
}

void tst_UpgradeWindowLanguages::windowInEveryLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, code);
    LanguageCheck::LanguageInUse inUse;
    QString error;
    QVERIFY2(inUse.start(language, code, nullptr, &error), qPrintable(error));
    const TranslationCatalogue &catalogue = inUse.catalogue();

    QScopedPointer<CDlgUpgradeFirmware> window(new CDlgUpgradeFirmware(nullptr));
    const QStringList clipped = LanguageCheck::ClippedWhenShown(window.data());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

    const auto expected = [&catalogue](const char *text) {
        return catalogue.text(QStringLiteral("CDlgUpgradeFirmware"), QString::fromLatin1(text));
    };
    auto *group = window->findChild<QGroupBox *>();
    QVERIFY(group);
    QCOMPARE(group->title(), expected("Upgrade"));
    QStringList buttons;
    for (QAbstractButton *button : window->findChild<QDialogButtonBox *>()->buttons())
        buttons << button->text();
    QCOMPARE(buttons, (QStringList {expected("Upgrade"), expected("Cancel")}));
    if (language != 0)
        QVERIFY2(expected("Upgrade") != QLatin1String("Upgrade"), "the catalogue holds no translation");

    // A refusal's text, read before its message box could open.
    CDlgUpgradeFirmware::ProgressRecord refusal;
    refusal.status = 3;
    window->OnUpgradeFirmwareProgress(reinterpret_cast<quintptr>(&refusal), 0);
    QCOMPARE(window->StatusText(), expected("Upgrade Fail : Not Enough Space"));
    window.reset();

    const QStringList misses = inUse.misses();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_UpgradeWindowLanguages)
#include "tst_upgradewindowlanguages.moc"
