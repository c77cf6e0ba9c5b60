#include "BookMarkRegisterWidget.h"

#include "ColorWidget.h"
#include "FrameLessTitle.h"
#include "SkinValues.h"

#include "Widgets/WidgetFactory.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

bool IsDialogClosingKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

QOrviaButton *DialogButton(const QString &text, QSize size, QWidget *parent)
{
    QOrviaButton *button = CreateOrviaButton(1, size, QString(), 68, eImgType_ButtonImage, parent);
    if (button) {
        button->setAutoDefault(false);
        button->SetTooltip(text, 3000);
        button->setText(text);
    }
    return button;
}

} // namespace

BookMarkRegisterWidget::BookMarkRegisterWidget(GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_pSkin(skin)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, PlaybackSkin::Define(skin, 9, QColor(17, 33, 48)));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(516, 151);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    m_pTitle = new FrameLessTitle(skin, this);
    m_pTitle->setTitleText(tr("Add Bookmark"));
    layout->addWidget(m_pTitle);
    layout->addSpacing(12);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(30);
    auto *label = new QLabel(tr("Name"), this);
    label->setFont(PlaybackSkin::Font(skin, 19));
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::All, QPalette::WindowText, PlaybackSkin::Define(skin, 8, QColor(170, 190, 206)));
    label->setPalette(labelPalette);
    label->setFixedWidth(44);
    row->addWidget(label);
    row->addSpacing(16);
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), this);
    m_pNameEdit->setFixedHeight(34);
    m_pNameEdit->setText(tr("Bookmark 1"));
    row->addWidget(m_pNameEdit, 1);
    row->addSpacing(30);
    layout->addLayout(row);
    layout->addSpacing(12);
    auto *separator = new ColorWidget(this, PlaybackSkin::Define(skin, 4), QColor(170, 190, 206));
    separator->setFixedHeight(1);
    layout->addWidget(separator);
    layout->addSpacing(8);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    m_pSave = DialogButton(tr("Save"), QSize(140, 34), this);
    m_pCancel = DialogButton(tr("Cancel"), QSize(140, 34), this);
    buttons->addWidget(m_pSave);
    buttons->addSpacing(8);
    buttons->addWidget(m_pCancel);
    buttons->addSpacing(30);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_pTitle, &FrameLessTitle::mouseMove, this, &BookMarkRegisterWidget::moveWindow);
    connect(m_pTitle, &FrameLessTitle::pushClose, this, &BookMarkRegisterWidget::closeWidget);
    connect(m_pSave, &QAbstractButton::clicked, this, &BookMarkRegisterWidget::save);
    connect(m_pCancel, &QAbstractButton::clicked, this, &BookMarkRegisterWidget::closeWidget);
    if (parent)
        move(parent->mapToGlobal(parent->rect().center()) - rect().center());
}

void BookMarkRegisterWidget::setDefaultName(QString name)
{
    m_pNameEdit->setText(name);
}

void BookMarkRegisterWidget::moveWindow(QPoint pt)
{
    move(pt);
}

void BookMarkRegisterWidget::save()
{
    m_strName = m_pNameEdit->text();
    accept();
}

void BookMarkRegisterWidget::closeWidget()
{
    m_strName.clear();
    reject();
}

void BookMarkRegisterWidget::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(PlaybackSkin::Define(m_pSkin, 4));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void BookMarkRegisterWidget::keyPressEvent(QKeyEvent *event)
{
    if (IsDialogClosingKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
