/*
 * Builds two narrow rows of the playback controls, one with the device name and a button that
 * unfolds its channels, the other with the zoom of the time scale. Both work against the shared
 * manager: its signals update the rows, and the rows read the device, recording limits and view
 * spans back from it when they need them. In the zoom row the slider value is the single state,
 * since buttons and manager both act through it and the label follows its changes.
 */
#include "PlayBackCtrlRows.h"

#include "PlayBackCtrlManager.h"
#include "SkinValues.h"
#include "ZUDCustomSlider.h"

#include "Widgets/PsButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const QColor kRowText(170, 190, 206);
constexpr int kRowHeight = 20;

// Without pictures for the id the button is still made, just with none loaded. The size is capped
// last, after loading, on each side separately: 24 by 22 becomes 20 by 20, while 16 by 18 stays as
// it is.
UI::PsButton *RowButton(QWidget *parent, unsigned int style, const QString &name, GUI_SKIN::CSkinEntry *skin,
                        unsigned int id)
{
    auto *button = new UI::PsButton(parent, style, name);
    if (GUI_SKIN::ButtonImages *images = PlaybackSkin::Buttons(skin, id))
        button->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled, 5);
    // The rows are 20 pixels high and the skin's pictures larger: the button keeps to its row and
    // draws its picture scaled into it, where a larger button was cut at the row's edge.
    button->setFixedSize(qMin(button->width(), kRowHeight), qMin(button->height(), kRowHeight));
    return button;
}

void StyleLabel(QLabel *label, GUI_SKIN::CSkinEntry *skin, unsigned short font)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::Window, PlaybackSkin::Define(skin, 10, QColor(17, 33, 48)));
    palette.setColor(QPalette::All, QPalette::WindowText, PlaybackSkin::Define(skin, 8, kRowText));
    label->setPalette(palette);
    label->setFont(PlaybackSkin::Font(skin, font));
    // A QLabel does not paint its Window colour by itself; without this the background set above
    // would not show.
    label->setAutoFillBackground(true);
}

} // namespace

