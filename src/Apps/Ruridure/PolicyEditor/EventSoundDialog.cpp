/*
 * Lets the operator choose a sound, either the built-in one or a file of their own, and play it
 * before accepting. The current choice is kept in one path, which the list, the folder button and
 * SetSoundFilePath overwrite; the text field merely displays it. The play button turns that path
 * into a URL, refuses what is not local, and hands the rest to a media player created on first
 * use. The path changes as soon as a choice is made, so a caller should look at the dialog's
 * result before using it.
 */
#include "PolicyEditor/EventSoundDialog.h"
#include "PolicyEditor/OptionListColours.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcSoundChooser, "ruridure.eventeditor.sound", QtWarningMsg)
}

namespace UI {

namespace {
constexpr int kUserMode = 1; // list entry of the operator's own file
} // namespace

QEventSoundDialog::QEventSoundDialog(QWidget *parent)
    : QBaseDialog(parent)
{
    // The content gets a layout of its own.
    delete m_pContentLayout;
    // A widget can hold just one layout, so the old one has to go before makeContentWidget
    // installs its own; the pointer is cleared so that it does not dangle.
    m_pContentLayout = nullptr;
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pFolderButton, &QOrviaButton::clicked, this, &QEventSoundDialog::slotClickedBtnFolder);
    connect(m_pPlayButton, &QOrviaButton::clicked, this, &QEventSoundDialog::slotClickedBtnSound);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QEventSoundDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QEventSoundDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QEventSoundDialog::slotClickedBtnCancel);
    // The caller reads the result after exec() returned and deletes the dialog itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Comes last because filling the list triggers slotComboBoxIndexChanged, which writes to the
    // file field; the field and the connection must exist by then.
    initComboData();
}

void QEventSoundDialog::makeTitleWidget()
{
    makeTitleStrip(tr("Sound"));
}

void QEventSoundDialog::makeContentWidget()
{
    GUI_SKIN::CSkinEntry *skin = VxSetupContainer::instance()->m_pSkinEntry;
    auto *layout = new QVBoxLayout(m_pContentWidget);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(0);
    m_pSoundList = new QColorComboBox(m_pContentWidget, VxSetupContainer::instance()->m_pContainer);
    m_pSoundList->setDrawLine(false);
    ColourOptionList(m_pSoundList, skin ? skin->get_text_button_info(4) : nullptr);
    if (QFont *font = skin ? skin->get_font(19) : nullptr)
        m_pSoundList->setFont(*font);
    m_pSoundList->SetSize(QSize(276, 28));
    // QOverload picks the int version of the signal, which exists with more than one signature.
    connect(m_pSoundList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QEventSoundDialog::slotComboBoxIndexChanged);
    layout->addWidget(m_pSoundList);
    layout->addSpacing(6);

    auto *row = new QWidget(m_pContentWidget);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    m_pFileField = CreateOrviaLineEdit(4, QString(), row);
    m_pFileField->setFixedSize(208, 28);
    m_pFolderButton = CreateOrviaButton(8, QSize(28, 28), QString(), 94, eImgType_ButtonImage, row);
    m_pPlayButton = CreateOrviaButton(8, QSize(28, 28), QString(), 95, eImgType_ButtonImage, row);
    m_pFolderButton->SetTooltip(tr("Select Sound file"), 3000);
    m_pPlayButton->SetTooltip(tr("Play"), 3000);
    rowLayout->addWidget(m_pFileField);
    rowLayout->addWidget(m_pFolderButton);
    rowLayout->addWidget(m_pPlayButton);
    layout->addWidget(row);
}

void QEventSoundDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void QEventSoundDialog::initComboData()
{
    GUI_SKIN::CSkinEntry *skin = VxSetupContainer::instance()->m_pSkinEntry;
    // Without a skin the built-in entry carries an empty path, and playing it does nothing.
    const QString builtIn = skin ? skin->get_wav_path(0) : QString();
    // Filling the empty list selects the built-in sound and reports it.
    m_pSoundList->addItem(QStringLiteral("ZOVIVEVO %1").arg(1), builtIn);
    // Must stay the second entry, as kUserMode relies on index 1. Its null data makes the index
    // slot clear the path.
    m_pSoundList->addItem(tr("USER MODE"), QVariant());
    m_pSoundList->setCurrentIndex(0);
}

