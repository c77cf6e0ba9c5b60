#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QScrollBar;
class QTextBrowser;
class QTextStream;
class QFile;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {

class TitlebarEx;

// The about box: icon, version and platform, build date, and the licence agreement "eula.txt"
// from the program's folder in a scrolling text view. Fixed size from the skin; it closes only
// through its title bar's close button.
class AboutDlg : public QDialog
{
    Q_OBJECT

public:
    AboutDlg(QWidget *parent, Qt::WindowFlags f, VxContainer *container, QString sText);
    ~AboutDlg() override;

    void initialize();

    QString versionLabelText() const;
    QString licenceText() const;
    TitlebarEx *titleBar() const { return m_pTitleBar; }

    // Filled by the creator before initialize().
    QString m_sVersion;
    QString m_sPlatform;
    QString m_sIconPath;
    QString m_sDate;
    // The licence file; "<program folder>/eula.txt" unless changed before initialize().
    QString m_sEulaPath;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void moveWindow(QPoint pt);
    void closeWindow();

private:
    TitlebarEx *m_pTitleBar = nullptr;
    VxContainer *m_pContainer = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QFile *m_pEulaFile = nullptr;
    QTextStream *m_pEulaStream = nullptr;
    QColor m_bgColor;
    QScrollBar *m_pScrollBar = nullptr;
    QTextBrowser *m_pText = nullptr;
    QLabel *m_pVersionLabel = nullptr;
};

} // namespace REZEZIVED2