ZUDPlayBackDeviceRootInfoWidget::ZUDPlayBackDeviceRootInfoWidget(ZUDPlayBackCtrlManager *manager,
                                                                 GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : ColorWidget(parent, PlaybackSkin::Define(skin, 10, QColor(17, 33, 48)), kRowText)
    , m_pManager(manager)
    , m_pSkin(skin)
{
    setFixedSize(186, kRowHeight);
    m_pLabel = new QLabel(tr("REC Information"), this);
    StyleLabel(m_pLabel, skin, 40);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pButton = RowButton(this, UI::PsButton::PsStyle_Selectable, QStringLiteral("btnCamInfoOpen"), skin, 37);
    // A picture alone says nothing of what the button does.
    m_pButton->ActiveTooltip(tr("Channels"), 3000);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(7);
    layout->addWidget(m_pButton);
    layout->addSpacing(7);
    // The label takes all remaining width: 186 less 30 of spacing and at most 20 for the button
    // leaves it 136 pixels or more.
    layout->addWidget(m_pLabel, 1);
    layout->addSpacing(16);

    // The slot drops the signal's device and asks the manager again, so the manager has to hold
    // the new device before it emits.
    connect(manager, QOverload<TySpDeviceInfo>::of(&ZUDPlayBackCtrlManager::changeDevice), this,
            &ZUDPlayBackDeviceRootInfoWidget::deviceChange);
    connect(m_pButton, &QAbstractButton::clicked, this, &ZUDPlayBackDeviceRootInfoWidget::infoBtnStateChange);
    connect(this, &ZUDPlayBackDeviceRootInfoWidget::camInfoVisbale, manager,
            &ZUDPlayBackCtrlManager::setChildDeviceRecInfoShow);
}

// Having no device is treated like a camera: the button springs back and nothing is emitted.
// Otherwise the selection after the click is the wanted visibility, so selected shows the channel
// rows and deselected hides them.
void ZUDPlayBackDeviceRootInfoWidget::infoBtnStateChange()
{
    const TySpDeviceInfo device = m_pManager->getDeviceInfo();
    if (!device || IsCameraDevice(device->GetDeviceType())) {
        // The click toggled the button already: a camera has no channel rows to show.
        m_pButton->DeSelect();
        return;
    }
    emit camInfoVisbale(m_pButton->isSelected());
}

void ZUDPlayBackDeviceRootInfoWidget::deviceChange()
{
    const TySpDeviceInfo device = m_pManager->getDeviceInfo();
    if (device) {
        const QString name = device->GetDeviceName(true);
        m_pLabel->setToolTip(name);
        // The text is cut to the label's width at this moment, and the tooltip set above keeps the
        // full name readable.
        m_pLabel->setText(m_pLabel->fontMetrics().elidedText(name, Qt::ElideRight, m_pLabel->width()));
    } else {
        m_pLabel->setText(tr("REC Information"));
    }
    // Channel rows opened for the previous device are folded away. The hide request is emitted
    // here because infoBtnStateChange is tied to a click, and none happened.
    if (m_pButton->isSelected()) {
        emit camInfoVisbale(false);
        m_pButton->DeSelect();
    }
}

ZUDPlayBackTimeRangeCtrl::ZUDPlayBackTimeRangeCtrl(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin,
                                                   QWidget *parent)
    : ColorWidget(parent, PlaybackSkin::Define(skin, 10, QColor(17, 33, 48)), kRowText)
    , m_pManager(manager)
{
    setFixedSize(185, kRowHeight);
    m_pZoomIn = RowButton(this, 0, QStringLiteral("zoomin"), skin, 51);
    // With auto-repeat a held button keeps emitting clicked, so the zoom goes on stepping until it
    // is released.
    m_pZoomIn->setAutoRepeat(true);
    m_pZoomOut = RowButton(this, 0, QStringLiteral("zoomout"), skin, 52);
    m_pZoomOut->setAutoRepeat(true);
    m_pZoomIn->ActiveTooltip(tr("Zoom In"), 3000);
    m_pZoomOut->ActiveTooltip(tr("Zoom Out"), 3000);
    // The skin may have no pictures for the handle; the slider then gets four null pointers
    // instead of a read through a null one.
    GUI_SKIN::ButtonImages *handle = PlaybackSkin::Buttons(skin, 53);
    m_pSlider = new ZUDTimelineRnageSlider(handle ? handle->normal : nullptr, handle ? handle->pressed : nullptr,
                                           handle ? handle->over : nullptr, handle ? handle->disabled : nullptr,
                                           PlaybackSkin::Define(skin, 10, QColor(17, 33, 48)),
                                           PlaybackSkin::Define(skin, 11, QColor(12, 23, 34)), this);
    m_pSlider->setOrientation(Qt::Horizontal);
    // The four positions 0 to 3 are the indexes that setRangeText passes to the manager's
    // viewRange.
    m_pSlider->setRange(0, 3);
    m_pSlider->setValue(0);
    m_pSlider->setPageStep(1);
    m_pSlider->setFixedWidth(80);
    m_pSlider->setContentsMargins(0, 0, 0, 0);
    // This text stands until the slider first changes, because setRangeText runs only on
    // valueChanged.
    m_pLabel = new QLabel(tr("1h"), this);
    StyleLabel(m_pLabel, skin, 36);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(8);
    layout->addWidget(m_pZoomIn);
    layout->addSpacing(5);
    layout->addWidget(m_pSlider);
    layout->addSpacing(5);
    layout->addWidget(m_pZoomOut);
    layout->addSpacing(14);
    layout->addWidget(m_pLabel);
    layout->addSpacing(4);

    connect(m_pZoomIn, &QAbstractButton::clicked, m_pSlider, &ZUDTimelineRnageSlider::zoomIn);
    connect(m_pZoomOut, &QAbstractButton::clicked, m_pSlider, &ZUDTimelineRnageSlider::zoomOut);
    // QSlider emits valueChanged only for a value that differs, so a manager that answers a slider
    // move with the same index does not start a loop.
    connect(manager, &ZUDPlayBackCtrlManager::changeRangeIndex, m_pSlider, &QSlider::setValue);
    connect(m_pSlider, &QSlider::valueChanged, this, &ZUDPlayBackTimeRangeCtrl::changeSliderValue);
    connect(m_pSlider, &QSlider::valueChanged, this, &ZUDPlayBackTimeRangeCtrl::setRangeText);
}

QString ZUDPlayBackTimeRangeCtrl::rangeText() const
{
    return m_pLabel->text();
}

// The recording's length is compared before the span gets a name, so a view wider than the
// recording reads MAX. With 7200 seconds recorded, a span of 3600 shows 1H and one of 14400 shows
// MAX; with exactly 14400 recorded, the latter shows 4H.
void ZUDPlayBackTimeRangeCtrl::setRangeText(int index)
{
    const unsigned long long span = m_pManager->viewRange(index);
    if (m_pManager->recEnd() - m_pManager->recStart() < span) {
        m_pLabel->setText(tr("MAX"));
        return;
    }
    switch (span) {
    case 3600:
        m_pLabel->setText(tr("1H"));
        break;
    case 14400:
        m_pLabel->setText(tr("4H"));
        break;
    case 43200:
        m_pLabel->setText(tr("12H"));
        break;
    case 86400:
        m_pLabel->setText(tr("1D"));
        break;
    // Spans without a label of their own also read MAX, so a new span in the manager needs its
    // case here.
    default:
        m_pLabel->setText(tr("MAX"));
        break;
    }
}
