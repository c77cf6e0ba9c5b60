#pragma once

// The month calendar: a frameless pop-up showing one month as six rows of seven days (Monday
// first) under a title with the previous and next month buttons; it reports the day the operator
// picks and hides itself when it loses the focus. The title follows the date-format preference.
#include <QDate>
#include <QDialog>
#include <QTextBrowser>
#include <QTextTableCell>

#include <functional>

class QLabel;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PsButton;
}

// The text browser that holds a day table and reports the cell under a press or a double-click;
// it selects no text.
class SelectableTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit SelectableTextBrowser(QWidget *parent = nullptr);

    bool containCell(QPoint pos);
    QTextTableCell findCell(QPoint pos);

signals:
    void clickedCell(int row, int col);
    void doubleClickedCell(int row, int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class VxCalendar : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;

    explicit VxCalendar(GUI_SKIN::CSkinEntry *skin);

    QDate shownDate() const { return m_date; }
    QDate cellDate(int row, int col) const;
    QString titleText() const;
    QString titleFormat() const { return m_strTitleFormat; }

signals:
    void selectDate(QDate const &date);

public slots:
    void setDate(QDate date);
    virtual void nextMonth();
    virtual void preMonth();
    void clickDayCell(int row, int col);
    void selectDayCell(int row, int col);

protected slots:
    void slotPreferenceChange();

protected:
    void initWeekTable();
    virtual void insertCalanderText();
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Rebuilds the 42 cells from the Monday on or before the 1st of the shown month; colourOf
    // gives each day's colour (the day, whether it lies in the shown month).
    void writeDayGrid(const std::function<QColor(const QDate &, bool)> &colourOf);
    QVBoxLayout *mainLayout() const { return m_pMainLayout; }

private:
    QLabel *m_pTitle = nullptr;
    QDate m_date;
    QTextBrowser *m_pWeekHeader = nullptr;
    SelectableTextBrowser *m_pDayGrid = nullptr;
    QDate m_arryCalendarCellData[kRows][kColumns];
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QString m_strTitleFormat = QStringLiteral("yyyy MMMM");
    QVBoxLayout *m_pMainLayout = nullptr;
    UI::PsButton *m_pPrev = nullptr;
    UI::PsButton *m_pNext = nullptr;
};
