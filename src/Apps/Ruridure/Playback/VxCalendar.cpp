#include "VxCalendar.h"

#include "Config/GlobalConfig.h"
#include "Widgets/PsButton.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCalendar, "ruridure.playback.calendar", QtWarningMsg)

namespace {

const QColor kBackground(17, 33, 48);
const QColor kOtherMonth(19, 52, 81);
const QColor kFrame(59, 83, 106);
const QColor kTitleBase(12, 23, 34);

QFont SkinFont(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QFont *font = skin ? skin->get_font(id) : nullptr;
    return font ? *font : QFont();
}

// A one-row table of seven columns, each 100/7 % wide, on the calendar's background.
QTextTable *InsertWeekTable(QTextBrowser *browser, int spacing)
{
    browser->clear();
    QTextFrameFormat root = browser->document()->rootFrame()->frameFormat();
    root.setMargin(0);
    root.setBorder(0);
    root.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    root.setBackground(kBackground);
    browser->document()->rootFrame()->setFrameFormat(root);
    QTextTableFormat format;
    format.setAlignment(Qt::AlignCenter);
    format.setBackground(kBackground);
    format.setCellPadding(0);
    format.setCellSpacing(spacing);
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    QVector<QTextLength> widths;
    for (int i = 0; i < VxCalendar::kColumns; ++i)
        widths << QTextLength(QTextLength::PercentageLength, 100.0 / VxCalendar::kColumns);
    format.setColumnWidthConstraints(widths);
    QTextCursor cursor(browser->document());
    return cursor.insertTable(1, VxCalendar::kColumns, format);
}

void WriteCell(QTextTable *table, int row, int col, const QString &text, const QFont &font, const QColor &colour,
               int lineHeight)
{
    QTextCursor cursor = table->cellAt(row, col).firstCursorPosition();
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignCenter);
    block.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(block);
    QTextCharFormat chars;
    chars.setFont(font);
    chars.setForeground(colour);
    cursor.insertText(text, chars);
}

} // namespace

SelectableTextBrowser::SelectableTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{ }

QTextTableCell SelectableTextBrowser::findCell(QPoint pos)
{
    const QTextCursor cursor = cursorForPosition(pos);
    QTextTable *table = cursor.currentTable();
    return table ? table->cellAt(cursor) : QTextTableCell();
}

bool SelectableTextBrowser::containCell(QPoint pos)
{
    return findCell(pos).isValid();
}

void SelectableTextBrowser::mousePressEvent(QMouseEvent *event)
{
    const QTextTableCell cell = findCell(event->localPos().toPoint());
    if (cell.isValid())
        emit clickedCell(cell.row(), cell.column());
}

void SelectableTextBrowser::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QTextTableCell cell = findCell(event->localPos().toPoint());
    if (cell.isValid())
        emit doubleClickedCell(cell.row(), cell.column());
}

VxCalendar::VxCalendar(GUI_SKIN::CSkinEntry *skin)
    : QDialog(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_date(QDate::currentDate())
    , m_pSkin(skin)
{
    setFixedSize(298, 278);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    slotPreferenceChange();

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignTop);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->addSpacing(13);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->setContentsMargins(0, 0, 0, 0);
    m_pPrev = new UI::PsButton(this, 0, QStringLiteral("PreMonth"));
    m_pNext = new UI::PsButton(this, 0, QStringLiteral("NextMonth"));
    for (auto pair : {std::make_pair(m_pPrev, 90u), std::make_pair(m_pNext, 91u)}) {
        GUI_SKIN::ButtonImages *images = skin ? skin->get_button_image(pair.second) : nullptr;
        if (images && images->normal)
            pair.first->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled,
                                    5);
        pair.first->setAutoRepeat(true);
    }
    m_pTitle = new QLabel(this);
    m_pTitle->setFont(SkinFont(skin, 26));
    QPalette titlePalette = m_pTitle->palette();
    titlePalette.setColor(QPalette::Base, kTitleBase);
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_pTitle->setPalette(titlePalette);
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setFixedHeight(28);
    header->addWidget(m_pPrev);
    header->addWidget(m_pTitle, 1);
    header->addWidget(m_pNext);
    header->addSpacing(10);
    m_pMainLayout->addLayout(header);
    m_pMainLayout->addSpacing(11);

    const auto sideRow = [this](QWidget *widget) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(0);
        row->addWidget(widget);
        m_pMainLayout->addLayout(row);
    };
    m_pWeekHeader = new QTextBrowser(this);
    m_pWeekHeader->setFixedHeight(27);
    m_pWeekHeader->setContentsMargins(0, 0, 0, 0);
    m_pWeekHeader->setFrameShape(QFrame::NoFrame);
    m_pWeekHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pWeekHeader->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pWeekHeader->viewport()->setAutoFillBackground(false);
    sideRow(m_pWeekHeader);
    m_pMainLayout->addSpacing(3);
    auto *separator = new QWidget(this);
    separator->setFixedHeight(1);
    separator->setAutoFillBackground(true);
    QPalette separatorPalette = separator->palette();
    separatorPalette.setColor(QPalette::Window, QColor(44, 68, 90));
    separatorPalette.setColor(QPalette::WindowText, QColor(170, 190, 206));
    separator->setPalette(separatorPalette);
    sideRow(separator);
    m_pDayGrid = new SelectableTextBrowser(this);
    m_pDayGrid->setObjectName(QStringLiteral("dayGrid"));
    m_pDayGrid->setFixedHeight(180);
    m_pDayGrid->setContentsMargins(0, 0, 0, 0);
    m_pDayGrid->setFrameShape(QFrame::NoFrame);
    m_pDayGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDayGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideRow(m_pDayGrid);

    initWeekTable();
    setDate(m_date);

    connect(m_pPrev, &QAbstractButton::clicked, this, &VxCalendar::preMonth);
    connect(m_pNext, &QAbstractButton::clicked, this, &VxCalendar::nextMonth);
    connect(m_pDayGrid, &SelectableTextBrowser::clickedCell, this, &VxCalendar::clickDayCell);
    connect(m_pDayGrid, &SelectableTextBrowser::doubleClickedCell, this, &VxCalendar::selectDayCell);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalPreferenceChange, this,
            &VxCalendar::slotPreferenceChange, Qt::QueuedConnection);
}

