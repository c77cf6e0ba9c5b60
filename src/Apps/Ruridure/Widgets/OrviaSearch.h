#pragma once

// The search box: a skinned line edit and the search-image button in a row, their signals
// relayed, and the button's image showing whether there is anything to search for.
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"

class QHBoxLayout;
class QOrviaButton;
class QOrviaLineEdit;

class QOrviaSearch : public UI::PixmapWidget
{
    Q_OBJECT
public:
    // The edit and the button become children of the box through its layout.
    QOrviaSearch(QOrviaLineEdit *edit, QOrviaButton *button, QWidget *parent);

    QOrviaLineEdit *GetOrviaLineEdit() const { return m_pLineEdit; }
    QOrviaButton *GetOrviaButton() const { return m_pButton; }

signals:
    void sigTextChanged(QString sText);
    void sigBtnClicked();

private slots:
    void slotTextChanged(const QString &text);

private:
    void init();

    QOrviaLineEdit *m_pLineEdit;
    QOrviaButton *m_pButton;
    QHBoxLayout *m_pLayout = nullptr;
};

// Kinds 0 and 1 (the field and box colours differ); any other kind gives null and builds nothing.
QOrviaSearch *CreateOrviaSearch(eOrviaType kind, QString placeholder, QWidget *parent);
