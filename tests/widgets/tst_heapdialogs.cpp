// The dialogs a panel runs over itself, made on the heap: Qt's save dialog (UI::AskSaveFileName,
// which hands back the filter selected with the name) and the skinned message box
// (QColorMessageBox::Ask). A panel deleted while its dialog's loop runs (a logout that rebuilds the
// screen) takes the dialog along, and the call returns no answer; a dialog on the caller's stack
// would be freed a second time there (AddressSanitizer tells).
#include "SkinLoader.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/SaveFileDialog.h"
#include "Widgets/WidgetSkin.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Calls `act` with the first modal window of type T once it is up, from the loop that runs it.
template<typename T>
void whenModal(const std::function<void(T *)> &act)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start(20);
}

} // namespace

class TestHeapDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveDialogAnswers_data();
    void saveDialogAnswers();
    void messageBoxAnswers_data();
    void messageBoxAnswers();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QTemporaryDir m_dir;
};

void TestHeapDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
}

void TestHeapDialogs::saveDialogAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a name given") << "accept" << true;
    QTest::newRow("cancelled") << "reject" << false;
    QTest::newRow("its panel deleted under it") << "delete owner" << false;
}

void TestHeapDialogs::saveDialogAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, chosen);
    auto *panel = new QWidget;
    QPointer<QWidget> alive(panel);
    const QString path = m_dir.filePath(QStringLiteral("rows.csv"));
    const QString csv = QStringLiteral("CSV Files (*.csv)");
    const QString text = QStringLiteral("Text Files (*.txt)");
    QString openedOn;
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        openedOn = dialog->selectedNameFilter();
        if (how == QLatin1String("accept")) {
            // The operator picks another type before he names the file.
            dialog->selectNameFilter(csv);
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(path).fileName());
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (how == QLatin1String("reject")) {
            dialog->reject();
        } else {
            delete panel;
        }
    });
    const UI::SaveChoice answer
        = UI::AskSaveFileName(panel, QStringLiteral("Save As"), m_dir.path(), text + QStringLiteral(";;") + csv, text);
    QCOMPARE(openedOn, text);
    QCOMPARE(answer.path, chosen ? path : QString());
    QCOMPARE(answer.filter, chosen ? csv : QString());
    QCOMPARE(alive.isNull(), how == QLatin1String("delete owner"));
    delete alive.data();
}

void TestHeapDialogs::messageBoxAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("code");
    QTest::newRow("Yes") << "first" << 2;
    QTest::newRow("No") << "second" << 3;
    QTest::newRow("closed") << "close" << int(QColorMessageBox::NoButtonCode);
    QTest::newRow("its panel deleted under it") << "delete owner" << int(QColorMessageBox::NoButtonCode);
}

void TestHeapDialogs::messageBoxAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, code);
    auto *panel = new QWidget;
    QPointer<QWidget> alive(panel);
    QPointer<QColorMessageBox> shown;
    whenModal<QColorMessageBox>([&](QColorMessageBox *box) {
        shown = box;
        if (how == QLatin1String("first"))
            box->firstButton()->click();
        else if (how == QLatin1String("second"))
            box->secondButton()->click();
        else if (how == QLatin1String("close"))
            box->close();
        else
            delete panel;
    });
    const int answer = QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Question, QString(),
                                                                  QStringLiteral("Stop them and close?"),
                                                                  QColorMessageBox::YesNo, panel, m_skin));
    QCOMPARE(answer, code);
    QVERIFY(shown.isNull());
    QCOMPARE(alive.isNull(), how == QLatin1String("delete owner"));
    delete alive.data();
}

QTEST_MAIN(TestHeapDialogs)
#include "tst_heapdialogs.moc"
