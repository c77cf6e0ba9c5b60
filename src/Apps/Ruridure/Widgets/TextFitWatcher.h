#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// A check for translations: under the debug category "ruridure.widgets.textfit", each widget
// shown has its labels', buttons', skinned combo entries', tabs', group-box titles' and header
// sections' texts measured against the room their widgets give them,
// and every text that cannot show whole is logged ("clipped" with the widget, its window, the
// text and the widths), and each walk ends with "checked" and the window's title. Off, as it costs
// a walk over each window shown, unless the category is on.
class QTextFitWatcher : public QObject
{
public:
    // Watches the application's widgets from now on when the category is enabled.
    static void InstallIfEnabled();

    // The texts of `root` and its shown descendants that their widgets cut, one line each.
    static QStringList ClippedTexts(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QTextFitWatcher(QObject *parent);

    QSet<QWidget *> m_pending;
    QSet<QString> m_reported;
};
