#include "EventDockWidget.h"

#include "Config/GlobalConfig.h"
#include "Container/XDIEventType.h"
#include "Device/DeviceType.h"
#include "Lists/EventListView.h"
#include "MapCommander.h"
#include "MapQuickViews.h"
#include "MapViewLog.h"
#include "Playback/DateTimeFields.h"
#include "Widgets/PxItemDelegates.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "Widgets/V9DWTitleBar.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QStandardItem>
#include <QVBoxLayout>

namespace {

constexpr int kMaxRows = 500;
constexpr int kRowHeight = 22;
constexpr int kDeviceRole = Qt::UserRole + 1;
constexpr int kRightInsetRole = Qt::UserRole + 4;

const QColor kRowGround(8, 23, 35);

} // namespace

// ---- DockEventTableViewModel --------------------------------------------------------------------

void DockEventTableViewModel::RemoveAllRows()
{
    QMutexLocker locker(&m_rowMutex);
    removeRows(0, rowCount());
}

void DockEventTableViewModel::RemoveLastRow()
{
    QMutexLocker locker(&m_rowMutex);
    if (rowCount() > 0)
        removeRow(rowCount() - 1);
}

// ---- DockEventTableView -------------------------------------------------------------------------

DockEventTableView::DockEventTableView(VxContainer *container, QWidget *parent)
    : UI::QPxTableView(parent)
    , m_pContainer(container)
    , m_strDateTimeFormat(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
{
    init();
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    connect(hub, &QGlobalConfig::signalPreferenceChange, this, &DockEventTableView::slotPreferenceChange,
            Qt::QueuedConnection);
    connect(hub, &QGlobalConfig::ChangeLogginStatus, this, &DockEventTableView::slotChangeLoginStatus,
            Qt::DirectConnection);
}

void DockEventTableView::init()
{
    m_pSkin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    m_pDelegate = new UI::QDockEventViewStyledItemDelegate(this);
    m_pModel = new DockEventTableViewModel(this);
    m_pVScrollBar = new UI::QPxScrollBar(Qt::Vertical, this);
    m_pHScrollBar = new UI::QPxScrollBar(Qt::Horizontal, this);
    auto *barStyle = new UI::QPxScrollBarStyle(static_cast<QStyle *>(nullptr));
    barStyle->setParent(this);
    m_pMenu = new QPxMenu(this);

    GUI_SKIN::LineInfos *line = m_pSkin ? m_pSkin->get_skin_line_info(1) : nullptr;
    if (line)
        m_linePen = QPen(line->color, line->width);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    m_pActLive = new QAction(tr("Live"), this);
    m_pActLive->setToolTip(tr("Live"));
    connect(m_pActLive, &QAction::triggered, this, &DockEventTableView::slotActLiveConnect);
    m_pActPlayback = new QAction(tr("Playback"), this);
    m_pActPlayback->setToolTip(tr("Playback"));
    connect(m_pActPlayback, &QAction::triggered, this, &DockEventTableView::slotActPlayBackConnect);

    setBackGroundColor(kRowGround, kRowGround, kRowGround);
    if (m_pSkin) {
        barStyle->setPM_ScrollBarExtent(int(m_pSkin->get_coordinate_size(30)));
        m_pVScrollBar->setStyle(barStyle);
        m_pHScrollBar->setStyle(barStyle);
        UI::SetScrollBarPictures(m_pVScrollBar, m_pSkin, 31, 32, true);
        UI::SetScrollBarPictures(m_pHScrollBar, m_pSkin, 33, 34, true);
    }
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();

    auto *header = new UI::QPxTableViewHeader(Qt::Horizontal, this);
    header->setBackGroundColor(kRowGround);
    header->setTextColor(QColor(59, 83, 106));
    if (line)
        header->setDrawSeparationLine(true, line->color, line->width);
    header->setFixedHeight(24);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(36) : nullptr)
        header->setFont(*font);
    setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setCascadingSectionResizes(false);
    header->setStretchLastSection(true);

    setItemDelegate(m_pDelegate);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    if (m_pSkin) {
        if (QColor *colour = m_pSkin->get_skin_text_color(10))
            setTextColor(*colour);
        if (QColor *colour = m_pSkin->get_skin_text_color(12))
            setDisableTextColor(*colour);
        if (QColor *colour = m_pSkin->get_skin_text_color(11))
            setHilightTextColor(*colour);
        if (QColor *colour = m_pSkin->get_define_color(2))
            setHilightColor(*colour);
        if (QFont *font = m_pSkin->get_font(36))
            setFont(*font);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideRight);

    slotPreferenceChange();
    setModel(m_pModel);
    setHeader();
}

