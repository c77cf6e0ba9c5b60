#include "FavoriteDialogs.h"

#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Device/LayoutItem.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/TabWidget.h"
#include "Policy/UserInfo.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcFavoriteDialogs, "ruridure.live.favorites", QtInfoMsg)

namespace UI {

namespace {

const QString kTypeAll = QStringLiteral("All");
const QString kTypeLayout = QStringLiteral("Live_Layout");
const QString kTypeSequence = QStringLiteral("Live_Layout_Seq");
const QString kTypeStep = QStringLiteral("Live_Layout_Seq_Child");
constexpr int kLayoutDwellTime = 5;
constexpr int kMaxDwellTime = 86400;

QAddFavoriteDialog::ScreenCapture &screenCapture()
{
    static QAddFavoriteDialog::ScreenCapture capture;
    return capture;
}

QFavoriteManager *codec()
{
    return QGlobalConfig::GetInstance()->GetFavoriteMgr();
}

} // namespace

bool CaptureFavoriteLayout(REZEZIVED2::DispPanel *panel, const QString &name, int dwellTime,
                           tagFavoriteStruct::ViewLayout &layout)
{
    if (!panel || !panel->m_pDisplay)
        return false;
    const CLayoutItem current = panel->m_pDisplay->GetCurrentLayoutItem();
    tagFavoriteStruct::ViewLayout captured;
    captured.name = name;
    captured.view_count = current.m_nNumberOfView;
    for (auto it = current.m_mapViews.cbegin(); it != current.m_mapViews.cend(); ++it)
        captured.views.insert(it.key(), it.value());
    captured.row_count = current.m_nRowCount;
    captured.col_count = current.m_nColCount;
    captured.view_layout = current.m_nViewLayout;
    captured.dwell_time = dwellTime;
    for (int tile = 0; tile < panel->GetTileCount(); ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (panel->GetDeviceID(tile).isEmpty() || !panel->GetDevice(tile, device) || !device)
            continue;
        tagFavoriteVideo video;
        video.channel = tile;
        video.type = qint64(device->GetDeviceType());
        video.device_index = device->GetDeviceIndex();
        video.device_unique_key = device->GetUniqueKey();
        captured.videos << video;
    }
    layout = captured;
    return true;
}

// ---- The shared frame -----------------------------------------------------------------------

QFavoriteDialogBase::QFavoriteDialogBase(QWidget *parent, QPxSidePanel *sidePanel, const QString &title)
    : QBaseDialog(parent)
    , m_pSidePanel(sidePanel)
    , m_strTitle(title)
{ }

QFavoriteDialogBase::~QFavoriteDialogBase() = default;

void QFavoriteDialogBase::init()
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pNameEdit, &QLineEdit::returnPressed, m_pBtnOk, [this] { emit m_pBtnOk->clicked(); });
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QFavoriteDialogBase::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QFavoriteDialogBase::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QFavoriteDialogBase::slotClickedBtnCancel);
}

QString QFavoriteDialogBase::titleText() const
{
    return m_pTitleLabel ? m_pTitleLabel->text() : QString();
}

void QFavoriteDialogBase::makeTitleWidget()
{
    makeTitleStrip(m_strTitle);
}

