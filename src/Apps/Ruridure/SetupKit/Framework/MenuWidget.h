#pragma once

// A row of text buttons (a menu strip). Each entry carries a 64-bit item value and a one-byte id
// handed out 1, 2, 3... in the order of adding (wrapping after 255); the id stays with its entry
// while indexes shift. Clicking an entry selects it and reports the current index to the callback,
// also when it was selected already. Fonts, colours, pen and size apply to entries added after.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QSize>
#include <QWidget>

class QHBoxLayout;
class QSignalMapper;
namespace UI {
class QTextColorButton;
}

class QMenuWidget : public QWidget
{
    Q_OBJECT
public:
    class Callback
    {
    public:
        virtual void OnMenuWigetSelChanged(QMenuWidget *menu, int index) = 0;

    protected:
        ~Callback() = default;
    };

    QMenuWidget(QWidget *parent, Callback *callback);
    ~QMenuWidget() override;

    int AddMenu(QString caption);
    void SetItemData(int index, unsigned long long value);
    unsigned long long GetItemData(int index) const;
    int FindItemData(unsigned long long value) const;
    int GetCount() const { return m_entries.size(); }
    int GetCurSel() const { return m_nCurSel; }
    void SetCurSel(int index);
    void HiddenMenu(int id);
    void DeleteMenu(int index);
    void ResetContent();

    // Colours in the skin's order: normal, pressed, hover, disabled, selected.
    void SetMenuFont(QFont *font, QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected);
    void SetLineInfo(int width, QColor color);
    void SetBackgroundColor(QColor color);
    void SetBackgroundMenuColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected);
    void SetButtonSize(QSize size) { m_buttonSize = size; }

    // The entry's button and id; null and -1 outside 0..count-1.
    UI::QTextColorButton *GetButton(int index) const;
    int GetMenuId(int index) const;

signals:
    void clicked(int id);

public slots:
    void slotClickedMenuButton(int id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Entry
    {
        UI::QTextColorButton *button;
        unsigned long long value;
        unsigned char id;
    };
    bool isIndex(int index) const { return index >= 0 && index < m_entries.size(); }

    Callback *m_pCallback;
    QList<Entry> m_entries;
    int m_nCurSel = -1;
    unsigned char m_nNextId = 1;
    QHBoxLayout *m_pLayout;
    QSignalMapper *m_pMapper;
    QPen m_linePen;
    QColor m_bgColors[5]; // skin order: normal, pressed, hover, disabled, selected
    QColor m_textColors[5];
    QColor m_backgroundColor;
    QFont m_menuFont;
    QSize m_buttonSize = QSize(-1, -1);
};
