/*
 * Checks the dialogs that save a preset, go to a preset and go to a tour, using the real skin. A
 * table of factory functions runs the same checks of captions and numbers on all three, and the
 * remaining slots each run one dialog through exec() and read GetResult() afterwards. The skin is
 * set once in initTestCase, before any dialog is built. Entry n of the number box stands for the
 * number n + 1.
 */
#include "Widgets/WidgetSkin.h"
#include "PtzPresetDialog.h"
#include "SkinLoader.h"
#include "Widgets/DropList.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The three number dialogs as the live panel runs them: modal, read after exec().
class TestPtzPresetDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offersTheNumbersOneTo256_data();
    void offersTheNumbersOneTo256();
    void acceptingUntouchedGivesOne();
    void acceptingGivesTheChosenNumber();
    void cancelAndCloseRejectWithoutResult_data();
    void cancelAndCloseRejectWithoutResult();

private:
    using Make = std::function<UI::QSavePresetDialog *()>;
};

// Lets QTest carry the factory in a data column and QFETCH read it back. It has to stand at global
// scope, ahead of the first addColumn with this type.
Q_DECLARE_METATYPE(std::function<UI::QSavePresetDialog *()>)

namespace {

// The rows hold factories rather than dialogs, so each row builds its own when it runs. The
// dialogs have no parent, and the caller must delete them.
void addKinds()
{
    using Make = std::function<UI::QSavePresetDialog *()>;
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("okText");
    QTest::newRow("save preset") << Make([] { return new UI::QSavePresetDialog(nullptr); }) << "Save Preset"
                                 << "Save";
    QTest::newRow("go preset") << Make([] { return new UI::QGoPresetDialog(nullptr); }) << "Go Preset"
                               << "Go";
    QTest::newRow("go tour") << Make([] { return new UI::QGoTourDialog(nullptr); }) << "Go Tour"
                             << "Go";
}

} // namespace

void TestPtzPresetDialog::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
}

void TestPtzPresetDialog::offersTheNumbersOneTo256_data()
{
    addKinds();
}

void TestPtzPresetDialog::offersTheNumbersOneTo256()
{
    QFETCH(Make, make);
    QFETCH(QString, caption);
    QFETCH(QString, okText);
    std::unique_ptr<UI::QSavePresetDialog> dialog(make());
    QCOMPARE(dialog->titleLabel()->text(), caption);
    QCOMPARE(dialog->okButton()->text(), okText);
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    QOrviaCombobox *box = dialog->numberBox();
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentData()->text, QStringLiteral("1"));
    QCOMPARE(box->currentData()->data.toInt(), 1);
    // The last entry: index 255 holds 256.
    box->selectIndex(255);
    QCOMPARE(box->currentData()->text, QStringLiteral("256"));
    QCOMPARE(box->currentData()->data.toInt(), 256);
    // There is no entry past 256 and none for 0.
    box->selectIndex(256);
    // Passes with no current entry as well as with one whose text is not 0; the null check has to
    // come first.
    QVERIFY(!box->currentData() || box->currentData()->text != QStringLiteral("0"));
}

void TestPtzPresetDialog::acceptingUntouchedGivesOne()
{
    UI::QGoPresetDialog dialog(nullptr);
    // exec() blocks, so the click is queued beforehand and delivered once the dialog's own event
    // loop runs.
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.okButton(), Qt::LeftButton); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetResult(), QStringLiteral("1"));
}

void TestPtzPresetDialog::acceptingGivesTheChosenNumber()
{
    UI::QSavePresetDialog dialog(nullptr);
    // Index 86 is the number 87, so a result that gave the index instead would fail.
    dialog.numberBox()->selectIndex(86);
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.okButton(), Qt::LeftButton); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetResult().toInt(nullptr, 10), 87);
}

void TestPtzPresetDialog::cancelAndCloseRejectWithoutResult_data()
{
    QTest::addColumn<bool>("useClose");
    QTest::newRow("cancel") << false;
    QTest::newRow("title close button") << true;
}

void TestPtzPresetDialog::cancelAndCloseRejectWithoutResult()
{
    QFETCH(bool, useClose);
    UI::QGoTourDialog dialog(nullptr);
    // Chooses 5 first, so that the empty result shows that rejecting discards a choice and not
    // merely that none was made.
    dialog.numberBox()->selectIndex(4);
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(useClose ? dialog.closeButton() : dialog.cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dialog.GetResult().isEmpty());
}

QTEST_MAIN(TestPtzPresetDialog)
#include "tst_ptzpresetdialog.moc"
