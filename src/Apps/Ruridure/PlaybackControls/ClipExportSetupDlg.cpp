/*
 * Lets the operator choose the span, stream, channels and target path of an export, and shows the
 * estimated size. initState fills the dialog for each opening; after that the pickers and the
 * manager's changeExportRange keep the span in step in both directions. A change of span, stream
 * or ticked rows goes through estimateAfterChange, a short timer and refreshFileSize to a pool
 * thread, and the answer comes back in slotExportSize. At most one ask runs at a time, and the
 * counter m_nEstimate tells whether its answer still fits the current choices. The dialog exports
 * nothing itself: Export accepts it, and the getters give the choices.
 */
#include "ClipExportSetupDlg.h"

#include "BookMarkRegisterWidget.h"
#include "ColorWidget.h"
#include "FrameLessTitle.h"
#include "PlayBackCtrlManager.h"
#include "QPXTDateTimePickWidget.h"
#include "SkinValues.h"

#include "Config/GlobalConfig.h"
#include "Export/Mp4Export.h"
#include "Lists/CommonTblListModel.h"
#include "Session/XDIManage.h"
#include "Widgets/WidgetFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QSizePolicy>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrentRun>

Q_LOGGING_CATEGORY(lcExportSetup, "ruridure.playback.export", QtWarningMsg)

namespace {

// The size answer that slotExportSize shows as "Unknown" rather than as a number.
constexpr quint64 kAllBits = ~quint64(0);
// The pause in the operator's changes after which the size is asked.
constexpr int kEstimatePauseMs = 300;

QDateTime Seconds(quint64 t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
}

// Takes the date and time as displayed and labels them UTC without converting: 09:00 in any zone
// becomes 32400 seconds into that day. This makes it the inverse of Seconds for what a picker
// shows.
quint64 SecondsOf(const QDateTime &t)
{
    return quint64(QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch());
}

QHBoxLayout *Row()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft);
    return row;
}

QOrviaButton *TextButton(const QString &text, QWidget *parent)
{
    QOrviaButton *button = CreateOrviaButton(1, QSize(134, 34), QString(), 68, eImgType_ButtonImage, parent);
    // In a QDialog, Enter pressed in a field would otherwise click an auto-default button, so
    // finishing a file name could start or cancel the export.
    button->setAutoDefault(false);
    button->SetTooltip(text, 3000);
    button->setText(text);
    return button;
}

} // namespace

// Takes the first folder that exists, in the order preferred, desktop, movies. The movies folder
// is the last resort and is created when it is missing.
QString ClipExportSetupDlg::DefaultFolder(const QString &preferred)
{
    if (!preferred.isEmpty() && QFileInfo(preferred).isDir())
        return preferred;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QDir().mkpath(movies);
    return movies;
}

// Reduces typed text to a bare file name: the folder goes first, then one known extension, then
// the refused characters, then outer spaces. "D:/x/Gate?1.MP4" becomes "Gate1". The result can be
// empty, as for "D:/x/", and a "_[CH]" suffix is left for the caller to remove.
QString ClipExportSetupDlg::CleanTypedName(const QString &typed)
{
    QString name = QFileInfo(typed).fileName();
    // The length test keeps a name that consists of the extension alone from becoming empty.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && name.size() > 4)
        name.chop(4);
    else if (name.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive) && name.size() > 4)
        name.chop(4);
    static const QRegularExpression refused(QStringLiteral("[\\\\/:?*<>|]"));
    name.remove(refused);
    return name.trimmed();
}

