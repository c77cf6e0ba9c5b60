#include "PreferenceSystem.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/DropList.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PxLabel.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QStandardPaths>
#include <QTimerEvent>
#include <QVBoxLayout>

using namespace PreferencePage;

namespace UI {

QPreferenceSystem::QPreferenceSystem(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    initComboData();
    LoadPreferenceData();
    timeFormatUpdate();
}

QPreferenceSystem::~QPreferenceSystem()
{
    if (m_nTimerId)
        killTimer(m_nTimerId);
}

void QPreferenceSystem::init()
{
    createLine();
    createWidget();
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    m_pLayout->addWidget(m_pDateTimeWidget);
    m_pLayout->addWidget(m_pLines[0]);
    m_pLayout->addWidget(m_pLanguageWidget);
    m_pLayout->addWidget(m_pLines[1]);
    m_pLayout->addWidget(m_pSnapshotWidget);
    m_pLayout->addWidget(m_pLines[2]);
    m_pLayout->addWidget(m_pVideoWidget, 1);
    m_nTimerId = startTimer(1000);

    connect(m_pDateList, &QOrviaCombobox::itemChange, this, &QPreferenceSystem::slotSelchangeDate);
    connect(m_pTimeList, &QOrviaCombobox::itemChange, this, &QPreferenceSystem::slotSelchangeTime);
    connect(m_pLanguageList, &QOrviaCombobox::itemChange, this, &QPreferenceSystem::slotSelchangeLanguage);
    connect(m_pSnapshotBtn, &QPushButton::clicked, this, &QPreferenceSystem::slotClickedSnapshotDir);
    connect(m_pVideoBtn, &QPushButton::clicked, this, &QPreferenceSystem::slotClickedVideoDir);
    connect(m_pSnapshotEdit, &QLineEdit::editingFinished, this, &QPreferenceSystem::slotSnapShotDirEditingFinished);
    connect(m_pVideoEdit, &QLineEdit::editingFinished, this, &QPreferenceSystem::slotVideoDirEditingFinished);
}

void QPreferenceSystem::createLine()
{
    for (QWidget *&line : m_pLines) {
        if (!line)
            line = MakeSeparator(this);
    }
}

void QPreferenceSystem::createWidget()
{
    createDateTimeWidget();
    createLanguageWidget();
    createSnapshotWidget();
    createVideoWidget();
}

void QPreferenceSystem::createDateTimeWidget()
{
    m_pDateTimeWidget = new QWidget(this);
    m_pDateTimeWidget->setFixedSize(424, 172);
    auto *column = new QVBoxLayout(m_pDateTimeWidget);
    column->setContentsMargins(20, 10, 20, 24);
    column->setSpacing(0);
    column->addWidget(MakeTitle(m_pDateTimeWidget, tr("Date time format"), 35));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 0, 12, 0);
    inner->setSpacing(0);
    // As high as its font's letters: 12 pixels cut their tops and tails.
    m_pPreview = MakeLabel(m_pDateTimeWidget, QString(), DefineColor(8, Qt::lightGray), 19, 0,
                           QFontMetrics(Font(19)).ascent() + QFontMetrics(Font(19)).descent());
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pDateList = MakeList(m_pDateTimeWidget, {}, 225, 34, "dateFormat");
    m_pTimeList = MakeList(m_pDateTimeWidget, {}, 225, 34, "timeFormat");
    inner->addWidget(m_pPreview);
    inner->addSpacing(6);
    inner->addWidget(m_pDateList);
    inner->addSpacing(8);
    inner->addWidget(m_pTimeList);
    column->addLayout(inner);
    column->addStretch(1);
}

void QPreferenceSystem::createLanguageWidget()
{
    m_pLanguageWidget = new QWidget(this);
    m_pLanguageWidget->setFixedSize(424, 128);
    auto *column = new QVBoxLayout(m_pLanguageWidget);
    // The hint takes two lines where a language needs them: the bottom margin gives way.
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(0);
    column->addWidget(MakeTitle(m_pLanguageWidget, tr("Language")));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 0, 12, 0);
    inner->setSpacing(0);
    m_pLanguageList = MakeList(m_pLanguageWidget, {}, 348, 34, "language");
    inner->addWidget(m_pLanguageList);
    UI::QPxLabel *hint = MakeLabel(m_pLanguageWidget, tr("Modified language will be applied after restarting the program."),
                                   Readable(DefineColor(13, Qt::gray)), 19, 0, 34);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    inner->addWidget(hint);
    inner->addStretch(1);
    column->addLayout(inner);
}

QWidget *QPreferenceSystem::makeFolderSection(const QString &title, QColor titleColor, int height, int rightMargin,
                                              int bottomMargin, QOrviaLineEdit *&field, QOrviaButton *&button,
                                              const char *name)
{
    auto *section = new QWidget(this);
    section->setFixedSize(424, height);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(20, 10, rightMargin, bottomMargin);
    column->setSpacing(0);
    column->addWidget(MakeLabel(section, title, titleColor, 21, 0, 40));
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(section, tr("Directory"), DefineColor(8, Qt::lightGray), 19, 63, 34));
    row->addSpacing(16);
    field = MakeFolderField(section, 225, name);
    row->addWidget(field);
    row->addSpacing(8);
    button = MakeFolderButton(section, (QByteArray(name) + "Button").constData());
    row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
    return section;
}

