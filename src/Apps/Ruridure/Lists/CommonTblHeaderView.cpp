#include "CommonTblHeaderView.h"

#include "Widgets/FlatStyle.h"
#include "skin/SkinEntry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int kMinimumHeight = 30;
constexpr int kSkinnedHeight = 44;

QColor defineColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin->get_define_color(id);
    return colour ? *colour : QColor();
}

} // namespace

QCommonTblHeaderView::QCommonTblHeaderView(QAbstractItemView *pView, GUI_SKIN::CSkinEntry *pSkin, bool bCheckBox,
                                           int nViewMode)
    : QHeaderView(Qt::Horizontal, pView)
    , m_pSkin(pSkin)
    , m_bCheckBox(bCheckBox)
    , m_nViewMode(nViewMode)
{
    setHighlightSections(false);
    setFrameShape(QFrame::NoFrame);
    setMinimumSectionSize(height());
    setMouseTracking(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setSectionsMovable(false);
    setStretchLastSection(true);
    setSectionsClickable(false);
    m_pColumnMenu = new QMenu(this);
    connect(m_pColumnMenu, &QMenu::triggered, this, [this](QAction *action) {
        const int section = action->data().toInt();
        setSectionHidden(section, !isSectionHidden(section));
    });
    initialize();
}

QCommonTblHeaderView::~QCommonTblHeaderView() = default;

bool QCommonTblHeaderView::initialize()
{
    if (!m_pSkin)
        return false;
    QColor text = defineColour(m_pSkin, 15);
    SetFontEx(m_pSkin->get_font(33), &text, &text);
    const QColor back = defineColour(m_pSkin, 11);
    SetBackgroundColors(back, back, back);
    GUI_SKIN::LineInfos *line = m_pSkin->get_skin_line_info(1);
    if (!line)
        return false;
    m_gridPen.setWidth(line->width);
    m_gridPen.setColor(defineColour(m_pSkin, 9));
    setMinimumHeight(kSkinnedHeight);
    setMaximumHeight(kSkinnedHeight);
    if (GUI_SKIN::IconImages *icon = m_pSkin->get_icon_image(5))
        if (icon->icon)
            m_sortIcon = *icon->icon;
    connect(this, &QHeaderView::sortIndicatorChanged, this, &QCommonTblHeaderView::sortIndicatorChanged,
            Qt::UniqueConnection);
    auto *flat = new QFlatStyle(style(), this);
    if (m_bCheckBox) {
        GUI_SKIN::ButtonImages *off = m_pSkin->get_button_image(79);
        GUI_SKIN::ButtonImages *on = m_pSkin->get_button_image(80);
        if (!off || !on) {
            delete flat;
            return false;
        }
        flat->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    }
    setStyle(flat);
    m_bChecked = false;
    return true;
}

void QCommonTblHeaderView::SetFontEx(QFont *font, QColor *c1, QColor *c2)
{
    if (font) {
        setFont(*font);
        const int height = qMax(kMinimumHeight, int(QFontMetrics(*font).height() * 1.25));
        setMinimumHeight(height);
        setMaximumHeight(height);
    }
    if (c1)
        m_textColor[0] = *c1;
    if (c2)
        m_textColor[1] = m_textColor[2] = *c2;
}

void QCommonTblHeaderView::SetBackgroundColors(QColor c1, QColor c2, QColor c3)
{
    m_backgroundColor[0] = c1;
    m_backgroundColor[1] = c2;
    m_backgroundColor[2] = c3;
}

void QCommonTblHeaderView::SetOpacity(double opacity)
{
    m_dOpacity = opacity;
    viewport()->update();
}

QSize QCommonTblHeaderView::sizeHint() const
{
    return QHeaderView::sizeHint();
}

void QCommonTblHeaderView::writeTitles(bool skipDevInfo)
{
    QAbstractItemModel *target = model();
    if (!target)
        return;
    // A title list shorter than the sections leaves the rest as they are.
    const int sections = qMin(count(), m_titles.size());
    for (int section = 0; section < sections; ++section) {
        const QString &title = m_titles.at(section);
        if (skipDevInfo && title == QLatin1String("DevInfo"))
            continue;
        target->setHeaderData(section, Qt::Horizontal,
                              QCoreApplication::translate(m_pTitleContext, title.toUtf8().constData()),
                              Qt::DisplayRole);
    }
}

void QCommonTblHeaderView::SetHeaderStringList(QStringList titles)
{
    m_titles = titles;
    writeTitles(false);
}

void QCommonTblHeaderView::setModel(QAbstractItemModel *model)
{
    QHeaderView::setModel(model);
    m_sortOrders.clear();
    for (int section = 0; section < count(); ++section)
        m_sortOrders.insert(section, -1);
    writeTitles(true);
}

void QCommonTblHeaderView::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && model())
        writeTitles(false);
}

void QCommonTblHeaderView::sortIndicatorChanged(int localIndex, Qt::SortOrder order)
{
    if (localIndex <= 0 || localIndex >= count() - 1)
        return;
    m_sortOrders.insert(localIndex, order == Qt::AscendingOrder ? 0 : 1);
    m_nSortSection = localIndex;
}

QRect QCommonTblHeaderView::sortArrowRect(int section) const
{
    if (section < 0 || section >= count() || !model())
        return QRect();
    const int width = sectionSize(section);
    const int height = viewport()->height();
    const QString title = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(title);
    const int margin = (width - titleWidth) / 2;
    if (titleWidth >= margin)
        return QRect();
    const int size = int(0.3 * height);
    // Right of the centred title, so the arrow never covers it.
    return QRect(sectionViewportPosition(section) + margin + titleWidth + m_nArrowGap, 0, size, height);
}

void QCommonTblHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setOpacity(m_dOpacity);
    painter.fillRect(viewport()->rect(), m_backgroundColor[0]);
    const int height = viewport()->height();
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    int hovered = -1;
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), height);
        painter.setPen(m_textColor[0]);
        const QString title = model() ? model()->headerData(section, Qt::Horizontal).toString() : QString();
        painter.drawText(rect, Qt::AlignCenter, painter.fontMetrics().elidedText(title, Qt::ElideRight, rect.width()));
        if (section == 0) {
            if (m_bCheckBox && m_bDrawCheckBox) {
                QStyleOptionButton box;
                box.rect = rect;
                box.state = QStyle::State_Off | QStyle::State_Enabled;
                if (m_bChecked)
                    box.state |= QStyle::State_On;
                style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
                m_checkBoxArea = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
            }
            continue;
        }
        painter.setPen(m_gridPen);
        painter.drawLine(rect.left(), 0, rect.left(), height);
        if (rect.contains(cursor))
            hovered = section;
    }
    if (hovered >= 0 && hovered == m_nSortSection) {
        const int order = sortOrderOf(hovered);
        const QRect arrow = sortArrowRect(hovered);
        if ((order == 0 || order == 1) && arrow.isValid() && !m_sortIcon.isNull()) {
            const QPixmap pixmap
                = m_sortIcon.pixmap(QSize(arrow.width(), arrow.width()), order == 0 ? QIcon::Normal : QIcon::Selected);
            painter.setPen(m_gridPen);
            style()->drawItemPixmap(&painter, arrow, Qt::AlignRight | Qt::AlignVCenter, pixmap);
        }
    }
}

void QCommonTblHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (m_bCheckBox) {
        if (m_checkBoxArea.contains(event->pos())) {
            m_bChecked = !m_bChecked;
            emit signalSelectAllCheckBox(m_bChecked);
        }
        viewport()->update();
    }
    QHeaderView::mousePressEvent(event);
}