ClipExportSetupDlg::ClipExportSetupDlg(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_pManager(manager)
    , m_pSkin(skin)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, PlaybackSkin::Define(skin, 9, QColor(17, 33, 48)));
    palette.setColor(QPalette::All, QPalette::WindowText, PlaybackSkin::Define(skin, 8, QColor(170, 190, 206)));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(427, 724);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_pTitle = new FrameLessTitle(skin, this);
    m_pTitle->setTitleText(tr("Backup Export"));
    layout->addWidget(m_pTitle);
    layout->addSpacing(30);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(40, 0, 40, 0);
    column->setSpacing(0);
    const QColor unused(12, 23, 34);
    m_pStart = new QPXTDateTimePickWidget(skin, false, this, unused);
    m_pStart->setObjectName(QStringLiteral("start"));
    m_pEnd = new QPXTDateTimePickWidget(skin, false, this, unused);
    m_pEnd->setObjectName(QStringLiteral("end"));
    for (auto entry : {std::make_pair(tr("Start Time"), m_pStart), std::make_pair(tr("End Time"), m_pEnd)}) {
        QHBoxLayout *row = Row();
        row->addWidget(makeLabel(entry.first, QSize(90, 34), Qt::AlignLeft | Qt::AlignVCenter));
        row->addSpacing(22);
        row->addWidget(entry.second);
        row->addStretch(1);
        column->addLayout(row);
        column->addSpacing(entry.second == m_pStart ? 12 : 26);
    }

    QHBoxLayout *stream = Row();
    stream->addWidget(makeLabel(tr("Stream"), QSize(100, 20), Qt::AlignLeft | Qt::AlignVCenter));
    stream->addSpacing(10);
    m_pMainStream = CreateOrviaRadioBox(1, tr("High Stream"), this);
    m_pSecondStream = CreateOrviaRadioBox(1, tr("Low Stream"), this);
    stream->addWidget(m_pMainStream);
    stream->addSpacing(10);
    stream->addWidget(m_pSecondStream);
    column->addLayout(stream);
    column->addSpacing(20);

    QHBoxLayout *size = Row();
    m_pSizeLabel = makeLabel(QString(), QSize(315, 24), Qt::AlignRight | Qt::AlignVCenter);
    m_pSizeLabel->setObjectName(QStringLiteral("size"));
    m_pRefresh = CreateOrviaButton(6, QSize(28, 28), QString(), 82, eImgType_ButtonImage, this);
    size->addWidget(m_pSizeLabel);
    size->addSpacing(8);
    size->addWidget(m_pRefresh);
    column->addLayout(size);
    column->addSpacing(8);

    m_pTable = new QExportTblView(this, skin, true, 0);
    m_pTable->setFixedSize(347, 195);
    column->addWidget(m_pTable);
    column->addSpacing(20);

    QHBoxLayout *format = Row();
    format->addWidget(makeLabel(tr("Format"), QSize(94, 20), Qt::AlignRight | Qt::AlignVCenter));
    format->addSpacing(16);
    m_pViewer = CreateOrviaRadioBox(1, tr("Viewer"), this);
    m_pVideoFile = CreateOrviaRadioBox(1, tr("Video File"), this);
    format->addWidget(m_pViewer);
    format->addSpacing(10);
    format->addWidget(m_pVideoFile);
    column->addLayout(format);
    column->addSpacing(20);

    // No export writes a hash yet: the box is never shown, and keeps its place so that the rows
    // below stay where they were.
    m_pHash = CreateOrviaCheckBox(1, tr("Enable Hash"), 15, this);
    QSizePolicy keepPlace = m_pHash->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_pHash->setSizePolicy(keepPlace);
    m_pHash->hide();
    column->addWidget(m_pHash);
    column->addSpacing(20);

    const QFontMetrics metrics(PlaybackSkin::Font(skin, 19));
    const int widest = qMax(metrics.horizontalAdvance(tr("Password")), metrics.horizontalAdvance(tr("File Name")));
    // Label texts wider than 56 pixels take the excess from the fields. If the widest is 80, x is
    // 24: the file label grows to 80, its field shrinks from 194 to 170, and the row keeps its
    // width.
    const int x = qMax(0, widest - 56);
    QHBoxLayout *password = Row();
    m_pPasswordUse = CreateOrviaCheckBox(1, tr("Password"), 15, this);
    m_pPassword = CreateOrviaLineEdit(4, QString(), this);
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_pPassword->setFixedSize(194 - x, 34);
    password->addWidget(m_pPasswordUse);
    password->addSpacing(16);
    password->addWidget(m_pPassword);
    column->addLayout(password);
    column->addSpacing(12);

    QHBoxLayout *file = Row();
    file->addSpacing(36);
    file->addWidget(makeLabel(tr("File Name"), QSize(56 + x, 34), Qt::AlignRight | Qt::AlignVCenter));
    file->addSpacing(16);
    m_pFileName = CreateOrviaLineEdit(4, QString(), this);
    m_pFileName->setObjectName(QStringLiteral("fileName"));
    m_pFileName->setFrame(false);
    QPalette namePalette = m_pFileName->palette();
    namePalette.setColor(QPalette::All, QPalette::Base, QColor(12, 23, 34));
    namePalette.setColor(QPalette::All, QPalette::Text, QColor(89, 106, 119));
    m_pFileName->setPalette(namePalette);
    m_pFileName->setFixedSize(194 - x, 34);
    m_pFolder = CreateOrviaButton(6, QSize(38, 34), QString(), 94, eImgType_ButtonImage, this);
    file->addWidget(m_pFileName);
    file->addSpacing(8);
    file->addWidget(m_pFolder);
    column->addLayout(file);
    column->addSpacing(40);
    layout->addLayout(column);

    auto *separator = new ColorWidget(this, PlaybackSkin::Define(skin, 4), QColor(170, 190, 206));
    separator->setFixedHeight(1);
    layout->addWidget(separator);
    layout->addSpacing(8);
    QHBoxLayout *buttons = Row();
    buttons->setAlignment(Qt::AlignHCenter);
    m_pExport = TextButton(tr("Export"), this);
    m_pCancel = TextButton(tr("Cancel"), this);
    buttons->addWidget(m_pExport);
    buttons->addSpacing(8);
    buttons->addWidget(m_pCancel);
    layout->addLayout(buttons);
    layout->addSpacing(8);

    connect(m_pTitle, &FrameLessTitle::mouseMove, this, &ClipExportSetupDlg::moveWindow);
    connect(m_pTitle, &FrameLessTitle::pushClose, this, &QDialog::reject);
    connect(m_pStart, &QPXTDateTimePickWidget::changeDateTime, this, &ClipExportSetupDlg::changeStartDateTime);
    connect(m_pEnd, &QPXTDateTimePickWidget::changeDateTime, this, &ClipExportSetupDlg::changeEndDateTime);
    // The two radio boxes are not in a group; their handlers clear the other box by hand.
    connect(m_pMainStream, &QOrviaRadioBox::sigSelectChange, this, &ClipExportSetupDlg::slotMainStreamCheck);
    connect(m_pSecondStream, &QOrviaRadioBox::sigSelectChange, this, &ClipExportSetupDlg::slotSecondStreamCheck);
    connect(m_pRefresh, &QAbstractButton::clicked, this, &ClipExportSetupDlg::refreshFileSize);
    connect(m_pViewer, &QOrviaRadioBox::sigSelectChange, this, &ClipExportSetupDlg::clipExportCheck);
    connect(m_pVideoFile, &QOrviaRadioBox::sigSelectChange, this, &ClipExportSetupDlg::movieExportCheck);
    connect(m_pHash, &QOrviaCheckBox::sigSelectChange, this, &ClipExportSetupDlg::slotWatermarkCheckChange);
    connect(m_pPasswordUse, &QOrviaCheckBox::sigSelectChange, this, &ClipExportSetupDlg::passwordUseCheck);
    connect(m_pFileName, &QLineEdit::editingFinished, this, &ClipExportSetupDlg::slotFileNameChangeed);
    // The path is longer than the field: its whole text is the tool tip.
    connect(m_pFileName, &QLineEdit::textChanged, m_pFileName, &QWidget::setToolTip);
    connect(m_pFolder, &QAbstractButton::clicked, this, &ClipExportSetupDlg::showExistingDirectory);
    connect(m_pExport, &QAbstractButton::clicked, this, &ClipExportSetupDlg::slotExportStart);
    connect(m_pCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // The dialog also works without a manager: the span is then not shared with anyone and no size
    // can be asked.
    if (manager)
        connect(manager, &ZUDPlayBackCtrlManager::changeExportRange, this, &ClipExportSetupDlg::changeExportRange);
    m_pEstimateTimer = new QTimer(this);
    // Single shot, and started again by each change, so a run of changes ends in one request.
    m_pEstimateTimer->setSingleShot(true);
    m_pEstimateTimer->setInterval(kEstimatePauseMs);
    connect(m_pEstimateTimer, &QTimer::timeout, this, &ClipExportSetupDlg::refreshFileSize);
    // A child: a dialog deleted while an ask runs hears nothing of it.
    m_pAsk = new QFutureWatcher<void>(this);
    connect(m_pAsk, &QFutureWatcher<void>::finished, this, &ClipExportSetupDlg::askFinished);
    if (QCommonTblListModel *rows = m_pTable->tableModel()) {
        connect(rows, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                    // In Qt an empty role list means that any role may have changed. Of the named
                    // roles only the check mark affects the size, so other updates of a row cause
                    // no new estimate.
                    if (roles.isEmpty() || roles.contains(QCommonTblListModel::CheckRole))
                        estimateAfterChange();
                });
    }
}

