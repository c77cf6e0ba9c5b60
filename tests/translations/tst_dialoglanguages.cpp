// The program's dialogs that the language program test does not open (Setup's device and user
// dialogs, discovery, the export dialog, the search pop-up, the favourite, PTZ, map and policy
// dialogs), built offscreen with the real classes over a skinned hub, in each of the seven
// languages with the program's translators: no label or button cuts its text, and no text asked
// for in one of the program's contexts is missing from the catalogue.
#include "LanguageCheck.h"
#include "SkinnedHub.h"

#include "Decoder/DecoderChannelAssignDlg.h"
#include "EasyInstall/EasyInstallLogin.h"
#include "Install/AddDeviceDlg.h"
#include "Install/AssignIpDlg.h"
#include "Install/DiscoveryDlg.h"
#include "Install/ManualRegisterDlg.h"
#include "Lists/Search/EventSearchPopupDlg.h"
#include "Live/FavoriteDialogs.h"
#include "Live/PtzPresetDialog.h"
#include "Live/SelectLayoutDialog.h"
#include "Live/TimeJumpDialog.h"
#include "MainFrame/AboutDlg.h"
#include "MainFrame/ProgramLogin.h"
#include "MainFrame/SaveLayoutDialog.h"
#include "MapView/MapDialogs.h"
#include "Pickers/SelectDeviceDialog.h"
#include "PlateView/LPRSetupDlg.h"
#include "Playback/BookMarkRegisterWidget.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackControls/ClipExportSetupDlg.h"
#include "PlaybackControls/ExportStatusDlg.h"
#include "PlaybackControls/PlayBackCtrlWidget.h"
#include "Policy/EventOutType.h"
#include "PolicyEditor/EventDeviceListDialog.h"
#include "PolicyEditor/EventRegisterDlg.h"
#include "PolicyEditor/EventSoundDialog.h"
#include "PolicyEditor/EventTargetDialogs.h"
#include "PolicyEditor/EventTblView.h"
#include "Setup/Device/AddGroupDlg.h"
#include "Setup/Device/FwUpgradeDlg.h"
#include "SetupKit/Framework/TabDialog.h"
#include "SetupKit/LoginQuestionDlg.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Trees/RenameDialog.h"
#include "UserEditor/AddUserDlgs.h"
#include "UserEditor/UserRegisterDlg.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/DXAULogInDlg.h"
#include "Widgets/WidgetSkin.h"

#include <QDateTime>
#include <QHash>
#include <QScopedPointer>
#include <functional>

namespace {

struct DialogCase
{
    const char *name;
    std::function<QWidget *()> make;
};

} // namespace

class tst_DialogLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void policyNamesStayDistinct();
    void dialogsFitTheirTexts_data();
    void dialogsFitTheirTexts();
    void textsAskedAtRunTimeAreGerman_data();
    void textsAskedAtRunTimeAreGerman();

private:
    QVector<DialogCase> cases();

    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QScopedPointer<ZUDPlayBackCtrlManager> m_playback;
    _DEVICE_INFO_T m_found {};
    QCommonTblListModel *m_exportRows = nullptr;
};

