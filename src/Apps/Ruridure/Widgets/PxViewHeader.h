#pragma once

// A header strip: a label at the left and named image buttons at the right, on an optional
// background image. A click on a button is announced with the button's name. The background
// image is not owned; buttons become children of the header and outlive their removal.
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSignalMapper;
class QSpacerItem;

namespace UI {

class PsButton;

class QPxViewHeader : public QWidget
{
    Q_OBJECT
public:
    explicit QPxViewHeader(QWidget *parent = nullptr);

    void setHeaderLabelText(const QString &text);
    bool addButton(const QString &name, PsButton *button);
    bool removeButton(const QString &name);
    void setDrawOpacity(double opacity);
    void setBackImagePixmap(QPixmap *pixmap);
    QSize sizeHint() const override;

    QLabel *headerLabel() const { return m_label; }
    PsButton *button(const QString &name) const { return m_buttons.value(name, nullptr); }

signals:
    void clicked(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_mainLayout;
    QHBoxLayout *m_buttonLayout;
    QLabel *m_label;
    QSpacerItem *m_spacer;
    QSignalMapper *m_mapper;
    QMap<QString, PsButton *> m_buttons;
    double m_opacity = 1.0;
    QPixmap *m_background = nullptr;
};

} // namespace UI