QLabel *ClipExportSetupDlg::makeLabel(const QString &text, QSize size, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    // The same font entry that the constructor measures to set the label widths.
    label->setFont(PlaybackSkin::Font(m_pSkin, 19));
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, PlaybackSkin::Define(m_pSkin, 8, QColor(170, 190, 206)));
    label->setPalette(palette);
    label->setFixedSize(size);
    label->setAlignment(alignment);
    return label;
}

// Resets the dialog for a new opening. The order matters: the span and both pickers come first,
// then the folder, because the automatic path is built from the start picker and the folder. The
// table is filled before the first estimate, which reads its ticks.
void ClipExportSetupDlg::initState(QSharedPointer<DEVICE_INFO> device, quint64 recStart, quint64 recEnd,
                                   quint64 exportStart, quint64 exportEnd, quint64 dstStart, quint64 dstEnd)
{
    m_device = device;
    m_ullRecStart = recStart;
    m_ullRecEnd = recEnd;
    m_ullDstStart = dstStart;
    m_ullDstEnd = dstEnd;
    // Daylight saving counts as known only when both ends are given; a zero at either end switches
    // it off in both pickers.
    const bool dst = dstStart != 0 && dstEnd != 0;
    for (QPXTDateTimePickWidget *picker : {m_pStart, m_pEnd}) {
        picker->setDstRange(Seconds(dstStart), Seconds(dstEnd));
        picker->SetEnableDst(dst);
    }
    // Both ends are stored before either picker moves, so that neither is clamped against the
    // other end of the previous opening.
    const bool newStart = exportStart != m_ullExportStart;
    const bool newEnd = exportEnd != m_ullExportEnd;
    m_ullExportStart = exportStart;
    m_ullExportEnd = exportEnd;
    // A picker is moved only when its end differs from the previous opening. The value is already
    // stored, so a change signal coming back for it finds nothing new outside daylight saving and
    // stops there.
    if (newStart)
        m_pStart->setDateTime(Seconds(exportStart));
    if (newEnd)
        m_pEnd->setDateTime(Seconds(exportEnd));

    m_ullSize = 0;
    m_pMainStream->SetSelect(true);
    m_pSecondStream->SetSelect(false);
    m_bMainStream = true;
    // From here on the path follows the start time again, until the operator types a name.
    m_bOperatorNamed = false;
    m_nFormat = 1;
    // Only the video file format can be chosen, and the password box stays unticked and disabled.
    m_pViewer->SetSelect(false);
    m_pViewer->setEnabled(false);
    m_pVideoFile->SetSelect(true);
    m_pPasswordUse->SetSelect(false);
    m_pPasswordUse->setEnabled(false);
    m_pPassword->setEnabled(false);

    m_strFolder = DefaultFolder(QGlobalConfig::GetInstance()->m_PreferenceData.video_path);
    updateFilePath();

    m_pTable->tableModel()->Clear();
    // Without a device the table stays empty and no size is asked.
    if (!device)
        return;
    m_pTable->InsertItem(-1, device, false);
    if (HasChildDevice(device->GetDeviceType())) {
        std::list<_PLAYBACKDEVICEINFO> tiles
            = m_pManager ? m_pManager->playbackDevices() : std::list<_PLAYBACKDEVICEINFO>();
        // Rows follow the order of the display channels. The list's sort is stable, so tiles with
        // equal channels keep the order the manager gave them.
        tiles.sort([](const _PLAYBACKDEVICEINFO &a, const _PLAYBACKDEVICEINFO &b) {
            return a.nDisplayChannel < b.nDisplayChannel;
        });
        QGlobalConfig *config = m_pManager ? m_pManager->config() : QGlobalConfig::GetInstance();
        for (const _PLAYBACKDEVICEINFO &tile : tiles) {
            // A tile without a device key has no camera to list, and one whose key the
            // configuration does not know is passed over below.
            if (tile.strDeviceKey.isEmpty())
                continue;
            if (TySpDeviceInfo camera = config->GetDevice(tile.strDeviceKey))
                m_pTable->InsertItem(-1, camera, false);
        }
    } else if (IsIPDevice(device->GetDeviceType())) {
        m_pTable->UpdateItem(device, true);
    } else {
        // Any other device type gets its single row but no estimate.
        return;
    }
    refreshFileSize();
}

