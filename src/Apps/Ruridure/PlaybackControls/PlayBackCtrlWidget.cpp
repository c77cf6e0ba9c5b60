/*
 * Builds the playback area once, in the constructor, and afterwards reacts to signals. The
 * children are wired together here: function bar, zoom control and recording bars drive the time
 * line's scene, and the scene sends its band rectangle back to the recording bars so that both can
 * use one horizontal scale. Two states change the height, the thumbnail strip and the per-channel
 * rows. The manager holds both as flags, and the heights are worked out from those flags, not from
 * the children. A slot here resizes or shows children and then emits widgetHeightChange, so the
 * flag has to be right by then.
 */
#include "PlayBackCtrlWidget.h"

#include "DeviceRecinfoView.h"
#include "PlayBackCtrlManager.h"
#include "PlayBackCtrlRows.h"
#include "ScrollGraphicsView.h"
#include "SkinValues.h"
#include "TimeLineGraphicsView.h"
#include "ZUDPlayBackFuncWidget.h"

#include "Widgets/OrviaLabel.h"
#include "Widgets/PsButton.h"
#include "Widgets/WidgetFactory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Equals 183 - 102 in the two height functions below. Change all three together, or the height
// reported to the panel and the children's real heights drift apart.
constexpr int kThumbnailStrip = 81;

} // namespace

// With thumbnails and child rows this gives 183 + 92 = 275, with neither 102. The 92 is a fixed
// share for the rows, whatever the number of channels.
int PlayBackCtrlWidget::DefaultHeight(bool thumbnails, bool childRows)
{
    return (thumbnails ? 183 : 102) + (childRows ? 92 : 0);
}

// Here each channel counts with its full row height, so with zero channels the child rows add
// nothing, while DefaultHeight still adds its 92.
int PlayBackCtrlWidget::MaximumHeight(bool thumbnails, bool childRows, int channels)
{
    return (thumbnails ? 183 : 102) + (childRows ? RecInfoGeometry::kRowHeight * channels : 0);
}

