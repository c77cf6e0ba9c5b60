#include "DecoderFileDialog.h"

#include "TreesLog.h"

#include "Device/DeviceInfo.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <vector>

namespace UI {

namespace {

const char *const kMmcCommand = "ls\t/mmc/";
const char *const kUsbCommand = "ls\t/usb/";

} // namespace

// ---- A medium's page ----------------------------------------------------------------------------

QDECLoadPage::QDECLoadPage(const QSharedPointer<DEVICE_INFO> &decoder, const QString &rootCommand, QWidget *parent)
    : PixmapWidget(parent, QString())
    , m_decoder(decoder)
    , m_rootCommand(rootCommand)
{
    init();
}

void QDECLoadPage::init()
{
    if (m_pLayout)
        return;
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 10, 0, 0);
    m_pLayout->setSpacing(0);
    createWidget();
    m_pLayout->addWidget(m_pTree);
    connect(m_pTree, &PxDECFileTreeView::sigSubSearch, this, &QDECLoadPage::sltSubSearch);
}

void QDECLoadPage::createWidget()
{
    if (!m_pTree)
        m_pTree = new PxDECFileTreeView(this);
}

bool QDECLoadPage::isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    static const QString refused = QStringLiteral("/\\'\"`$;&|<>()[]{}*?!~#= ");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c))
            return false;
    return true;
}

QList<_XDI_PATH> QDECLoadPage::list(const QString &command) const
{
    CXDIManage *session = m_decoder ? GetXDIManager()->Get(int(m_decoder->GetManagerID())) : nullptr;
    if (!session)
        return {};
    std::vector<_XDI_PATH> entries;
    // The result is not looked at: a failed listing shows as an empty folder.
    session->GetPath(command.toStdString(), entries);
    QList<_XDI_PATH> safe;
    for (const _XDI_PATH &entry : entries) {
        if (isSafeEntryName(entry.name))
            safe << entry;
        else
            qCWarning(lcTrees) << "left out a storage entry whose name a command cannot carry:" << entry.name;
    }
    return safe;
}

void QDECLoadPage::init_path()
{
    const QList<_XDI_PATH> entries = list(m_rootCommand);
    m_pTree->clear();
    QStandardItem *root = m_pTree->GetModel()->invisibleRootItem();
    for (const _XDI_PATH &entry : entries)
        m_pTree->addItem(root, entry);
}

void QDECLoadPage::sltSubSearch(QList<QStandardItem *> lstParent)
{
    if (lstParent.isEmpty())
        return;
    QString command = m_rootCommand;
    for (QStandardItem *item : qAsConst(lstParent))
        command += item->text() + QLatin1Char('/');
    const QList<_XDI_PATH> entries = list(command);
    QStandardItem *folder = lstParent.last();
    m_pTree->removeChilds(folder);
    for (const _XDI_PATH &entry : entries)
        m_pTree->addItem(folder, entry);
}

QList<_XDI_PATH> QDECLoadPage::getCurrentPathItem() const
{
    return m_pTree ? m_pTree->getCurrentPathItem() : QList<_XDI_PATH>();
}

QDECLoadMMC::QDECLoadMMC(const QSharedPointer<DEVICE_INFO> &decoder, QWidget *parent)
    : QDECLoadPage(decoder, QString::fromLatin1(kMmcCommand), parent)
{ }

QDECLoadUSB::QDECLoadUSB(const QSharedPointer<DEVICE_INFO> &decoder, QWidget *parent)
    : QDECLoadPage(decoder, QString::fromLatin1(kUsbCommand), parent)
{ }

// ---- The dialog ---------------------------------------------------------------------------------

QDECLoadFileDialog::QDECLoadFileDialog(const QSharedPointer<DEVICE_INFO> &decoder, QWidget *parent)
    : QBaseDialog(parent)
    , m_decoder(decoder)
{
    init();
    setFixedSize(586, 560);
}

void QDECLoadFileDialog::init()
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QDECLoadFileDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QDECLoadFileDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QDECLoadFileDialog::slotClickedBtnCancel);
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QPxLabel::clicked, this, [this, index] { slotMapper(index); });
    }
    m_labels.value(0)->setSelect(true);
    page(0)->init_path();
}

void QDECLoadFileDialog::makeTitleWidget()
{
    makeTitleStrip(tr("Load File"));
}