QExportTblView::ChannelSet ClipExportSetupDlg::getCheckDevice() const
{
    return m_pTable->getCheckListToDevice();
}

bool ClipExportSetupDlg::isUseStartDst() const
{
    return m_pStart->isDst();
}

bool ClipExportSetupDlg::isUseEndDst() const
{
    return m_pEnd->isDst();
}

QString ClipExportSetupDlg::fileName() const
{
    return m_pFileName->text();
}

QString ClipExportSetupDlg::sizeText() const
{
    return m_pSizeLabel->text();
}

// Builds the automatic path from folder, device name and start time, and does nothing once the
// operator has named the file. With the tag "Gate", the folder "D:/x" and a start of 5 March 2024
// 07:08:09, a video file gets "D:/x/Gate_20240305070809_[CH].mp4".
void ClipExportSetupDlg::updateFilePath()
{
    if (m_bOperatorNamed)
        return;
    // A recorder may name itself: its name is cleaned like a typed one before it joins the path.
    const QString name = Mp4Export::SafeFileTag(m_device ? m_device->GetDeviceName(true) : QString());
    m_strBaseName = QStringLiteral("%1_%2").arg(name, m_pStart->dateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString path = m_pVideoFile->IsSelected() ? QStringLiteral("%1/%2_[CH].mp4").arg(m_strFolder, m_strBaseName)
                                                    : QStringLiteral("%1/%2.exe").arg(m_strFolder, m_strBaseName);
    // Remembered so that slotFileNameChangeed can tell this text from a typed one when the field
    // loses focus.
    m_strLastPath = path;
    m_pFileName->setText(path);
    // Shown from its start, as the folders of the preferences are: the end showed a name cut
    // somewhere in its middle.
    m_pFileName->setCursorPosition(0);
}

// Runs when Enter is pressed or the field loses focus, and rewrites what was typed into the full
// path pattern. "D:/x/Gate.mp4" becomes "D:/x/Gate_[CH].mp4" if the folder exists. From then on
// updateFilePath leaves the name alone.
void ClipExportSetupDlg::slotFileNameChangeed()
{
    const QString text = m_pFileName->text();
    if (text == m_strLastPath)
        return;
    const QString name = CleanTypedName(text);
    const QString folderPart = QFileInfo(text).path();
    // A folder that does not exist rejects the whole entry, and the last accepted path returns.
    // For a name typed without a folder the part is ".", which passes.
    if (!QFile::exists(folderPart)) {
        m_pFileName->setText(m_strLastPath);
        return;
    }
    // When nothing is left after cleaning, the previous base name stays and only the folder part
    // of the entry counts.
    if (!name.isEmpty()) {
        m_bOperatorNamed = true;
        m_strBaseName = name;
    }
    // A bare name goes into the chosen folder, not into the process's working directory.
    const QString folder = folderPart == QLatin1String(".") ? m_strFolder : folderPart;
    QString path;
    if (m_pVideoFile->IsSelected()) {
        // The suffix is still in the name when the operator edits the shown path; without this
        // step it would be added a second time.
        m_strBaseName.remove(QStringLiteral("_[CH]"));
        path = QStringLiteral("%1/%2_[CH].mp4").arg(folder, m_strBaseName);
    } else {
        path = QStringLiteral("%1/%2.exe").arg(folder, m_strBaseName);
    }
    if (path != m_strLastPath) {
        m_strLastPath = path;
    }
    m_pFileName->setText(m_strLastPath);
}

void ClipExportSetupDlg::showExistingDirectory()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QString(), m_strFolder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty answer means the operator cancelled, so folder and path stay.
    if (chosen.isEmpty())
        return;
    m_strFolder = chosen;
    updateFilePath();
}