void DockEventTableView::setHeader()
{
    const QStringList titles = {QString(), tr("DEVICE"), tr("TIME")};
    const int widths[] = {24, 114, 114};
    for (int column = 0; column < titles.size(); ++column) {
        auto *item = new QStandardItem(titles.at(column));
        item->setTextAlignment(Qt::AlignCenter);
        m_pModel->setHorizontalHeaderItem(column, item);
        setColumnWidth(column, widths[column]);
    }
    verticalHeader()->setDefaultSectionSize(kRowHeight);
}

QString DockEventTableView::EventName(int type, qint64 number, int *icon)
{
    struct Kind
    {
        int type;
        int icon;
        const char *name;
    };
    static const Kind kinds[] = {
        {XDI_EVENT_MOTION, 41, QT_TR_NOOP("Motion")},
        {XDI_EVENT_VIDEO_LOSS, 45, QT_TR_NOOP("Video Loss")},
        {XDI_EVENT_ALARM, 39, QT_TR_NOOP("Alarm %1")},
        {XDI_EVENT_TRIGGER, 44, QT_TR_NOOP("Trigger %1")},
        {XDI_EVENT_AUDIO_DETECT, 40, QT_TR_NOOP("Audio")},
        {XDI_EVENT_HDD_ERROR, 46, QT_TR_NOOP("HDD Error")},
        {XDI_EVENT_VA_MOTION, 41, QT_TR_NOOP("VA Motion")},
        {XDI_EVENT_VA_LINE, 41, QT_TR_NOOP("Line Detect")},
        {XDI_EVENT_VA_FIELD, 41, QT_TR_NOOP("Field Detect")},
        {XDI_EVENT_VA_ABSENT, 41, QT_TR_NOOP("Absent")},
        {XDI_EVENT_VA_LOITERING, 41, QT_TR_NOOP("Loitering")},
        {XDI_EVENT_TAMPERING, 43, QT_TR_NOOP("Tamper")},
        {XDI_EVENT_VA_HUMAN_DETECT, 41, QT_TR_NOOP("Human Detect")},
        {XDI_EVENT_VA_INTRUSION, 41, QT_TR_NOOP("Intrusion")},
    };
    for (const Kind &kind : kinds) {
        if (kind.type != type)
            continue;
        if (icon)
            *icon = kind.icon;
        QString name = tr(kind.name);
        return name.contains(QLatin1String("%1")) ? name.arg(number) : name;
    }
    if (icon)
        *icon = 0;
    return tr("Unknown");
}

void DockEventTableView::sltEventOccur(QString, PXDEVICE_EVENT_INFO_T evt)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const TySpDeviceInfo device = hub->GetDeviceByUniqueKey(evt.strUniqueKey);
    if (!device)
        return;
    if (m_pModel->rowCount() >= kMaxRows)
        m_pModel->RemoveLastRow();
    int iconId = 0;
    const QString name = EventName(evt.nType, evt.nValue, &iconId);
    const QString time = QLocale().toString(evt.dtTime.toLocalTime(), m_strDateTimeFormat);
    const QString tip
        = QStringLiteral("<font color=#aabece>%1</font>")
              .arg(tr("Type : %1<br>Name : %2<br>IP : %3<br>MAC : %4<br>TIME : %5"))
              .arg(name.toHtmlEscaped(), device->GetDeviceName(true).toHtmlEscaped(),
                   device->GetAddress().toHtmlEscaped(), device->GetMACAddress().toHtmlEscaped(), time.toHtmlEscaped());

    QList<QStandardItem *> row;
    for (int column = 0; column < 3; ++column) {
        auto *cell = new QStandardItem;
        cell->setToolTip(tip);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cell->setDragEnabled(true);
        cell->setDropEnabled(true);
        cell->setEditable(false);
        row << cell;
    }
    if (iconId && m_pSkin)
        if (GUI_SKIN::IconImages *image = m_pSkin->get_icon_image(static_cast<unsigned short>(iconId)))
            if (image->icon)
                row[0]->setIcon(*image->icon);
    row[1]->setData(QVariant::fromValue(device), kDeviceRole);
    row[2]->setData(16, kRightInsetRole);
    row[2]->setData(evt.dtTime, EventTimeRole);
    bool named = true;
    QString deviceText = device->GetDeviceName();
    if (IsNvrCamera(device->GetDeviceType())) {
        const TySpDeviceInfo recorder = hub->GetDevice(int(device->GetParentDeviceIndex()));
        if (recorder)
            deviceText += QStringLiteral(" (") + recorder->GetDeviceName() + QStringLiteral(")");
        else
            named = false;
    }
    if (named) {
        row[1]->setText(deviceText);
        row[2]->setText(time);
    }
    m_pModel->insertRow(0, row);
}