void QFavoriteDialogBase::makeContentWidget()
{
    m_pNameLabel = makeLabel(tr("Name"), 8, 37, m_pContentWidget);
    m_pNameLabel->setFixedHeight(28);
    m_pNameLabel->setMinimumWidth(68);
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pNameEdit->setFixedHeight(28);
    m_pNameEdit->setMinimumWidth(208);
    m_pContentLayout->addWidget(m_pNameLabel, 0, 0);
    m_pContentLayout->addWidget(m_pNameEdit, 0, 1);
    m_pContentLayout->addItem(new QSpacerItem(1, 6, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 1);
    makeExtraRows();
}

void QFavoriteDialogBase::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void QFavoriteDialogBase::setModifyFavorite(TySpFavoriteInfo favorite, bool rename)
{
    m_spFavorite = std::move(favorite);
    m_bRename = rename;
    if (m_spFavorite)
        m_pNameEdit->setText(m_spFavorite->favorite_name);
}

REZEZIVED2::DispPanel *QFavoriteDialogBase::captureSource() const
{
    if (m_pCaptureSource)
        return m_pCaptureSource;
    REZEZIVED2::MainPanel *owner = m_pSidePanel ? m_pSidePanel->owner() : nullptr;
    REZEZIVED2::TabWidget *tabs = owner ? owner->GetTabWidget() : nullptr;
    return tabs ? tabs->currentDisplay() : nullptr;
}

void QFavoriteDialogBase::slotClickedBtnOk()
{
    // A name of blanks is no name: it would be stored empty.
    if (m_pNameEdit->text().trimmed().isEmpty()) {
        QMessageBox::information(this, tr("insert favorite name"), tr("insert favorite name"), QMessageBox::Ok);
        return;
    }
    const Outcome outcome = m_spFavorite ? processModify() : processCreate();
    if (outcome == Outcome::Done)
        done(QDialog::Accepted);
}

void QFavoriteDialogBase::slotClickedBtnClose()
{
    close();
}

void QFavoriteDialogBase::slotClickedBtnCancel()
{
    close();
}

void QFavoriteDialogBase::slotToggleCheckBtn()
{
    update();
}

QSharedPointer<_PX_USER_INFO> QFavoriteDialogBase::loginUser()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QSharedPointer<_PX_USER_INFO> user = hub->IsLogined() ? hub->GetUserByID(hub->Get_LoginUser()) : nullptr;
    if (!user) {
        qCWarning(lcFavoriteDialogs) << "a favourite needs a logged-in user";
        QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Warning, QString(),
                                                   tr("Please log in to save a favorite."), QColorMessageBox::DoneOnly,
                                                   this, m_pSkin));
    }
    return user;
}

bool QFavoriteDialogBase::createNameFree(const QString &name)
{
    for (const TySpFavoriteInfo &favorite : QGlobalConfig::GetInstance()->GetAllFavorite(false)) {
        if (favorite && favorite->favorite_name == name) {
            QColorMessageBox::Ask(
                new QColorMessageBox(QColorMessageBox::Warning, QString(),
                                     tr("The same favorite name is already existing. Please use a different name of "
                                        "the favorite."),
                                     QColorMessageBox::DoneOnly, this, m_pSkin));
            return false;
        }
    }
    return true;
}

bool QFavoriteDialogBase::modifyNameFree(const QString &name, const TySpFavoriteInfo &edited)
{
    for (const TySpFavoriteInfo &favorite : QGlobalConfig::GetInstance()->GetAllFavorite(false)) {
        if (!favorite || favorite->favorite_name != name)
            continue;
        // The first favourite of that name decides: its own unchanged name passes.
        if (edited && edited->favorite_name == name)
            return true;
        QColorMessageBox::Ask(
            new QColorMessageBox(QColorMessageBox::Warning, QString(),
                                 tr("The same favorite name is already existing. Please use a different name of "
                                    "the favorite."),
                                 QColorMessageBox::DoneOnly, this, m_pSkin));
        return false;
    }
    return true;
}

void QFavoriteDialogBase::reportStoreFailure()
{
    QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Warning, QString(),
                                               tr("The favorite could not be saved."), QColorMessageBox::DoneOnly, this,
                                               m_pSkin));
}

bool QFavoriteDialogBase::clearStartupMarks(const TySpFavoriteInfo &except)
{
    // Called only once `except` is stored with its mark: a failed save before that must leave
    // the others' marks as they were.
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QList<TySpFavoriteInfo> changed;
    QList<QString> before;
    bool stored = true;
    for (const TySpFavoriteInfo &favorite : hub->GetAllFavorite(false)) {
        if (!favorite || favorite == except || !favorite->is_default)
            continue;
        before.append(favorite->favorite_xml);
        changed << favorite;
        favorite->is_default = false;
        favorite->favorite_xml = codec()->ConvertFavoriteText(*favorite);
        if (!hub->UpdateFavorite(favorite->favorite_key)) {
            stored = false;
            break;
        }
    }
    if (stored)
        return true;
    for (int i = 0; i < changed.size(); ++i) {
        changed.at(i)->is_default = true;
        changed.at(i)->favorite_xml = before.at(i);
        hub->UpdateFavorite(changed.at(i)->favorite_key);
    }
    return false;
}

