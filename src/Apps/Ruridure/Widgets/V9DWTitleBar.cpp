/*
 * Builds a left-aligned title label on a coloured band, all in the constructor; the methods only
 * read the label afterwards. Without a skin, or where it lacks a font or colour, Qt's default
 * stays.
 */
#include "V9DWTitleBar.h"

#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QLabel>

V9DWTitleBar::V9DWTitleBar(QString title, GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QWidget(parent)
    , m_pSkin(skin)
{
    m_pTitle = new QLabel(title, this);
    m_pTitle->setFixedHeight(28);
    m_pTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(37) : nullptr)
        m_pTitle->setFont(*font);
    if (QColor *text = m_pSkin ? m_pSkin->get_define_color(15) : nullptr) {
        QPalette palette = m_pTitle->palette();
        palette.setColor(QPalette::All, QPalette::WindowText, *text);
        m_pTitle->setPalette(palette);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft);
    auto *left = new QHBoxLayout;
    left->setAlignment(Qt::AlignLeft);
    left->setContentsMargins(8, 0, 0, 0);
    left->addWidget(m_pTitle);
    auto *right = new QHBoxLayout;
    right->setAlignment(Qt::AlignRight);
    right->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right);

    QPalette band;
    if (QColor *colour = m_pSkin ? m_pSkin->get_define_color(11) : nullptr)
        band.setColor(QPalette::All, QPalette::Window, *colour);
    setPalette(band);
    // A plain child widget does not paint its palette's Window colour unless this is set, so the
    // band would not show.
    setAutoFillBackground(true);
}

// Gives the label's current size, so the result changes when the layout resizes the label.
QSize V9DWTitleBar::minimumSizeHint() const
{
    return m_pTitle->size();
}

QString V9DWTitleBar::title() const
{
    return m_pTitle->text();
}