PlayBackCtrlWidget::PlayBackCtrlWidget(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QWidget(parent)
    , m_pManager(manager)
    , m_pSkin(skin)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
    const QColor background = PlaybackSkin::Define(skin, 10, QColor(17, 33, 48));
    const QColor line = PlaybackSkin::Define(skin, 17, QColor(44, 68, 90));

    // Made without a parent; adding the grid to the main layout further down gives it this widget
    // as parent, which then owns it.
    m_pFuncWidget = new ZUDPlayBackFuncWidget(manager, nullptr, background);
    m_pFuncWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pTimeLine = new TimeLineGraphicsView(manager, skin, this);
    m_pTimeLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pRootRow = new ZUDPlayBackDeviceRootInfoWidget(manager, skin, this);
    m_pRootRow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pRecInfo = new DeviceRecinfoView(manager, skin, this);
    m_pRecInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pRangeCtrl = new ZUDPlayBackTimeRangeCtrl(manager, skin, this);
    m_pRangeCtrl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pScroll = new ScrollGraphicsView(manager, this);
    m_pScroll->setFixedHeight(20);
    m_pScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_pFuncWidget, 1, 0);
    // The time line spans grid rows 1 and 2, so it stands beside both the function bar and the
    // root row under it.
    grid->addWidget(m_pTimeLine, 1, 1, 2, 3);
    grid->addWidget(m_pRootRow, 2, 0);
    auto *bars = new QHBoxLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->addWidget(m_pRecInfo);

    auto *left = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_pRangeCtrl);
    left->addWidget(CreateVLineFrame(line, 1));
    QOrviaButton *leftArrow = CreateOrviaButton(8, QSize(14, 14), QString(), 33, eImgType_ButtonImage, this);
    QOrviaButton *rightArrow = CreateOrviaButton(8, QSize(14, 14), QString(), 34, eImgType_ButtonImage, this);
    leftArrow->setObjectName(QStringLiteral("scrollLeft"));
    rightArrow->setObjectName(QStringLiteral("scrollRight"));
    leftArrow->SetTooltip(tr("Scroll Left"), 3000);
    rightArrow->SetTooltip(tr("Scroll Right"), 3000);
    left->addWidget(leftArrow);
    left->addWidget(m_pScroll, 3);
    left->addWidget(rightArrow);
    connect(leftArrow, &QAbstractButton::clicked, m_pScroll->scrollScene(), &ScrollGraphicsScene::moveLeftOneStep);
    connect(rightArrow, &QAbstractButton::clicked, m_pScroll->scrollScene(), &ScrollGraphicsScene::moveRightOneStep);

    auto *legend = new QHBoxLayout;
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(0);
    // A single pixel in the line colour, stretched by the label to the full height of the row,
    // makes the vertical rule before the legend.
    auto *separator = new QLabel(this);
    separator->setFixedWidth(1);
    QPixmap dot(1, 1);
    dot.fill(line);
    separator->setPixmap(dot);
    separator->setScaledContents(true);
    legend->addWidget(separator);
    // QT_TR_NOOP only marks the words for translation; tr() in the loop looks them up. The
    // spacings leave 12 pixels at both outer ends and 20 between entries.
    const struct
    {
        const char *text;
        unsigned short pixmap;
        int leading;
        int trailing;
    } entries[] = {{QT_TR_NOOP("Continuous"), 68, 12, 20},
                   {QT_TR_NOOP("Motion"), 69, 0, 20},
                   {QT_TR_NOOP("Alarm"), 66, 0, 20},
                   {QT_TR_NOOP("Video Loss"), 70, 0, 20},
                   {QT_TR_NOOP("Panic"), 67, 0, 12}};
    const QColor legendText = PlaybackSkin::Define(skin, 15, Qt::white);
    for (const auto &entry : entries) {
        legend->addSpacing(entry.leading);
        auto *picture = new QLabel(this);
        // Without a skin or a picture the label stays empty and the entry still gets its text.
        if (GUI_SKIN::PixmapImages *image = skin ? skin->get_pixmap_image(entry.pixmap) : nullptr)
            if (image->image)
                picture->setPixmap(*image->image);
        legend->addWidget(picture);
        legend->addSpacing(6);
        auto *text = new QOrviaLabel(tr(entry.text), this, QOrviaLabel::eLabelAttribute(1));
        // The label keeps the font's address: the skin's own font, not a copy.
        QFont *font = skin ? skin->get_font(38) : nullptr;
        if (font) {
            text->SetFont(font);
            // It measures with the font it paints in.
            text->setFont(*font);
        }
        // 54 pixels, or the text's width where a translation is longer ("Durchgehend" was cut).
        text->setMaximumWidth(qMax(54, text->fontMetrics().horizontalAdvance(text->text()) + 2));
        text->SetTextColor(legendText, legendText, legendText, legendText, legendText);
        text->SetSelect(true);
        legend->addWidget(text);
        legend->addSpacing(entry.trailing);
    }
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addLayout(left);
    bottom->addLayout(legend);

    auto *main = new QVBoxLayout(this);
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    main->setAlignment(Qt::AlignTop);
    main->addLayout(grid);
    main->addLayout(bars);
    main->addWidget(CreateHLineFrame(line, 1));
    main->addLayout(bottom);

    TimeLineGraphicsScene *scene = m_pTimeLine->timeLineScene();
    connect(m_pRootRow, &ZUDPlayBackDeviceRootInfoWidget::camInfoVisbale, this, &PlayBackCtrlWidget::showCamRecInfo);
    connect(m_pFuncWidget, &ZUDPlayBackFuncWidget::addBookMark, scene, &TimeLineGraphicsScene::addBookMark);
    connect(m_pFuncWidget, &ZUDPlayBackFuncWidget::prepareExport, scene, &TimeLineGraphicsScene::prepareExport);
    connect(m_pFuncWidget, &ZUDPlayBackFuncWidget::prepareEndExport, scene, &TimeLineGraphicsScene::prepareEndExport);
    connect(m_pRangeCtrl, &ZUDPlayBackTimeRangeCtrl::changeSliderValue, scene, &TimeLineGraphicsScene::updateViewRange);
    connect(scene, &TimeLineGraphicsScene::scenechangeRect, m_pRecInfo->recInfoScene(),
            &DeviceRecInfoScene::recinfoRectUpdate);
    // The manager's flag first: the time line lays the strip out from it when its height changes.
    connect(m_pFuncWidget, &ZUDPlayBackFuncWidget::signalShowThumbanil, manager,
            &ZUDPlayBackCtrlManager::setShowThumbnail);
    // Has to stay connected after the manager's slot: showThumbnail emits widgetHeightChange, and
    // a receiver that then asks for the height gets it from the manager's flag.
    connect(m_pFuncWidget, &ZUDPlayBackFuncWidget::signalShowThumbanil, this, &PlayBackCtrlWidget::showThumbnail);
    // Turning the wheel over the bars zooms the time line as well. There is no scene event to hand
    // on, hence the null, which zoomStart accepts.
    connect(m_pRecInfo, &DeviceRecinfoView::signalMouseWheel, scene,
            [scene](int delta) { scene->zoomStart(delta, nullptr); });

    // The explicit hide keeps the rows closed when the parent is shown, until showCamRecInfo opens
    // them.
    m_pRecInfo->hide();
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, background);
    setPalette(palette);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // parent would show through the gaps.
    setAutoFillBackground(true);
    // Comes last, when time line and function bar have connected to the manager, so that a play
    // time announced here reaches them.
    manager->setCurrPlayTime(manager->recStart());
}

int PlayBackCtrlWidget::getCurrentDefaultHeight() const
{
    return DefaultHeight(m_pManager->isShowThumbnail(), m_pManager->isChildDeviceRecInfoShow());
}

int PlayBackCtrlWidget::getMaximumHeight() const
{
    return MaximumHeight(m_pManager->isShowThumbnail(), m_pManager->isChildDeviceRecInfoShow(),
                         m_pManager->channelCount());
}

// Adds or removes the strip relative to the present heights, so each call must be a real change of
// state: two calls with true in a row would add 162 pixels. The time line grows from 83 to 164,
// and its resize event lays the scene out again. The function bar changes by the same amount to
// stay level with it.
void PlayBackCtrlWidget::showThumbnail(bool visible)
{
    const int delta = visible ? kThumbnailStrip : -kThumbnailStrip;
    m_pFuncWidget->setFixedHeight(m_pFuncWidget->height() + delta);
    m_pTimeLine->setFixedHeight(m_pTimeLine->height() + delta);
    emit widgetHeightChange();
}

// Changes only the visibility. The height functions read the manager's child-row flag, which this
// slot does not set, so a panel that measures on the signal relies on the flag being up to date.
void PlayBackCtrlWidget::showCamRecInfo(bool visible)
{
    m_pRecInfo->setVisible(visible);
    emit widgetHeightChange();
}
