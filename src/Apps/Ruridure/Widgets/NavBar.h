/*
 * Signals gain context as they climb through three widget levels. A selectable row announces
 * itself, a group's signals pair that row with the group, and the bar boils the choice down to one
 * unsigned number for its owner. Selection and pointer-over travel as two parallel chains, and the
 * bar remembers a group and item pair for each of them, which its painting helpers take as
 * arguments.
 */
#pragma once

// A vertical navigation bar for a pop-up menu: groups of items, each with a menu index that
// menu_click reports when it is chosen; 999 when the bar's window loses activation.
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// QLabel has no clicked signal of its own, so this overrides the mouse release handler. Because
// clicked is overloaded, a pointer-to-member connection has to name the argument list, for
// instance with qOverload.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});

signals:
    void clicked();
    void clicked(ClickableLabel *label);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Selected and overed are independent flags, so a widget can be both at once; both start false.
// The isSelected property is read-only and has no NOTIFY signal, so watchers need the selected
// signals.
class SelectableWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected)
public:
    explicit SelectableWidget(QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    bool isOvered() const { return m_overed; }

public slots:
    void select();
    void select(bool isSelected);
    void unselect();
    // This slot shares its name with the signal below and the argument type decides which one is
    // called. A SelectableWidget pointer picks the signal, while a pointer to an unrelated widget
    // type would convert to bool and pick the slot.
    void over(bool isOvered);
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

signals:
    void selected();
    void selected(SelectableWidget *widget);
    void over(SelectableWidget *widget);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_selected = false;
    bool m_overed = false;
};

class NavBarItem : public SelectableWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QPixmap icon READ icon WRITE setIcon)
public:
    NavBarItem(QWidget *parent, uint menuIdx);
    NavBarItem(const QString &text, QWidget *parent, uint menuIdx);
    NavBarItem(const QPixmap &icon, const QString &text, QWidget *parent, uint menuIdx);

    QString text() const;
    void setText(const QString &text);
    QPixmap icon() const;
    void setIcon(const QPixmap &icon);
    // No setter exists for the index, so it is chosen at construction.
    uint getMenuIdx() const { return m_menuIdx; }
    void setTextColor(const QColor &color);
    // Hands out the inner label itself, so changes made through it bypass setText and
    // setTextColor.
    QLabel *textLabel() const { return m_text; }

    void addSpacing(int size);
    void addWidget(QWidget *widget, int stretch = 0);
    void insertSpacing(int index, int size);
    void insertWidget(int index, QWidget *widget, int stretch = 0);

private:
    QHBoxLayout *m_layout;
    QLabel *m_icon;
    QLabel *m_text;
    uint m_menuIdx;
};

class NavBarGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE expand)
public:
    explicit NavBarGroup(QWidget *parent = nullptr);
    NavBarGroup(const QString &title, QWidget *parent = nullptr);

    void addItem(NavBarItem *item);
    NavBarItem *addItem(const QString &text, uint menuIdx);
    NavBarItem *addItem(const QPixmap &icon, const QString &text, uint menuIdx);
    void addItem(NavBarItem *item, uint index);
    // The index comes before the menu index, and both are integers that convert silently, so
    // swapped arguments still compile.
    NavBarItem *addItem(const QPixmap &icon, const QString &text, int index, uint menuIdx);
    // Compares pointers, not contents: two items with the same text and menu index are different
    // entries. The search is linear.
    bool containsItem(NavBarItem *item) const { return m_items.contains(item); }
    QString title() const;
    void setTitle(const QString &title);
    void setTitleColor(const QColor &color);
    bool isExpanded() const { return m_expanded; }

public slots:
    void expand(bool expand);

signals:
    void selected(NavBarGroup *group, NavBarItem *item);
    void over(NavBarGroup *group, NavBarItem *item);
    void expanded(NavBarGroup *group);

private slots:
    void onItemSelected(SelectableWidget *item);
    void onItemOvered(SelectableWidget *item);
    void onTitleClicked();

private:
    // The list holds plain pointers, so removing an entry or destroying the list deletes no item.
    QList<NavBarItem *> m_items;
    ClickableLabel *m_title;
    QVBoxLayout *m_layout;
    bool m_expanded = true;
};

class NavBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    explicit NavBar(QWidget *parent = nullptr);

    void addGroup(NavBarGroup *group);
    NavBarGroup *addGroup(const QString &title);
    bool containsGroup(NavBarGroup *group) const;
    void addItem(NavBarGroup *group, NavBarItem *item);
    NavBarItem *addItem(NavBarGroup *group, const QString &text, uint menuIdx);
    NavBarItem *addItem(NavBarGroup *group, const QPixmap &icon, const QString &text, uint menuIdx);
    QColor backgroundColor() const { return m_background; }
    // Stores the colour without calling update(); a caller that needs it on screen at once has to
    // request a repaint.
    void setBackgroundColor(const QColor &color) { m_background = color; }
    QColor selectionColor() const { return m_selection; }
    void setSelectionColor(const QColor &color) { m_selection = color; }

signals:
    void menu_click(uint flag);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onItemSelected(NavBarGroup *group, NavBarItem *item);
    void onItemOvered(NavBarGroup *group, NavBarItem *item);
    void onGroupExpanded(NavBarGroup *group);

private:
    // The double pointers fit both the selected and the overed pair below, so one routine can
    // replace either pair in place.
    void highlight(NavBarGroup *group, NavBarItem *item, NavBarGroup **keptGroup, NavBarItem **keptItem);
    void drawBand(QPainter &painter, NavBarGroup *group, NavBarItem *item) const;

    QVBoxLayout *m_layout;
    QColor m_background = QColor(223, 228, 234);
    QColor m_selection = QColor(166, 166, 166);
    // Null in these four pointers means that nothing is selected or under the pointer, which is
    // the starting state.
    NavBarGroup *m_selectedGroup = nullptr;
    NavBarItem *m_selectedItem = nullptr;
    NavBarGroup *m_overedGroup = nullptr;
    NavBarItem *m_overedItem = nullptr;
};

// The selection colour darkened by `amount` per channel, never below 0 (a dark selection colour
// would otherwise give an invalid colour and no band at all).
QColor navBarShade(const QColor &color, int amount);