// ---- Whole screen ---------------------------------------------------------------------------

void QAddFavoriteDialog::SetScreenCapture(ScreenCapture capture)
{
    screenCapture() = std::move(capture);
}

QAddFavoriteDialog::QAddFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel)
    : QFavoriteDialogBase(parent, sidePanel, tr("Add Favorite"))
{
    init();
}

void QAddFavoriteDialog::makeExtraRows()
{
    m_pStartupCheck = CreateOrviaCheckBox(1, tr("Run as startup default"), 15, m_pContentWidget);
    m_pStartupCheck->setFixedHeight(28);
    m_pContentLayout->addWidget(m_pStartupCheck, 2, 1);
}

void QAddFavoriteDialog::setModifyFavorite(TySpFavoriteInfo favorite, bool rename)
{
    QFavoriteDialogBase::setModifyFavorite(favorite, rename);
    if (!m_spFavorite)
        return;
    m_pStartupCheck->SetSelect(m_spFavorite->is_default);
    m_pStartupCheck->setVisible(!rename);
}

QFavoriteDialogBase::Outcome QAddFavoriteDialog::processCreate()
{
    const QSharedPointer<_PX_USER_INFO> user = loginUser();
    if (!user)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text().trimmed();
    const bool startup = m_pStartupCheck->IsSelected();
    if (!createNameFree(name))
        return Outcome::Refused;

    TySpFavoriteInfo favorite(new tagFavoriteStruct);
    if (screenCapture())
        favorite->panels = screenCapture()();
    favorite->login_id = user->id;
    favorite->favorite_name = name;
    favorite->is_default = startup;
    favorite->type = kTypeAll;
    favorite->favorite_xml = codec()->ConvertFavoriteStruct(*favorite);
    if (!QGlobalConfig::GetInstance()->CreateFavorite(favorite, true)) {
        qCWarning(lcFavoriteDialogs) << "a whole-screen favourite could not be stored";
        reportStoreFailure();
        return Outcome::Failed;
    }
    emit signalCreateFavorite(favorite->favorite_key);
    // The favourite exists and is the hub's startup default; only the others' stored marks may stay.
    if (startup && !clearStartupMarks(favorite))
        qCWarning(lcFavoriteDialogs) << "the other favourites keep their startup marks";
    return Outcome::Done;
}

QFavoriteDialogBase::Outcome QAddFavoriteDialog::processModify()
{
    const QSharedPointer<_PX_USER_INFO> user = loginUser();
    if (!user || !m_spFavorite)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text();
    if (!modifyNameFree(name, m_spFavorite))
        return Outcome::Refused;
    const tagFavoriteStruct before = *m_spFavorite;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    if (m_bRename) {
        m_spFavorite->favorite_name = name;
    } else {
        const bool startup = m_pStartupCheck->IsSelected();
        tagFavoriteStruct fresh;
        if (screenCapture())
            fresh.panels = screenCapture()();
        fresh.login_id = user->id;
        fresh.favorite_name = name;
        fresh.is_default = startup;
        fresh.type = kTypeAll;
        fresh.favorite_xml = codec()->ConvertFavoriteStruct(fresh);
        m_spFavorite->login_id = fresh.login_id;
        m_spFavorite->login_password.clear();
        m_spFavorite->favorite_name = fresh.favorite_name;
        m_spFavorite->is_default = fresh.is_default;
        m_spFavorite->favorite_xml = fresh.favorite_xml;
        m_spFavorite->panels = fresh.panels;
    }
    if (!hub->UpdateFavorite(m_spFavorite->favorite_key)) {
        qCWarning(lcFavoriteDialogs) << "favourite" << m_spFavorite->favorite_index << "could not be stored";
        *m_spFavorite = before;
        reportStoreFailure();
        return Outcome::Failed;
    }
    if (!m_bRename && m_spFavorite->is_default && !clearStartupMarks(m_spFavorite))
        qCWarning(lcFavoriteDialogs) << "the other favourites keep their startup marks";
    return Outcome::Done;
}

