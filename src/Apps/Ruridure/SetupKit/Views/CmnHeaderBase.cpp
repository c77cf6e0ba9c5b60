#include "CmnHeaderBase.h"

#include "Container/VxContainer.h"
#include "Widgets/FlatStyle.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

QCmnHeaderBase::QCmnHeaderBase(QAbstractItemView *view, VxContainer *container, bool hasCheckBox, const char *context)
    : QHeaderView(Qt::Horizontal, view)
    , m_pContainer(container)
    , m_bHasCheckBox(hasCheckBox)
    , m_context(context)
{
    setHighlightSections(false);
    setFrameShape(QFrame::NoFrame);
    setMinimumSectionSize(height());
    setMouseTracking(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setSectionsMovable(false);
    setStretchLastSection(true);
    applySkin();
}

void QCmnHeaderBase::applySkin()
{
    if (!m_pContainer || !(m_pSkinEntry = m_pContainer->GetSkinEntry()))
        return;
    QColor *caption = m_pSkinEntry->get_define_color(15);
    SetFontEx(m_pSkinEntry->get_font(33), caption, caption);
    if (QColor *background = m_pSkinEntry->get_define_color(11))
        SetBackgroundColors(*background, *background, *background);
    GUI_SKIN::LineInfos *line = m_pSkinEntry->get_skin_line_info(1);
    if (!line)
        return;
    m_bSkinned = true;
    m_separatorPen.setWidth(line->width);
    if (QColor *color = m_pSkinEntry->get_define_color(9))
        m_separatorPen.setColor(*color);
    setFixedHeight(44);
    if (GUI_SKIN::IconImages *icon = m_pSkinEntry->get_icon_image(5); icon && icon->icon)
        m_sortIcon = *icon->icon;

    auto *style = new QFlatStyle(this->style(), this);
    if (m_bHasCheckBox) {
        GUI_SKIN::ButtonImages *off = m_pSkinEntry->get_button_image(79);
        GUI_SKIN::ButtonImages *on = m_pSkinEntry->get_button_image(80);
        if (!off || !on) {
            delete style; // the platform's check box stays
            return;
        }
        style->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    }
    setStyle(style);
}

void QCmnHeaderBase::SetHeaderStringList(QStringList captions)
{
    m_captions = std::move(captions);
}

void QCmnHeaderBase::SetFontEx(QFont *font, QColor *caption, QColor *other)
{
    if (font) {
        setFont(*font);
        const int height = qMax(30, int(QFontMetrics(*font).height() * 1.25));
        setMinimumHeight(height);
        setMaximumHeight(height);
    }
    if (caption)
        m_captionColor = *caption;
    if (other) {
        m_secondText = *other;
        m_thirdText = *other;
    }
}

void QCmnHeaderBase::SetBackgroundColors(QColor fill, QColor second, QColor third)
{
    m_fillColor = fill;
    m_secondBackground = second;
    m_thirdBackground = third;
}

void QCmnHeaderBase::SetOpacity(double opacity)
{
    m_opacity = opacity;
    viewport()->update();
}

QString QCmnHeaderBase::translatedCaption(int section) const
{
    if (section < 0 || section >= m_captions.size())
        return QString();
    return QCoreApplication::translate(m_context, m_captions.at(section).toUtf8().constData());
}

void QCmnHeaderBase::changeEvent(QEvent *event)
{
    QHeaderView::changeEvent(event);
    if (!model() || event->type() != QEvent::LanguageChange)
        return;
    for (int i = 0; i < count() && i < m_captions.size(); ++i)
        model()->setHeaderData(i, Qt::Horizontal, translatedCaption(i), Qt::DisplayRole);
}
