#pragma once

#include "Widgets/PixmapWidget.h"

#include <QList>

class QHBoxLayout;
class QOrviaButton;
class QPixmap;
class QSignalMapper;
class VxContainer;

namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class QPxLabel;

// The header of one side-panel section: an icon, labels (the title, then the count identified as
// "volumeLabel") and optional image buttons. A press anywhere on it emits clicked() (the section
// folds or unfolds on it); a press on a button emits clicked(QString) with the button's object name.
class QPxToolBoxHeader : public PixmapWidget
{
    Q_OBJECT

public:
    QPxToolBoxHeader(QWidget *parent, VxContainer *container, bool noIcon);

    void setICon(QPixmap *normal, QPixmap *selected);
    void addLabel(QPxLabel *label);
    void addButton(QOrviaButton *button);
    // The first label or button of that identity or object name (case-sensitive), else null.
    QPxLabel *getLabelWidget(const QString &identity) const;
    QOrviaButton *getOrviaBtnWidget(const QString &name) const;
    PixmapWidget *iconWidget() const { return m_pIcon; }

signals:
    void clicked(const QString &name);

private slots:
    void slotClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void forward(QEvent *event);

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QHBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pIconLayout = nullptr;
    QHBoxLayout *m_pLabelLayout = nullptr;
    QHBoxLayout *m_pButtonLayout = nullptr;
    QWidget *m_pIconArea = nullptr;
    QWidget *m_pLabelArea = nullptr;
    QWidget *m_pButtonArea = nullptr;
    PixmapWidget *m_pIcon = nullptr;
    QList<QPxLabel *> m_labels;
    QList<QOrviaButton *> m_buttons;
    QSignalMapper *m_pMapper = nullptr;
    bool m_bNoIcon;
    bool m_bSelected = false;
};

} // namespace UI