// Keeps the start at least one second before the end but never before the recording. With a
// recording from 10 and an end at 100, a picked 150 becomes 99 and a picked 5 becomes 10.
void ClipExportSetupDlg::changeStartDateTime(QDateTime dt)
{
    const quint64 t = SecondsOf(dt);
    // An end of 0 means none is set yet; the test also keeps the unsigned subtraction from
    // wrapping round.
    quint64 c = m_ullExportEnd > 0 ? qMin(t, m_ullExportEnd - 1) : t;
    // Applied last, so the start of the recording wins when the two limits conflict.
    c = qMax(c, m_ullRecStart);
    // Only a corrected value is written back. Should the picker signal that write, the nested call
    // gets a value that already meets both limits and corrects nothing.
    if (c != t)
        m_pStart->setDateTime(Seconds(c));
    // Outside daylight saving an unchanged second ends here. In daylight saving it is passed on,
    // as the estimate takes the picker's daylight-saving flag besides the second.
    if (!m_pStart->isDst() && c == m_ullExportStart)
        return;
    m_ullSize = 0;
    // Stored before the manager is told, so that the same range coming back through
    // changeExportRange counts as not moved.
    m_ullExportStart = c;
    if (m_pManager)
        m_pManager->setExportRange(m_ullExportStart, m_ullExportEnd);
    updateFilePath();
    estimateAfterChange();
}