// ---- Layout ---------------------------------------------------------------------------------

QAddLayoutFavoriteDialog::QAddLayoutFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel)
    : QFavoriteDialogBase(parent, sidePanel, tr("Add Layout"))
{
    init();
}

QFavoriteDialogBase::Outcome QAddLayoutFavoriteDialog::processCreate()
{
    const QSharedPointer<_PX_USER_INFO> user = loginUser();
    if (!user)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text().trimmed();
    if (!createNameFree(name))
        return Outcome::Refused;
    REZEZIVED2::DispPanel *panel = captureSource();
    TySpFavoriteInfo favorite(new tagFavoriteStruct);
    if (!CaptureFavoriteLayout(panel, name, kLayoutDwellTime, favorite->layout)) {
        qCWarning(lcFavoriteDialogs) << "a layout favourite needs a display panel";
        reportStoreFailure();
        return Outcome::Failed;
    }
    favorite->login_id = user->id;
    favorite->favorite_name = name;
    favorite->type = kTypeLayout;
    favorite->favorite_xml = codec()->ConvertLayoutFavoriteStruct(*favorite, panel);
    if (!QGlobalConfig::GetInstance()->CreateFavorite(favorite, true)) {
        qCWarning(lcFavoriteDialogs) << "a layout favourite could not be stored";
        reportStoreFailure();
        return Outcome::Failed;
    }
    emit signalCreateFavorite(favorite->favorite_key);
    return Outcome::Done;
}