void DockEventTableView::slotChangeLoginStatus(bool)
{
    m_pModel->RemoveAllRows();
}

void DockEventTableView::slotPreferenceChange()
{
    const _PREFERENCE_DATA preference = QGlobalConfig::GetInstance()->GetPreferenceData();
    m_strDateTimeFormat = DateTimeFields::DateFormat(int(preference.date_format)) + QLatin1Char(' ')
        + DateTimeFields::TimeFormat(int(preference.time_format));
}

void DockEventTableView::contextMenuEvent(QContextMenuEvent *event)
{
    showContextMenu(event->globalPos(), indexAt(event->pos()));
    event->accept();
}

void DockEventTableView::showContextMenu(QPoint point, QModelIndex)
{
    m_pMenu->clear();
    m_pMenu->addAction(m_pActLive);
    // Recorded video only for a user who holds the Playback right.
    if (UI::PxEventListView::userMayPlayBack()) {
        m_pMenu->addSeparator();
        m_pMenu->addAction(m_pActPlayback);
    }
    m_pMenu->exec(point);
}

void DockEventTableView::slotActLiveConnect()
{
    openSelected(true);
}

void DockEventTableView::slotActPlayBackConnect()
{
    openSelected(false);
}

void DockEventTableView::openSelected(bool live)
{
    for (const QModelIndex &index : selectedIndexes(1)) {
        const TySpDeviceInfo device = index.data(kDeviceRole).value<TySpDeviceInfo>();
        if (!device)
            continue;
        const QDateTime time = m_pModel->index(index.row(), 2).data(EventTimeRole).toDateTime();
        MapQuickViews::Open(device, live, time, this);
    }
}

void DockEventTableView::paintEvent(QPaintEvent *event)
{
    UI::QPxTableView::paintEvent(event);
    const int height = viewport()->height();
    if (height <= kRowHeight - 1)
        return;
    QPainter painter(viewport());
    painter.setPen(m_linePen);
    for (int y = kRowHeight - 1; y < height; y += kRowHeight)
        painter.drawLine(0, y, viewport()->width(), y);
}

void DockEventTableView::wheelEvent(QWheelEvent *event)
{
    UI::QPxTableView::wheelEvent(event);
    viewport()->update();
}

// ---- EventDockWidget ----------------------------------------------------------------------------

EventDockWidget::EventDockWidget(MapCommander *commander, QString const &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
    , m_pCommander(commander)
{
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    if (QColor *ground = skin ? skin->get_define_color(11) : nullptr) {
        QPalette palette = this->palette();
        palette.setBrush(QPalette::All, QPalette::Window, *ground);
        setPalette(palette);
    }
    setAutoFillBackground(true);
    auto *bar = new V9DWTitleBar(title, skin, this);
    bar->setContentsMargins(0, 0, 0, 0);
    setTitleBarWidget(bar);
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 0, 8, 0);
    m_pTable = new DockEventTableView(QGlobalConfig::GetInstance()->GetVxContainer(), content);
    m_pTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_pTable);
    setWidget(content);
    if (m_pCommander)
        connect(m_pCommander, &MapCommander::sigEventOccur, m_pTable, &DockEventTableView::sltEventOccur,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}