void ClipExportSetupDlg::changeEndDateTime(QDateTime dt)
{
    const quint64 t = SecondsOf(dt);
    // When daylight saving ends, the clock repeats an hour, so a later end can carry a smaller
    // value than the start. From 01:50 in daylight saving to 01:10 after it is 20 minutes, though
    // the value is 2400 less. For a start of 7200 the lowest end is 3601 in daylight saving and
    // 7201 otherwise.
    const quint64 lower = m_pStart->isDst() ? m_ullExportStart - 3599 : m_ullExportStart + 1;
    quint64 c = qMin(t, m_ullRecEnd);
    // Applied after the recording's end, so the order of start and end wins over it.
    c = qMax(c, lower);
    if (c != t)
        m_pEnd->setDateTime(Seconds(c));
    if (c == m_ullExportEnd)
        return;
    m_ullSize = 0;
    m_ullExportEnd = c;
    if (m_pManager)
        m_pManager->setExportRange(m_ullExportStart, m_ullExportEnd);
    updateFilePath();
    estimateAfterChange();
}

// Takes over a span set elsewhere, without clamping it or sending it back to the manager. Each
// value is stored before its picker moves, so that a signal from the picker meets the new value.
void ClipExportSetupDlg::changeExportRange(qulonglong start, qulonglong end)
{
    const bool moved = start != m_ullExportStart || end != m_ullExportEnd;
    if (start != m_ullExportStart) {
        m_ullExportStart = start;
        m_pStart->setDateTime(Seconds(start));
    }
    if (end != m_ullExportEnd) {
        m_ullExportEnd = end;
        m_pEnd->setDateTime(Seconds(end));
    }
    // The dialog's own setExportRange can come back here with an unchanged pair; that must not
    // start another estimate.
    if (moved)
        estimateAfterChange();
}