void QPreferenceSystem::createSnapshotWidget()
{
    m_pSnapshotWidget = makeFolderSection(tr("Snapshot"), TitleColor(), 108, 20, 24, m_pSnapshotEdit, m_pSnapshotBtn,
                                          "snapshotFolder");
    qobject_cast<QVBoxLayout *>(m_pSnapshotWidget->layout())->addStretch(1);
}

void QPreferenceSystem::createVideoWidget()
{
    m_pVideoWidget = makeFolderSection(tr("Video"), TitleColor(), 224, 24, 0, m_pVideoEdit, m_pVideoBtn, "videoFolder");
    auto *rest = new QWidget(m_pVideoWidget);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pVideoWidget->layout()->addWidget(rest);
}

void QPreferenceSystem::initComboData()
{
    // Not translated: the formats read the same in every language, the languages in their own.
    const char *const dates[] = {"YYYY-MM-DD", "DD-MM-YYYY", "MM-DD-YYYY"};
    for (int i = 0; i < 3; ++i)
        m_pDateList->insertitem(DropListItem_Text, QLatin1String(dates[i]), QVariant(i));
    const char *const times[] = {"12H (AM/PM)", "24H"};
    for (int i = 0; i < 2; ++i)
        m_pTimeList->insertitem(DropListItem_Text, QLatin1String(times[i]), QVariant(i));
    // The Russian name begins with the Latin capital P, as the product has always shown it.
    const QStringList languages {QStringLiteral("English"),
                                 QString::fromUtf8("\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"),
                                 QStringLiteral("Italiano"),
                                 QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"),
                                 QString::fromUtf8("P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"),
                                 QStringLiteral("Deutsch"),
                                 QString::fromUtf8("fran\xC3\xA7"
                                                   "ais")};
    for (int i = 0; i < languages.size(); ++i)
        m_pLanguageList->insertitem(DropListItem_Text, languages.at(i), QVariant(i));
}

void QPreferenceSystem::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pDateList->selectIndex(stored.date_format);
    m_pTimeList->selectIndex(stored.time_format);
    const auto &rows = m_pLanguageList->dropList()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        QOrviaDroplistItemData *data = rows.at(i)->record();
        if (data && data->data.toInt() == int(stored.current_language)) {
            m_pLanguageList->selectIndex(i);
            break;
        }
    }
    // An empty folder gets the standard one here, in the page only: the stored record changes when
    // the operator confirms, and each folder is filled on its own.
    m_strSnapshotDir = stored.snapshot_path.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        : stored.snapshot_path;
    m_strVideoDir = stored.video_path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)
                                                : stored.video_path;
    m_pSnapshotEdit->setText(m_strSnapshotDir);
    m_pVideoEdit->setText(m_strVideoDir);
}

QString QPreferenceSystem::previewFormat() const
{
    QString format;
    switch (m_nDateFormat) {
    case DATE_FORMAT_YYYY_MM_DD:
        format = QStringLiteral("yyyy-MM-dd ");
        break;
    case DATE_FORMAT_DD_MM_YYYY:
        format = QStringLiteral("dd-MM-yyyy ");
        break;
    case DATE_FORMAT_MM_DD_YYYY:
        format = QStringLiteral("MM-dd-yyyy ");
        break;
    }
    switch (m_nTimeFormat) {
    case TIME_FORMAT_12H:
        format += QStringLiteral("AP hh:mm");
        break;
    case TIME_FORMAT_24H:
        format += QStringLiteral("hh:mm");
        break;
    }
    return format;
}

QString QPreferenceSystem::previewText() const
{
    return m_pPreview->text();
}

void QPreferenceSystem::timeFormatUpdate()
{
    m_pPreview->setText(QLocale().toString(QDateTime::currentDateTime(), previewFormat()));
}

void QPreferenceSystem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_nTimerId)
        timeFormatUpdate();
    PixmapWidget::timerEvent(event);
}

void QPreferenceSystem::slotSelchangeDate()
{
    m_nDateFormat = static_cast<SYSTEM_DATE_FORMAT>(m_pDateList->currentIndex());
}

void QPreferenceSystem::slotSelchangeTime()
{
    m_nTimeFormat = static_cast<SYSTEM_TIME_FORMAT>(m_pTimeList->currentIndex());
}

void QPreferenceSystem::slotSelchangeLanguage()
{
    if (QOrviaDroplistItemData *data = m_pLanguageList->currentData())
        m_nLanguage = static_cast<SYSTEM_CURRENT_LANGUAGE>(data->data.toInt());
}

void QPreferenceSystem::slotClickedSnapshotDir()
{
    const QString chosen = ChooseFolder(this, m_strSnapshotDir);
    if (!chosen.isEmpty())
        m_strSnapshotDir = chosen;
    m_pSnapshotEdit->setText(m_strSnapshotDir);
}

void QPreferenceSystem::slotClickedVideoDir()
{
    const QString chosen = ChooseFolder(this, m_strVideoDir);
    if (!chosen.isEmpty())
        m_strVideoDir = chosen;
    m_pVideoEdit->setText(m_strVideoDir);
}

void QPreferenceSystem::slotSnapShotDirEditingFinished()
{
    if (!m_pSnapshotEdit->text().isEmpty())
        m_strSnapshotDir = m_pSnapshotEdit->text();
}

void QPreferenceSystem::slotVideoDirEditingFinished()
{
    if (!m_pVideoEdit->text().isEmpty())
        m_strVideoDir = m_pVideoEdit->text();
}

} // namespace UI