QDate VxCalendar::cellDate(int row, int col) const
{
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns)
        return QDate();
    return m_arryCalendarCellData[row][col];
}

QString VxCalendar::titleText() const
{
    return m_pTitle->text();
}

void VxCalendar::slotPreferenceChange()
{
    switch (QGlobalConfig::GetInstance()->m_PreferenceData.date_format) {
    case DATE_FORMAT_YYYY_MM_DD:
        m_strTitleFormat = QStringLiteral("yyyy MMMM");
        break;
    case DATE_FORMAT_DD_MM_YYYY:
    case DATE_FORMAT_MM_DD_YYYY:
        m_strTitleFormat = QStringLiteral("MMMM yyyy");
        break;
    }
}

void VxCalendar::initWeekTable()
{
    QTextTable *table = InsertWeekTable(m_pWeekHeader, 2);
    const QFont font = SkinFont(m_pSkin, 20);
    for (int day = 1; day <= kColumns; ++day)
        WriteCell(table, 0, day - 1, QLocale().dayName(day, QLocale::ShortFormat).toUpper(), font, Qt::white, 27);
}

void VxCalendar::insertCalanderText()
{
    writeDayGrid([](const QDate &, bool inMonth) { return inMonth ? QColor(Qt::white) : kOtherMonth; });
}

void VxCalendar::writeDayGrid(const std::function<QColor(const QDate &, bool)> &colourOf)
{
    const QDate first(m_date.year(), m_date.month(), 1);
    QDate day = first.addDays(-(first.dayOfWeek() - 1));
    QTextTable *table = InsertWeekTable(m_pDayGrid, 0);
    table->appendRows(kRows - 1);
    const QFont font = SkinFont(m_pSkin, 20);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            m_arryCalendarCellData[row][col] = day;
            const bool inMonth = day.month() == m_date.month() && day.year() == m_date.year();
            WriteCell(table, row, col, QStringLiteral("%1").arg(day.day()), font, colourOf(day, inMonth), 30);
            day = day.addDays(1);
        }
    }
}

void VxCalendar::setDate(QDate date)
{
    qCDebug(lcCalendar) << " VxCalendar::setDate(QDate date)" << date;
    if (!date.isValid())
        return;
    m_date = date;
    m_pTitle->setText(QLocale().toString(m_date, m_strTitleFormat));
    insertCalanderText();
}

void VxCalendar::nextMonth()
{
    setDate(m_date.addMonths(1));
}

void VxCalendar::preMonth()
{
    setDate(m_date.addMonths(-1));
}

void VxCalendar::clickDayCell(int row, int col)
{
    const QDate date = cellDate(row, col);
    qCDebug(lcCalendar) << "m_arryCalendarCellData[row][col]" << date;
    if (!date.isValid())
        return;
    insertCalanderText();
    if (date.month() == m_date.month() && date.year() == m_date.year())
        emit selectDate(date);
    else if (date > m_date)
        nextMonth();
    else
        preMonth();
}

void VxCalendar::selectDayCell(int row, int col)
{
    const QDate date = cellDate(row, col);
    if (date.isValid() && date.month() == m_date.month() && date.year() == m_date.year())
        emit selectDate(date);
}

void VxCalendar::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kFrame);
    painter.drawRect(0, 0, width() - 2, height() - 2);
}

void VxCalendar::focusOutEvent(QFocusEvent *event)
{
    QDialog::focusOutEvent(event);
    hide();
}
