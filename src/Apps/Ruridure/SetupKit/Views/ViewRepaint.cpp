/*
 * Connects the pressed, moved and released signals of two scroll bars to a full viewport update.
 */
#include "ViewRepaint.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>

namespace SetupViews {
void RepaintWithSliders(QAbstractItemView *view, QScrollBar *vertical, QScrollBar *horizontal, QHeaderView *header)
{
    // The view is dereferenced at once and must not be null, whereas header may be. Call this once
    // per view, as a repeated call adds the connections again.
    QWidget *viewport = view->viewport();
    for (QScrollBar *bar : {vertical, horizontal}) {
        QObject::connect(bar, &QAbstractSlider::sliderPressed, viewport, qOverload<>(&QWidget::update));
        QObject::connect(bar, &QAbstractSlider::sliderMoved, viewport, qOverload<>(&QWidget::update));
        QObject::connect(bar, &QAbstractSlider::sliderReleased, viewport, qOverload<>(&QWidget::update));
    }
    if (header)
        QObject::connect(horizontal, &QAbstractSlider::sliderMoved, header->viewport(), qOverload<>(&QWidget::update));
}
} // namespace SetupViews
