/*
 * Paints a table header by hand on top of QHeaderView's section geometry and keeps its own check,
 * sort and column-menu state. setModel writes the translated captions into the model and builds
 * the menu; paintEvent reads the captions back from the model. Painting also stores the check box
 * rectangle that mousePressEvent tests, so a press depends on an earlier paint. The sort slot
 * notes which section was sorted and how, and paintEvent turns that into an arrow under the
 * pointer.
 */
#include "CmnHeaderView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
// A section with this caption keeps the model's own header text and gets no entry in the column
// menu.
const char DevInfoCaption[] = "DevInfo";
}

QCmnHeaderView::QCmnHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox)
    : QCmnHeaderView(view, container, hasCheckBox, "QCmnHeaderView")
{ }

QCmnHeaderView::QCmnHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox, const char *context)
    : QCmnHeaderBase(view, container, hasCheckBox, context)
    , m_pColumnMenu(new QMenu(this))
{
    setSectionsClickable(false);
    // One handler on the menu serves the entries that setModel adds later; each entry carries its
    // section number in its data.
    connect(m_pColumnMenu, &QMenu::triggered, this, [this](QAction *action) {
        const int section = action->data().toInt();
        setSectionHidden(section, !isSectionHidden(section));
    });
    // On an unskinned header the indicator is not followed, so no section gets an arrow unless the
    // slot is called directly.
    if (isSkinned())
        connect(this, &QHeaderView::sortIndicatorChanged, this, &QCmnHeaderView::sortIndicatorChanged);
}

QCmnHeaderView::~QCmnHeaderView() = default;

QSize QCmnHeaderView::sizeHint() const
{
    return QHeaderView::sizeHint();
}

void QCmnHeaderView::setModel(QAbstractItemModel *model)
{
    // The base call comes first because count() must already describe the new model in the loop
    // below.
    QHeaderView::setModel(model);
    if (!model)
        return;
    const QString title = QCoreApplication::translate("QCmnHeaderView", "Title");
    for (int i = 0; i < count(); ++i) {
        m_sortOrders[i] = -1;
        // A caption list shorter than the model leaves the further sections as the model has them.
        if (i >= m_captions.size() || m_captions.at(i) == QLatin1String(DevInfoCaption))
            continue;
        model->setHeaderData(i, Qt::Horizontal, translatedCaption(i), Qt::DisplayRole);
        auto *action = m_pColumnMenu->addAction(m_captions.at(i));
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(!isSectionHidden(i));
        if (action->text() == title)
            action->setEnabled(false); // the title column cannot be hidden
    }
}

void QCmnHeaderView::contextMenuEvent(QContextMenuEvent *event)
{
    // Texts and ticks are refreshed at each opening, since the language or a section's visibility
    // may have changed elsewhere.
    const auto actions = m_pColumnMenu->actions();
    for (QAction *action : actions) {
        const int section = action->data().toInt();
        action->setText(translatedCaption(section));
        action->setChecked(!isSectionHidden(section));
    }
    m_pColumnMenu->exec(mapToGlobal(event->pos()));
}

void QCmnHeaderView::SetChecked(bool bChecked)
{
    if (m_bChecked == bChecked)
        return;
    m_bChecked = bChecked;
    viewport()->update();
}

void QCmnHeaderView::sortIndicatorChanged(int localIndex, Qt::SortOrder order)
{
    // The first and last sections are never recorded: of 5 sections only 1 to 3 count, and with
    // two or fewer none does.
    if (localIndex <= 0 || localIndex >= count() - 1)
        return;
    m_sortOrders[localIndex] = order == Qt::AscendingOrder ? 0 : 1;
    m_nSortSection = localIndex;
}

void QCmnHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (m_bHasCheckBox) {
        if (m_checkBoxArea.contains(event->pos())) {
            // The mark flips before the signal, so a slot that calls IsChecked() reads the new
            // state.
            m_bChecked = !m_bChecked;
            emit signalSelectAllCheckBox(m_bChecked);
        }
        viewport()->update();
    }
    QHeaderView::mousePressEvent(event);
}

void QCmnHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setOpacity(m_opacity);
    painter.fillRect(rect(), m_fillColor.isValid() ? m_fillColor : palette().button().color());
    if (!model())
        return;
    // sectionPosition() ignores scrolling, so the painter is shifted instead: left to right, a
    // section at 300 with an offset of 120 appears at x 180. The background is filled before the
    // shift to stay fixed to the header.
    painter.translate(isRightToLeft() ? offset() : -offset(), 0);

    const QPoint cursor = mapFromGlobal(QCursor::pos());
    int hovered = -1;
    QRect hoveredRect;
    const int height = viewport()->height();
    for (int i = 0; i < count(); ++i) {
        if (isSectionHidden(i))
            continue;
        const QRect section(sectionPosition(i), 0, sectionSize(i), height);
        painter.setPen(m_captionColor.isValid() ? m_captionColor : palette().buttonText().color());
        const QString text = model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        painter.drawText(section, Qt::AlignCenter, fontMetrics().elidedText(text, Qt::ElideRight, section.width()));
        if (i > 0) {
            painter.setPen(m_separatorPen);
            painter.drawLine(section.left(), 0, section.left(), height);
        }
        if (i == 0 && m_bHasCheckBox) {
            QStyleOptionButton box;
            box.rect = section;
            box.state = QStyle::State_Enabled | QStyle::State_Off;
            if (m_bChecked)
                box.state |= QStyle::State_On;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
            // The press test runs in viewport coordinates, without the scroll offset.
            m_checkBoxArea = style()
                                 ->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this)
                                 .translated(isRightToLeft() ? offset() : -offset(), 0);
            // Skipping the hover test here means a section with the select-all box never shows an
            // arrow.
            continue;
        }
        // The pointer is compared with the section where it appears on screen, but the unshifted
        // rectangle is kept because the painter is still shifted when the arrow is drawn.
        if (section.translated(isRightToLeft() ? offset() : -offset(), 0).contains(cursor)) {
            hovered = i;
            hoveredRect = section;
        }
    }

    if (hovered < 0 || hovered != m_nSortSection || m_sortIcon.isNull())
        return;
    const QString text = model()->headerData(hovered, Qt::Horizontal, Qt::DisplayRole).toString();
    const int textWidth = fontMetrics().horizontalAdvance(text);
    const int left = (hoveredRect.width() - textWidth) / 2;
    // The arrow needs a caption narrower than the space on either side of it, under a third of the
    // section. At width 200, a text of 60 leaves 70 and passes; a text of 80 leaves 60 and gets no
    // arrow.
    if (textWidth >= left)
        return;
    const int side = int(hoveredRect.height() * 0.3);
    const QRect box(hoveredRect.left() + left + 4, hoveredRect.top(), side, hoveredRect.height());
    // A section without a recorded order counts as ascending; an order reset by a new model draws none.
    const int order = m_sortOrders.value(hovered, 0);
    if (order != 0 && order != 1)
        return;
    // One icon supplies both arrows: its Normal mode for ascending, its Selected mode for
    // descending.
    const QIcon::Mode mode = order == 1 ? QIcon::Selected : QIcon::Normal;
    const QPixmap arrow = m_sortIcon.pixmap(QSize(side, side), mode);
    // The pixmap can be smaller than requested, so it is set against the box's right edge and
    // centred vertically. The + 1 is needed because QRect::right() is left + width - 1: a 9 px
    // arrow in a 13 px box starts 4 px in.
    const QRect target(box.right() - arrow.width() + 1, box.top() + (box.height() - arrow.height()) / 2, arrow.width(),
                       arrow.height());
    painter.drawPixmap(target, arrow);
}