void ClipExportSetupDlg::slotMainStreamCheck(bool checked)
{
    // Deselecting the other box can signal too, but with false, which is ignored here. Selecting
    // the stream already in use changes nothing and asks for no new size.
    if (checked && !m_bMainStream) {
        m_bMainStream = true;
        m_pSecondStream->SetSelect(false);
        estimateAfterChange();
    }
}

void ClipExportSetupDlg::slotSecondStreamCheck(bool checked)
{
    // The mirror image of slotMainStreamCheck: only a real switch away from the main stream
    // counts.
    if (checked && m_bMainStream) {
        m_bMainStream = false;
        m_pMainStream->SetSelect(false);
        estimateAfterChange();
    }
}

void ClipExportSetupDlg::clipExportCheck(bool)
{
    // "Viewer" is never offered: every export is a video file.
}

void ClipExportSetupDlg::movieExportCheck(bool)
{
    // Deselecting "Video File" changes only the pattern of the next automatic path.
}

void ClipExportSetupDlg::passwordUseCheck(bool checked)
{
    m_pPassword->setEnabled(checked);
}

void ClipExportSetupDlg::slotWatermarkCheckChange(bool checked)
{
    m_bHash = checked;
}

void ClipExportSetupDlg::setSizeLabel(const QString &amount)
{
    m_pSizeLabel->setText(tr("File Size:") + QLatin1Char(' ') + amount);
}

// Marks the shown size as outdated and restarts the pause. Changes at 0, 100 and 200 ms lead to
// one request at about 500 ms.
void ClipExportSetupDlg::estimateAfterChange()
{
    // An answer still to come is for what the operator just changed away from.
    ++m_nEstimate;
    m_ullSize = 0;
    setSizeLabel(tr("Requesting..."));
    m_pEstimateTimer->start();
}

// Runs on the dialog's thread when the pool job has ended. The number must be cleared first:
// refreshFileSize would otherwise take the ask for still running, raise m_bAskAgain again and send
// nothing.
void ClipExportSetupDlg::askFinished()
{
    m_nAskedEstimate = 0;
    if (m_bAskAgain) {
        m_bAskAgain = false;
        refreshFileSize();
    }
}

