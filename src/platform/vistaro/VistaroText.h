#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QString>

// One line of text that a tile draws at every repaint (its caption, its clock), drawn where and as
// QPainter::drawText(rect, flags, text) draws it, with its layout kept for the next repaint while
// the text, the rectangle's size, the flags and the font stay the same. drawText lays the text
// out again each time: a sixteen-tile wall repainting hundreds of times a second spent some forty
// heap blocks a repaint on it, on the GUI thread's arena among the blocks that stay.
//
// Only plain lines with an alignment: text with line breaks or tabs, other flags, or a painter
// that is turned or scaled goes to drawText as before.
class CVistaroText
{
public:
    void draw(QPainter &painter, const QRect &rect, int flags, const QString &text)
    {
        if (text.isEmpty() || !rect.isValid())
            return;
        if (!suitable(painter, flags, text)) {
            painter.drawText(rect, flags, text);
            return;
        }
        if (text != m_string || rect.size() != m_size || flags != m_flags || painter.font() != m_font) {
            m_string = text;
            m_size = rect.size();
            m_flags = flags;
            m_font = painter.font();
            m_text.setText(text);
            m_text.setTextFormat(Qt::PlainText);
            m_text.prepare(QTransform(), m_font);
            // Where drawText puts the line inside the rectangle, from the same layout rules.
            const QRectF place(QPointF(0, 0), QSizeF(m_size));
            const QRectF bounds = QFontMetricsF(m_font, painter.device()).boundingRect(place, flags, text);
            m_offset = bounds.topLeft();
            // drawText clips to the rectangle only when the text reaches out of it.
            m_clipped = !place.contains(bounds);
        }
        const QPointF at = QPointF(rect.topLeft()) + m_offset;
        if (m_clipped) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.drawStaticText(at, m_text);
            painter.restore();
        } else {
            painter.drawStaticText(at, m_text);
        }
    }

private:
    static bool suitable(const QPainter &painter, int flags, const QString &text)
    {
        constexpr int alignment = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
        if ((flags & ~alignment) != 0 || (flags & (Qt::AlignJustify | Qt::AlignAbsolute | Qt::AlignBaseline)) != 0)
            return false;
        if (painter.worldTransform().type() > QTransform::TxTranslate)
            return false;
        // Leading and trailing spaces move a right-aligned line differently in drawText's two rules
        // (the place it reports and the place it draws at).
        if (text.front().isSpace() || text.back().isSpace())
            return false;
        for (const QChar c : text)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator || c.category() == QChar::Other_Control)
                return false;
        return true;
    }

    QStaticText m_text;
    QString m_string;
    QSize m_size;
    int m_flags = 0;
    QFont m_font;
    QPointF m_offset;
    bool m_clipped = false;
};