QFavoriteDialogBase::Outcome QAddLayoutFavoriteDialog::processModify()
{
    const QSharedPointer<_PX_USER_INFO> user = loginUser();
    if (!user || !m_spFavorite)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text();
    if (!modifyNameFree(name, m_spFavorite))
        return Outcome::Refused;
    const tagFavoriteStruct before = *m_spFavorite;
    if (m_bRename) {
        m_spFavorite->favorite_name = name;
    } else {
        REZEZIVED2::DispPanel *panel = captureSource();
        tagFavoriteStruct fresh;
        if (!CaptureFavoriteLayout(panel, name, kLayoutDwellTime, fresh.layout)) {
            reportStoreFailure();
            return Outcome::Failed;
        }
        // The saver stays who saved it first.
        fresh.login_id = m_spFavorite->login_id;
        fresh.favorite_name = name;
        fresh.type = kTypeLayout;
        fresh.favorite_xml = codec()->ConvertLayoutFavoriteStruct(fresh, panel);
        m_spFavorite->login_password.clear();
        m_spFavorite->favorite_name = fresh.favorite_name;
        m_spFavorite->is_default = false;
        m_spFavorite->favorite_xml = fresh.favorite_xml;
        m_spFavorite->panels.clear();
        m_spFavorite->layout = fresh.layout;
        m_spFavorite->steps.clear();
    }
    if (!QGlobalConfig::GetInstance()->UpdateFavorite(m_spFavorite->favorite_key)) {
        qCWarning(lcFavoriteDialogs) << "favourite" << m_spFavorite->favorite_index << "could not be stored";
        *m_spFavorite = before;
        reportStoreFailure();
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// ---- Layout sequence ------------------------------------------------------------------------

QAddLayoutSequenceFavoriteDialog::QAddLayoutSequenceFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel)
    : QFavoriteDialogBase(parent, sidePanel, tr("Add Layout Sequence"))
{
    init();
}

QFavoriteDialogBase::Outcome QAddLayoutSequenceFavoriteDialog::processCreate()
{
    const QSharedPointer<_PX_USER_INFO> user = loginUser();
    if (!user)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text().trimmed();
    if (!createNameFree(name))
        return Outcome::Refused;
    TySpFavoriteInfo favorite(new tagFavoriteStruct);
    favorite->login_id = user->id;
    favorite->favorite_name = name;
    favorite->type = kTypeSequence;
    favorite->favorite_xml = codec()->ConvertLayoutSequenceStruct(*favorite);
    if (!QGlobalConfig::GetInstance()->CreateFavorite(favorite, true)) {
        qCWarning(lcFavoriteDialogs) << "a layout sequence could not be stored";
        reportStoreFailure();
        return Outcome::Failed;
    }
    emit signalCreateFavorite(favorite->favorite_key);
    return Outcome::Done;
}

QFavoriteDialogBase::Outcome QAddLayoutSequenceFavoriteDialog::processModify()
{
    if (!loginUser() || !m_spFavorite)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text();
    if (!modifyNameFree(name, m_spFavorite))
        return Outcome::Refused;
    const QString before = m_spFavorite->favorite_name;
    m_spFavorite->favorite_name = name;
    if (!QGlobalConfig::GetInstance()->UpdateFavorite(m_spFavorite->favorite_key)) {
        m_spFavorite->favorite_name = before;
        reportStoreFailure();
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// ---- Sequence step --------------------------------------------------------------------------

QAddLayoutSequenceChildeFavoriteDialog::QAddLayoutSequenceChildeFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel,
                                                                               tagFavoriteStruct *sequence)
    : QFavoriteDialogBase(parent, sidePanel, tr("Add Layout"))
    , m_pSequence(sequence)
{
    init();
}

void QAddLayoutSequenceChildeFavoriteDialog::makeExtraRows()
{
    QOrviaLabel *label = makeLabel(tr("Dwell(sec)"), 8, 37, m_pContentWidget);
    label->setFixedHeight(28);
    label->setMinimumWidth(68);
    m_pDwellEdit = CreateOrviaLineEdit(4, QStringLiteral("5"), m_pContentWidget);
    m_pDwellEdit->setFixedHeight(28);
    m_pDwellEdit->setMinimumWidth(208);
    m_pDwellValidator = new QIntValidator(0, kMaxDwellTime, this);
    m_pDwellEdit->setValidator(m_pDwellValidator);
    m_pContentLayout->addWidget(label, 2, 0);
    m_pContentLayout->addWidget(m_pDwellEdit, 2, 1);
}

void QAddLayoutSequenceChildeFavoriteDialog::setModifyFavorite(TySpFavoriteInfo step, bool rename)
{
    QFavoriteDialogBase::setModifyFavorite(step, rename);
    if (!m_spFavorite)
        return;
    m_pDwellEdit->setText(QString::number(m_spFavorite->layout.dwell_time));
    m_pDwellEdit->setEnabled(!rename);
}

int QAddLayoutSequenceChildeFavoriteDialog::dwellTime() const
{
    const int value = m_pDwellEdit->text().trimmed().toInt();
    return value == 0 ? kLayoutDwellTime : qBound(0, value, kMaxDwellTime);
}

QFavoriteDialogBase::Outcome
QAddLayoutSequenceChildeFavoriteDialog::storeSequence(const tagFavoriteStruct &before,
                                                      const QMap<qint32, tagFavoriteStruct> &stepsBefore)
{
    m_pSequence->favorite_xml = codec()->ConvertLayoutSequenceStruct(*m_pSequence);
    if (QGlobalConfig::GetInstance()->UpdateFavorite(m_pSequence->favorite_key))
        return Outcome::Done;
    qCWarning(lcFavoriteDialogs) << "layout sequence" << m_pSequence->favorite_index << "could not be stored";
    *m_pSequence = before;
    for (auto it = stepsBefore.cbegin(); it != stepsBefore.cend(); ++it) {
        if (const TySpFavoriteInfo step = m_pSequence->steps.value(it.key()))
            *step = it.value();
    }
    reportStoreFailure();
    return Outcome::Failed;
}

namespace {

QMap<qint32, tagFavoriteStruct> copySteps(const tagFavoriteStruct &sequence)
{
    QMap<qint32, tagFavoriteStruct> copies;
    for (auto it = sequence.steps.cbegin(); it != sequence.steps.cend(); ++it) {
        if (it.value())
            copies.insert(it.key(), *it.value());
    }
    return copies;
}

} // namespace

QFavoriteDialogBase::Outcome QAddLayoutSequenceChildeFavoriteDialog::processCreate()
{
    const QSharedPointer<_PX_USER_INFO> user = loginUser();
    if (!user || !m_pSequence)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text().trimmed();
    if (!createNameFree(name))
        return Outcome::Refused;
    TySpFavoriteInfo step(new tagFavoriteStruct);
    if (!CaptureFavoriteLayout(captureSource(), name, dwellTime(), step->layout)) {
        qCWarning(lcFavoriteDialogs) << "a sequence step needs a display panel";
        reportStoreFailure();
        return Outcome::Failed;
    }
    step->login_id = user->id;
    step->favorite_name = name;
    step->type = kTypeStep;
    step->favorite_key = QGlobalConfig::CreateGUID();

    const tagFavoriteStruct before = *m_pSequence;
    // A stored text may have left gaps; the new step must append, not replace one.
    QFavoriteManager::CompactSequenceSteps(*m_pSequence);
    const int index = m_pSequence->steps.size();
    m_pSequence->steps.insert(index, step);
    if (storeSequence(before, {}) != Outcome::Done)
        return Outcome::Failed;
    emit signalCreateFavorite(m_pSequence->favorite_key, index);
    return Outcome::Done;
}

QFavoriteDialogBase::Outcome QAddLayoutSequenceChildeFavoriteDialog::processModify()
{
    if (!loginUser() || !m_pSequence || !m_spFavorite)
        return Outcome::Refused;
    const QString name = m_pNameEdit->text();
    if (!modifyNameFree(name, m_spFavorite))
        return Outcome::Refused;
    const tagFavoriteStruct before = *m_pSequence;
    const QMap<qint32, tagFavoriteStruct> stepsBefore = copySteps(*m_pSequence);
    if (m_bRename) {
        m_spFavorite->favorite_name = name;
        m_spFavorite->layout.name = name;
    } else {
        tagFavoriteStruct::ViewLayout layout;
        if (!CaptureFavoriteLayout(captureSource(), name, dwellTime(), layout)) {
            reportStoreFailure();
            return Outcome::Failed;
        }
        m_spFavorite->layout = layout;
        m_spFavorite->favorite_name = name;
    }
    return storeSequence(before, stepsBefore);
}

QFavoriteDialogBase::Outcome QAddLayoutSequenceChildeFavoriteDialog::processDelete()
{
    if (!m_pSequence || !m_spFavorite)
        return Outcome::Refused;
    const tagFavoriteStruct before = *m_pSequence;
    QList<TySpFavoriteInfo> kept;
    for (const TySpFavoriteInfo &step : qAsConst(m_pSequence->steps)) {
        if (step && step->favorite_key != m_spFavorite->favorite_key)
            kept << step;
    }
    m_pSequence->steps.clear();
    for (int i = 0; i < kept.size(); ++i)
        m_pSequence->steps.insert(i, kept.at(i));
    return storeSequence(before, {});
}

// ---- The tree's driver ---------------------------------------------------------------------

namespace {

QPxSidePanel *sidePanelOf(QWidget *widget)
{
    return qobject_cast<QPxSidePanel *>(widget);
}

// Runs the dialog as the tree does; true when it was accepted. The dialog is deleted after.
bool runModal(QFavoriteDialogBase *dialog, const QString &title = QString())
{
    if (!title.isEmpty())
        dialog->setTitleText(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->setFocus(Qt::OtherFocusReason);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    return accepted;
}

QFavoriteDialogBase *dialogFor(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence, QPxSidePanel *side)
{
    if (sequence)
        return new QAddLayoutSequenceChildeFavoriteDialog(nullptr, side, sequence.data());
    if (favorite->type == kTypeLayout)
        return new QAddLayoutFavoriteDialog(nullptr, side);
    if (favorite->type == kTypeSequence)
        return new QAddLayoutSequenceFavoriteDialog(nullptr, side);
    return new QAddFavoriteDialog(nullptr, side);
}

} // namespace

QString CFavoriteDialogEditor::addFavorite(AddKind kind, QWidget *sidePanel)
{
    QString key;
    const auto keep = [&key](const QString &made) { key = made; };
    QPxSidePanel *side = sidePanelOf(sidePanel);
    QFavoriteDialogBase *dialog = nullptr;
    if (kind == AddOverAll) {
        auto *made = new QAddFavoriteDialog(nullptr, side);
        QObject::connect(made, &QAddFavoriteDialog::signalCreateFavorite, keep);
        dialog = made;
    } else if (kind == AddLayout) {
        auto *made = new QAddLayoutFavoriteDialog(nullptr, side);
        QObject::connect(made, &QAddLayoutFavoriteDialog::signalCreateFavorite, keep);
        dialog = made;
    } else {
        auto *made = new QAddLayoutSequenceFavoriteDialog(nullptr, side);
        QObject::connect(made, &QAddLayoutSequenceFavoriteDialog::signalCreateFavorite, keep);
        dialog = made;
    }
    runModal(dialog);
    return key;
}

int CFavoriteDialogEditor::addSequenceStep(const TySpFavoriteInfo &sequence, QWidget *sidePanel)
{
    if (!sequence)
        return -1;
    int index = -1;
    auto *dialog = new QAddLayoutSequenceChildeFavoriteDialog(nullptr, sidePanelOf(sidePanel), sequence.data());
    QObject::connect(dialog, &QAddLayoutSequenceChildeFavoriteDialog::signalCreateFavorite,
                     [&index](const QString &, int made) { index = made; });
    runModal(dialog);
    return index;
}

bool CFavoriteDialogEditor::renameFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence,
                                           QWidget *sidePanel)
{
    if (!favorite)
        return false;
    QFavoriteDialogBase *dialog = dialogFor(favorite, sequence, sidePanelOf(sidePanel));
    dialog->setModifyFavorite(favorite, true);
    return runModal(dialog, QObject::tr("Rename Favorite"));
}

bool CFavoriteDialogEditor::saveFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence,
                                         QWidget *sidePanel)
{
    if (!favorite || favorite->type == kTypeSequence)
        return false;
    QFavoriteDialogBase *dialog = dialogFor(favorite, sequence, sidePanelOf(sidePanel));
    dialog->setModifyFavorite(favorite, false);
    if (sequence)
        return runModal(dialog, QObject::tr("Modify Favorite"));
    // A whole-screen or layout favourite is captured again at once, without showing the dialog.
    dialog->setTitleText(QObject::tr("Modify Favorite"));
    const bool stored = dialog->processModify() == QFavoriteDialogBase::Outcome::Done;
    delete dialog;
    return stored;
}

bool CFavoriteDialogEditor::deleteStep(const TySpFavoriteInfo &step, const TySpFavoriteInfo &sequence,
                                       QWidget *sidePanel)
{
    if (!step || !sequence)
        return false;
    QAddLayoutSequenceChildeFavoriteDialog dialog(nullptr, sidePanelOf(sidePanel), sequence.data());
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setTitleText(QObject::tr("Modify Favorite"));
    dialog.setModifyFavorite(step, false);
    return dialog.processDelete() == QFavoriteDialogBase::Outcome::Done;
}

bool CFavoriteDialogEditor::hasLivePanel(QWidget *sidePanel)
{
    QPxSidePanel *side = sidePanelOf(sidePanel);
    REZEZIVED2::MainPanel *owner = side ? side->owner() : nullptr;
    REZEZIVED2::TabWidget *tabs = owner ? owner->GetTabWidget() : nullptr;
    REZEZIVED2::DispPanel *current = tabs ? tabs->currentDisplay() : nullptr;
    const int kind = current ? int(current->GetPrimaryClassification()) : -1;
    return kind >= 0 && kind <= 3;
}

} // namespace UI