void tst_DialogLanguages::initTestCase()
{
    QString failure;
    m_skin = SkinnedHub::setUpHub(m_container, &failure);
    QVERIFY2(m_skin, qPrintable(failure));
    UI::SetCurrentSkin(m_skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = m_skin;
    m_playback.reset(new ZUDPlayBackCtrlManager);
    m_playback->setGlobalConfig(QGlobalConfig::GetInstance());
}

void tst_DialogLanguages::cleanupTestCase()
{
    LanguageCheck::Use(0, m_skin);
}

QVector<DialogCase> tst_DialogLanguages::cases()
{
    using namespace UI;
    return {
        {"add device by hand", [] { return new QManualRegisterDlg(nullptr, {}, QManualRegisterDlg::AddMode); }},
        {"modify device", [] { return new QManualRegisterDlg(nullptr, {}, QManualRegisterDlg::ModifyMode); }},
        {"device search", [] { return new QDiscoveryDlg(nullptr, {}); }},
        {"assign address", [this] { return new QAssignIpDlg(nullptr, {}, &m_found, 1); }},
        {"add found device", [] { return new QAddDeviceDlg(nullptr, {}); }},
        {"device login", [] { return new QLoginQuestionDlg(nullptr, {}); }},
        {"smart discovery", [] { return new QEasyInstallLogin(nullptr, QEasyInstallLogin::eStart); }},
        {"smart discovery retry", [] { return new QEasyInstallLogin(nullptr, QEasyInstallLogin::eRetry); }},
        {"firmware upgrades", [] { return new QFwUpgradeDlg(nullptr); }},
        {"device group", [] { return new QAddGroupDlg(nullptr, nullptr, 0); }},
        {"user group", [] { return new QAddUserGroupDlg(nullptr, {}, QGlobalConfig::GetInstance()); }},
        {"user", [] { return new QAddUserDlg(nullptr, {}, QGlobalConfig::GetInstance()); }},
        {"event search", [this] { return new EventSearchPopupDlg(m_playback.data(), m_skin, nullptr); }},
        {"clip export", [this] { return new ClipExportSetupDlg(m_playback.data(), m_skin, nullptr); }},
        {"export status", [this] { return new ExportStatusDlg(m_playback.data(), m_skin, &m_exportRows, nullptr); }},
        {"bookmark", [this] { return new BookMarkRegisterWidget(m_skin, nullptr); }},
        {"second login", [] { return new DXAULogInDlg(nullptr, QString(), QString()); }},
        {"favourite", [] { return new QAddFavoriteDialog(nullptr, nullptr); }},
        {"layout favourite", [] { return new QAddLayoutFavoriteDialog(nullptr, nullptr); }},
        {"sequence favourite", [] { return new QAddLayoutSequenceFavoriteDialog(nullptr, nullptr); }},
        {"layout choice", [] { return new QSelecteLayoutDialog(true, nullptr); }},
        {"save layout", [] { return new QSaveLayoutDialog(nullptr, QStringLiteral("Layout 1"), nullptr); }},
        {"decoder windows", [] { return new DecoderChannelAssignDlg(4, nullptr); }},
        {"time jump", [] { return new QTimeJumpDialog(nullptr, QDateTime::currentDateTime()); }},
        {"save preset", [] { return new QSavePresetDialog(nullptr); }},
        {"go preset", [] { return new QGoPresetDialog(nullptr); }},
        {"go tour", [] { return new QGoTourDialog(nullptr); }},
        {"rename", [] { return new QRenameDialog(nullptr, QStringLiteral("Cam 1")); }},
        {"device choice", [] { return new SelectDeviceDialog(nullptr); }},
        {"map", [] { return new AddMapDialog(tySpMap(), nullptr); }},
        {"map group", [] { return new AddMapGroupDialog(tySpMapGroup(), nullptr); }},
        {"map item group", [] { return new AddMapItemGroupDialog(nullptr); }},
        {"PTZ preset target", [] { return new QEventPTZPresetDialog(nullptr); }},
        {"pop-up target", [] { return new QEventPopupWindowSettingDialog(nullptr); }},
        {"event spot target", [] { return new QEventEventSpotDialog(nullptr); }},
        {"trigger target", [] { return new QEventTriggerTargetDialog(nullptr); }},
        {"emergency record target", [] { return new QEventERecordDialog(nullptr); }},
        {"event sound", [] { return new QEventSoundDialog(nullptr); }},
        {"event devices", [] { return new QEventDeviceListDialog(EVENTIN_MOTION, 0, nullptr); }},
        {"plate recognition set-up", [] { return new LPRSetupDlg(nullptr); }},
        {"about", [this] { return new REZEZIVED2::AboutDlg(nullptr, {}, &m_container, QString()); }},
        // A question of two buttons with one of the longer messages, as Load asks it.
        {"message box",
         [this] {
             return new QColorMessageBox(
                 QColorMessageBox::Question, QString(),
                 QCoreApplication::translate("QManualRegisterDlg",
                                             "Different input port and the device port. Do you want to change?")
                     + QStringLiteral("(Https Port 443)"),
                 QColorMessageBox::YesNo, nullptr, m_skin);
         }},
        // The login windows: their labels came through a context lupdate could not see.
        {"login", [] { return new UI::QProgramLogin(nullptr); }},
        {"program lock", [] { return new UI::QProgramLockLogin(nullptr); }},
        // Setup's event and user pages, and the playback control area with its legend.
        {"event policies", [] { return new QEventRegisterDlg(nullptr, {}); }},
        {"users", [] { return new QUserRegisterDlg(nullptr, {}); }},
        {"playback controls",
         [this] {
             auto *area = new PlayBackCtrlWidget(m_playback.data(), m_skin, nullptr);
             area->resize(1600, 200);
             return area;
         }},
    };
}

// The policy table's name registries take their names translated when first read and stop the
// process on a name registered twice: two names of one registry must not translate alike.
void tst_DialogLanguages::policyNamesStayDistinct()
{
    LanguageCheck::Use(0, nullptr);
    // The first reads fill the registries, here in English.
    const QVector<QStringList> registries {EnumString<QEventTblView::eEventInIndex>::GetMap().keys(),
                                           EnumString<QEventTblView::eEventOutIndex>::GetMap().keys(),
                                           EnumString<eEventOutType>::GetMap().keys()};
    QVERIFY(registries.at(0).contains(QStringLiteral("Motion")));
    QStringList faults;
    for (const LanguageCheck::Language &language : LanguageCheck::Languages()) {
        // No skin: the Japanese face would stay on its fonts for the dialogs of later languages.
        LanguageCheck::Use(language.index, nullptr);
        for (const QStringList &names : registries) {
            QHash<QString, QString> byTranslation;
            for (const QString &name : names) {
                const QString translated = QCoreApplication::translate("QObject", name.toUtf8().constData());
                if (byTranslation.contains(translated))
                    faults << QStringLiteral("%1: \"%2\" and \"%3\" both read \"%4\"")
                                  .arg(QLatin1String(language.code), byTranslation.value(translated), name, translated);
                byTranslation.insert(translated, name);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_DialogLanguages::dialogsFitTheirTexts_data()
{
    LanguageCheck::AddLanguageRows();
}

void tst_DialogLanguages::dialogsFitTheirTexts()
{
    QFETCH(int, language);
    QFETCH(QString, code);
    LanguageCheck::LanguageInUse inUse;
    QString error;
    QVERIFY2(inUse.start(language, code, m_skin, &error), qPrintable(error));

    QStringList faults;
    for (const DialogCase &entry : cases()) {
        QScopedPointer<QWidget> dialog(entry.make());
        const auto note = [&](const QStringList &clipped) {
            for (const QString &line : clipped)
                faults << QStringLiteral("%1: %2").arg(QLatin1String(entry.name), line);
        };
        note(LanguageCheck::ClippedWhenShown(dialog.data()));
        // A dialog of tabs shows one page at a time: each is measured in turn.
        if (auto *tabs = qobject_cast<QTabDialog *>(dialog.data())) {
            for (int page = 1; tabs->GetSubPage(page); ++page) {
                tabs->OnMenuSelChanged(page);
                QApplication::processEvents();
                note(QTextFitWatcher::ClippedTexts(dialog.data()));
            }
        }
    }
    for (const QString &miss : inUse.misses())
        faults << QStringLiteral("not in the catalogue: ") + miss;
    for (const QString &fault : faults)
        qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (above)").arg(faults.size())));
}

void tst_DialogLanguages::textsAskedAtRunTimeAreGerman_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("german");
    // The Status tab's Record column, built from a choice lupdate did not see.
    QTest::newRow("record yes") << "QStandardItemModel"
                                << "Yes" << QString() << "Ja";
    QTest::newRow("record no") << "QStandardItemModel"
                               << "No" << QString() << "Nein";
    // A tile that lost its stream says what it is, not what to do ("Trennen").
    QTest::newRow("tile state") << "REZEZIVED2::QStreamPanel"
                                << "Disconnect"
                                << "tile state"
                                << "Getrennt";
    QTest::newRow("live tab") << "REZEZIVED2::TabWidget"
                              << "Live %1" << QString() << "Livebild %1";
}

// Texts that reach the screen without a window of this check: each in German as the catalogue has it.
void tst_DialogLanguages::textsAskedAtRunTimeAreGerman()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(QString, german);
    LanguageCheck::Use(5, m_skin);
    const QByteArray c = context.toUtf8(), s = source.toUtf8(), d = comment.toUtf8();
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), comment.isEmpty() ? nullptr : d.constData()),
             german);
    LanguageCheck::Use(0, m_skin);
}

int main(int argc, char *argv[])
{
    return SkinnedHub::run<tst_DialogLanguages>(argc, argv, "tst_dialoglanguages");
}

#include "tst_dialoglanguages.moc"