// Asks for the size of the current choices, or settles the label at once when nothing is ticked or
// no session exists. It is reached from the timer, the refresh button, initState and askFinished,
// all on the dialog's thread, so its counters need no lock.
void ClipExportSetupDlg::refreshFileSize()
{
    // This request stands for any change waiting to be estimated.
    m_pEstimateTimer->stop();
    // Raised even when no ask follows, so that an answer still under way cannot overwrite the
    // label set below.
    ++m_nEstimate;
    m_ullSize = 0;
    const QExportTblView::ChannelSet checked = getCheckDevice();
    setSizeLabel(tr("Requesting..."));
    if (checked.none()) {
        setSizeLabel(QStringLiteral("0MB"));
        return;
    }
    std::list<int> channels;
    // A single camera is asked by its own channel; for other devices the ticked children count.
    if (m_device && m_device->IsDorozeCamera()) {
        channels.push_back(m_device->GetDeviceChannel());
    } else if (m_device) {
        for (const TySpDeviceInfo &child : m_device->childDevices) {
            const int channel = child ? child->GetDeviceChannel() : -1;
            // A missing child counts as -1 and is skipped. The range is tested before the set is
            // indexed, so channel 128 never reaches test().
            if (channel >= 0 && channel < 128 && checked.test(size_t(channel)))
                channels.push_back(channel);
        }
    }
    QSharedPointer<CXDIManage> session = m_pManager ? m_pManager->getXDIManagePtr() : QSharedPointer<CXDIManage>();
    if (!session) {
        // Nobody to ask: no answer would ever come.
        qCWarning(lcExportSetup) << "no playback session to estimate the export size";
        m_ullSize = 0;
        setSizeLabel(tr("Unknown"));
        return;
    }
    if (m_nAskedEstimate != 0) {
        // The running ask's answer will be dropped; the newest state is asked once it returns.
        m_bAskAgain = true;
        return;
    }
    // Ties the ask to the state it was made for. If ask 5 is running and a change raises
    // m_nEstimate to 6, slotExportSize drops the answer to 5.
    m_nAskedEstimate = m_nEstimate;
    // Everything the job needs is read from widgets and members here; the pool thread works on the
    // copies only.
    const QDateTime start = Seconds(m_ullExportStart);
    const QDateTime end = Seconds(m_ullExportEnd);
    const bool startDst = isUseStartDst();
    const bool endDst = isUseEndDst();
    const bool mainStream = m_bMainStream;
    // The answer comes through the control manager's signal, queued to this thread before the
    // ask's end is. The ask holds the session, so the plug-in stays loaded while it runs; the
    // dialog may be gone by then.
    m_pAsk->setFuture(QtConcurrent::run([session, channels, start, end, startDst, endDst, mainStream]() mutable {
        // The captured start and end are const even in a mutable lambda, so the call gets
        // modifiable copies.
        QDateTime from = start;
        QDateTime to = end;
        session->GetExportEstimate(&channels, from, to, startDst, endDst, -1, false, 7, mainStream);
        // When the session was let go meanwhile, its end (its plug-ins unloaded) runs on the GUI
        // thread, not in the pool.
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [held = std::move(session)] {}, Qt::QueuedConnection);
    }));
}

// Shows an answer only if it comes from the manager's current session. The session value is
// compared as an address and never used as a pointer.
void ClipExportSetupDlg::slotExportSize(quintptr session, qulonglong bytes)
{
    if (!m_pManager || session != quintptr(m_pManager->getXDIManagePtr().data()))
        return;
    // The answer of an ask made before the last change: for channels, a span or a stream no
    // longer chosen.
    if (m_nAskedEstimate != 0 && m_nAskedEstimate != m_nEstimate)
        return;
    if (bytes == 0) {
        m_ullSize = 0;
        setSizeLabel(QStringLiteral("0MB"));
    } else if (bytes == kAllBits) {
        // An unknown size leaves m_ullSize at 0, the same value it has while a request is open.
        m_ullSize = 0;
        setSizeLabel(tr("Unknown"));
    } else {
        m_ullSize = bytes;
        setSizeLabel(QCommonTblListModel::SizeText(bytes));
    }
}

// Closes the dialog with the accepted result and starts no export here.
void ClipExportSetupDlg::slotExportStart()
{
    accept();
}

void ClipExportSetupDlg::moveWindow(QPoint pt)
{
    move(pt);
}

void ClipExportSetupDlg::paintEvent(QPaintEvent *event)
{
    // The base paints first so that the frame ends up on top; the layout's margin of 1 keeps child
    // widgets off it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(PlaybackSkin::Define(m_pSkin, 4));
    // A one-pixel pen draws at x and at x + width, so the size is reduced by 1 to keep the right
    // and bottom edges inside the window.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void ClipExportSetupDlg::keyPressEvent(QKeyEvent *event)
{
    // Such a key is accepted and goes no further. QDialog's own handling, where Escape rejects the
    // dialog, sees only the other keys.
    if (IsDialogClosingKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
