#pragma once

// The two-colour rule under the criteria of the log panel and the search pages: the upper half of
// its height in one colour, the lower half in the other.
#include <QColor>
#include <QWidget>

class SeparatorWidget : public QWidget
{
public:
    SeparatorWidget(QColor upper, QColor lower, QWidget *parent);

    QColor upperColor() const { return m_upper; }
    QColor lowerColor() const { return m_lower; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_upper;
    QColor m_lower;
};