void QDECLoadFileDialog::makeContentWidget()
{
    auto *row = new QWidget(m_pContentWidget);
    m_pRowLayout = new QHBoxLayout(row);
    m_pRowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowLayout->setSpacing(0);
    makeContentLeftWidget();
    makeStackedWidget();
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->addWidget(row, 0, 0);
}

void QDECLoadFileDialog::makeContentLeftWidget()
{
    m_pMediumColumn = new PixmapWidget(nullptr, QString());
    if (QColor *colour = m_pSkin ? m_pSkin->get_define_color(10) : nullptr)
        m_pMediumColumn->setColors(*colour);
    m_pMediumColumn->setFixedWidth(200);
    m_pMediumColumn->setBGRectAdjusted(1, 0, 0, 0);
    m_pMediumColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(m_pMediumColumn);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    const QString texts[] = {tr("SD Card"), tr("USB")};
    for (int index = 0; index < 2; ++index) {
        auto *label = new QPxLabel(texts[index], m_pMediumColumn);
        label->setTextColor(QColor(248, 248, 248));
        label->setNormalTextColor(QColor(248, 248, 248));
        label->setOverTextColor(QColor(248, 248, 248));
        label->setSelectedTextColor(QColor(248, 248, 248));
        if (QFont *font = m_pSkin ? m_pSkin->get_font(19) : nullptr)
            label->setFont(*font);
        label->setFixedHeight(40);
        label->setDrawBackGround(true);
        label->setBackGroundColor(Qt::transparent, Qt::transparent, QColor(6, 65, 114), Qt::transparent);
        label->setContentsMargins(20, 0, 20, 0);
        layout->addWidget(label);
        m_labels.insert(index, label);
    }
    layout->addStretch(1);
    m_pRowLayout->addWidget(m_pMediumColumn);
}

void QDECLoadFileDialog::makeStackedWidget()
{
    m_pStack = new QStackedWidget;
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pStack->addWidget(new QDECLoadMMC(m_decoder, m_pStack));
    m_pStack->addWidget(new QDECLoadUSB(m_decoder, m_pStack));
    m_pStack->setCurrentIndex(0);
    m_pRowLayout->addWidget(m_pStack, 1);
}

void QDECLoadFileDialog::makeBottomWidget()
{
    if (m_pBottomSpacer) {
        m_pBottomLayout->removeItem(m_pBottomSpacer);
        delete m_pBottomSpacer;
        m_pBottomSpacer = nullptr;
    }
    m_pBottomLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    makeOkCancelButtons(tr("OK"), tr("Cancel"), false);
    m_pBtnOk->setFixedWidth(134);
    m_pBtnCancel->setFixedWidth(134);
}

QDECLoadPage *QDECLoadFileDialog::page(int index) const
{
    return m_pStack ? qobject_cast<QDECLoadPage *>(m_pStack->widget(index)) : nullptr;
}

int QDECLoadFileDialog::currentPage() const
{
    return m_pStack ? m_pStack->currentIndex() : -1;
}

void QDECLoadFileDialog::slotMapper(int nIndex)
{
    QDECLoadPage *shown = page(nIndex);
    if (!shown)
        return;
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        it.value()->setSelect(it.key() == nIndex);
    m_pStack->setCurrentIndex(nIndex);
    shown->init_path();
}

void QDECLoadFileDialog::slotClickedBtnOk()
{
    m_sSelectPath.clear();
    const int index = currentPage();
    const QList<_XDI_PATH> chain = page(index) ? page(index)->getCurrentPathItem() : QList<_XDI_PATH>();
    if (!chain.isEmpty() && !chain.last().folder) {
        QString path = index == 0 ? QStringLiteral("/mmc") : QStringLiteral("/usb");
        for (const _XDI_PATH &entry : chain)
            path += QLatin1Char('/') + entry.name;
        m_sSelectPath = path;
        done(1);
        return;
    }
    auto *box = new QColorMessageBox(QColorMessageBox::Information, QString(), tr("Please select a file."),
                                     QColorMessageBox::DoneOnly, this, m_pSkin);
    box->exec();
    delete box;
}

void QDECLoadFileDialog::slotClickedBtnCancel()
{
    done(0);
}

void QDECLoadFileDialog::slotClickedBtnClose()
{
    done(0);
}

} // namespace UI