// Keeps the full path but shows just the file name. The list selection is not moved, so a user
// file can be set while the built-in entry is shown.
void QEventSoundDialog::SetSoundFilePath(QString path)
{
    m_strSoundPath = path;
    m_pFileField->setText(QFileInfo(path).fileName());
}

void QEventSoundDialog::slotComboBoxIndexChanged(int index)
{
    const QVariant data = m_pSoundList->itemData(index);
    // Switching to the user entry empties the path and the field until a file is picked; switching
    // back restores the built-in path.
    SetSoundFilePath(data.isNull() ? QString() : data.toString());
}

void QEventSoundDialog::slotClickedBtnFolder()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Select Sound file"), QString(),
                                                      tr("wav files (*.wav);;All files (*)"));
    // Cancelling the file dialog returns an empty string, and the earlier choice stays.
    if (path.isEmpty())
        return;
    m_strSoundPath = path;
    m_pFileField->setText(path);
}

// Returns an invalid URL for anything that may not be played. "/snd/a.wav" becomes a local file
// URL and "qrc:/a.wav" is kept, while an http address or a bare "a.wav" is refused outside user
// mode. In user mode the text is taken as a file name whatever it looks like.
QUrl QEventSoundDialog::PreviewSource(const QString &path, bool userMode)
{
    if (path.isEmpty())
        return QUrl();
    // A file picked with the folder button, or stored by a policy, is an absolute path whichever
    // entry the list shows; read as a URL it would name nothing.
    if (userMode || QDir::isAbsolutePath(path))
        return QUrl::fromLocalFile(path);
    const QUrl url(path, QUrl::TolerantMode);
    if (url.scheme() == QLatin1String("qrc") || url.isLocalFile())
        return url;
    return QUrl();
}

void QEventSoundDialog::slotClickedBtnSound()
{
    if (!m_pPlayer)
        m_pPlayer = new QMediaPlayer(this);
    // Stopping comes first, so a press with an empty or refused path still silences the sound that
    // was playing.
    m_pPlayer->stop();
    if (m_strSoundPath.isEmpty())
        return;
    const QUrl source = PreviewSource(m_strSoundPath, m_pSoundList->currentIndex() == kUserMode);
    if (!source.isValid()) {
        // The stored path may come from a restored database: nothing but local sounds is opened.
        qCWarning(lcSoundChooser) << "sound not previewed: neither a resource nor a local file";
        return;
    }
    if (source.scheme() == QLatin1String("qrc")) {
        // The media back end does not open resources itself: it reads them from a stream.
        auto *file = new QFile(QLatin1Char(':') + source.path(), m_pPlayer);
        // For "qrc:/snd/a.wav" the URL path is "/snd/a.wav", so the file opened is ":/snd/a.wav".
        if (!file->open(QIODevice::ReadOnly)) {
            qCWarning(lcSoundChooser) << "built-in sound not readable:" << source.toString();
            delete file;
            return;
        }
        // The player reads from the open file while it plays, so the file must outlive this call;
        // being a child of the player, it does.
        m_pPlayer->setMedia(QMediaContent(), file);
    } else {
        m_pPlayer->setMedia(source);
    }
    // The volume scale runs from 0 to 100, so this is half.
    m_pPlayer->setVolume(50);
    m_pPlayer->play();
}

void QEventSoundDialog::slotClickedBtnClose()
{
    close();
}

void QEventSoundDialog::slotClickedBtnOk()
{
    // 1 is QDialog::Accepted, the value exec() returns to the caller.
    done(1);
}

void QEventSoundDialog::slotClickedBtnCancel()
{
    // Closing without done(1) leaves the dialog rejected, though a path picked meanwhile stays
    // stored.
    close();
}

} // namespace UI
