// The decoder tree offscreen over a real configuration database: which records get rows and
// badges, the menu, the web page, and Channel Reset against the protocol device in decoder mode.
#include "TreesTestHub.h"

#include "DevicePeer.h"

#include "Trees/DecoderFileTreeView.h"
#include "Trees/DecoderTreeView.h"
#include "Widgets/PxLabel.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>

using namespace UI;

namespace {

QStringList g_messages;

QStringList rows(QStandardItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        QString text = item->text();
        for (int child = 0; child < item->rowCount(); ++child) {
            QStandardItem *c = item->child(child);
            const QVariant number = c->data(kTreeBadgeRole);
            const QVariant sub = c->data(kTreeSubBadgeRole);
            text += QStringLiteral(" [%1 %2]")
                        .arg(c->text(),
                             number.isValid()    ? QString::number(number.toUInt() + 1)
                                 : sub.isValid() ? QStringLiteral("SUB")
                                                 : QStringLiteral("-"));
        }
        texts << text;
    }
    return texts;
}

bool isRegistration(const QJsonObject &r)
{
    return r.value("dir").toString() == "in" && r.value("words").toArray().at(0).toInt() == 0x20001;
}

quint32 wordAt(const QByteArray &bytes, int offset)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

} // namespace

class tst_DecoderTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(TreesTest::setUpHub(m_container, &error), qPrintable(error));
        m_hub = QGlobalConfig::GetInstance();
        m_d1 = TreesTest::makeRecorder(PX_DEVICE_DOROZE_SDK_DECODER, PX_DEVICE_VAROD_SDK_NVR_CAM, "D1", 4);
        // Two monitor outputs between the channels.
        for (int i = 0; i < 2; ++i) {
            TySpDeviceInfo monitor = TreesTest::makeDevice(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("M%1").arg(i));
            m_d1->childDevices.insert(2, monitor);
        }
        m_d2 = TreesTest::makeRecorder(PX_DEVICE_DOROZE_SDK_DECODER, PX_DEVICE_VAROD_SDK_NVR_CAM, "D2", 2);
        m_a = TreesTest::makeDevice(PX_DEVICE_DOROZE_CAMERA, "A");
        for (TySpDeviceInfo *device : {&m_d1, &m_a, &m_d2}) {
            (*device)->SetLoginID(QStringLiteral("admin"));
            (*device)->SetLoginPassword(QStringLiteral("secret"));
            QVERIFY(m_hub->CreateDevice(*device, true, false));
        }
        // A channel record repeats its decoder's channel count.
        for (const TySpDeviceInfo &decoder : {m_d1, m_d2})
            for (const TySpDeviceInfo &child : decoder->childDevices)
                child->SetDeviceMaxChannel(decoder->GetDeviceMaxChannel());
        unsigned int number = 3;
        for (const TySpDeviceInfo &channel : m_d1->childDevices)
            channel->SetSequence(number++);
        m_d1->SetSequence(2);
        m_d2->SetSequence(1);
        PxSideContentView::setMessageHook([](int, const QString &text) {
            g_messages << text;
            return true;
        });
    }
    void cleanupTestCase() { PxSideContentView::setMessageHook({}); }
    void init() { g_messages.clear(); }

    // Decoders only, in display order, with their channels (badges by channel number, the last
    // one "SUB") and never a monitor; the count is the number of decoders; nobody logged in: empty.
    void rowsAndCount()
    {
        PxDECTreeView tree(nullptr, &m_container);
        QPxLabel count;
        tree.setCountLabel(&count);
        QCOMPARE(tree.getDeviceCount(), 0);
        emit m_hub->ChangeLogginStatus(true);
        QCOMPARE(rows(tree.GetModel()),
                 QStringList({"D2 [D2 ch1 1] [D2 ch2 SUB]", "D1 [D1 ch1 1] [D1 ch2 2] [D1 ch3 3] [D1 ch4 SUB]"}));
        QTRY_COMPARE(count.text(), QStringLiteral("2"));
        // A second tree shows the same rows.
        PxDECTreeView second(nullptr, &m_container);
        QCOMPARE(second.GetModel(), tree.GetModel());

        const QString admin = m_hub->Get_LoginUser();
        m_hub->Set_LoginUser(QString(), false);
        emit m_hub->ChangeLogginStatus(false);
        QCOMPARE(tree.GetModel()->rowCount(), 0);
        QTRY_COMPARE(count.text(), QString());
        m_hub->Set_LoginUser(admin, false);
        emit m_hub->ChangeLogginStatus(true);
    }

    // Every enabled row gets the same menu; Rename only for one selected row; disabled: none.
    void menu()
    {
        PxDECTreeView tree(nullptr, &m_container);
        emit m_hub->ChangeLogginStatus(true);
        QStandardItem *d1 = tree.GetModel()->item(1);
        QStandardItem *ch = d1->child(0);
        const QModelIndex di = tree.proxyModel()->mapFromSource(d1->index());
        const QModelIndex ci = tree.proxyModel()->mapFromSource(ch->index());
        QVERIFY(tree.menuActions(di).isEmpty());
        d1->setEnabled(true);
        ch->setEnabled(true);
        tree.expandAll();
        tree.selectionModel()->select(ci, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<QAction *> one {tree.connectAction(),      tree.disconnectAction(),
                                    tree.channelResetAction(), nullptr,
                                    tree.webPageAction(),      nullptr,
                                    tree.renameAction()};
        QCOMPARE(tree.menuActions(ci), one);
        tree.selectionModel()->select(di, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(tree.menuActions(di), one.mid(0, 5));
    }

    // Plain HTTP on the setup port, whatever the record's secure-HTTP setting.
    void webPage()
    {
        TySpDeviceInfo device = TreesTest::makeDevice(PX_DEVICE_DOROZE_SDK_DECODER, "W");
        device->SetEnableSSL(true);
        device->SetHTTPPort(8080);
        device->SetHTTPSPort(8443);
        device->SetSetupPort(9000);
        QCOMPARE(PxDECTreeView::decoderWebPage(device).toString(), QStringLiteral("http://127.0.0.1:9000"));
        device->SetAddress(QStringLiteral("a b;c"));
        QVERIFY(PxDECTreeView::decoderWebPage(device).isEmpty());
    }

    // Channel Reset sends one entry for the current row (not the selection), tells the operator
    // of a failure once, and does nothing for a row whose record is gone.
    void channelReset()
    {
        DevicePeer device;
        QString error;
        QVERIFY2(device.start({QStringLiteral("--decoder")}, &error), qPrintable(error));
        PxDECTreeView tree(nullptr, &m_container);
        emit m_hub->ChangeLogginStatus(true);
        for (const TySpDeviceInfo &record : QList<TySpDeviceInfo> {m_d1} + m_d1->childDevices)
            record->SetStreamPort(unsigned(device.port()));
        tree.expandAll();
        QStandardItem *d1 = tree.GetModel()->item(1);
        const QModelIndex third = tree.proxyModel()->mapFromSource(d1->child(2)->index());
        tree.selectionModel()->select(tree.proxyModel()->mapFromSource(d1->child(0)->index()),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        tree.selectionModel()->setCurrentIndex(third, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Success, then the decoder's close: no message. The close waits for the answer to have
        // left: a decoder that closes before it answers has failed the reset. Also with the
        // decoder's answers written in pieces of 8 bytes, a pause after each: the close comes
        // after the last piece, not after the first.
        int round = 0;
        for (const int piece : {0, 8}) {
            ++round;
            QVERIFY(device.command(QStringLiteral("SPLIT %1").arg(piece)));
            tree.channelResetAction()->trigger();
            QVERIFY(device.waitFor(isRegistration, round));
            const QJsonObject reg = device.select(isRegistration).at(round - 1);
            const QByteArray payload = QByteArray::fromHex(reg.value("payload_hex").toString().toLatin1());
            QCOMPARE(wordAt(payload, 4), 1u);
            QCOMPARE(wordAt(payload, 40), 2u);
            QCOMPARE(wordAt(payload, 48), 2u);
            QVERIFY(device.waitFor(
                [](const QJsonObject &r) {
                    return r.value("dir").toString() == "out" && r.value("label").toString() == "register"
                        && !r.contains("error");
                },
                round));
            QVERIFY(device.command(QStringLiteral("CLOSE")));
            QVERIFY(device.waitFor([](const QJsonObject &r) { return r.value("event").toString() == "close"; }, round));
            QTest::qWait(200);
            QCOMPARE(g_messages, QStringList());
        }
        QVERIFY(device.command(QStringLiteral("SPLIT 0")));

        // A refused registration is told once.
        QVERIFY(device.command(QStringLiteral("REGANSWER 1:40:0")));
        tree.channelResetAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(g_messages, QStringList({"The channel reset failed."}), 15000);

        // A decoder nobody listens for.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const unsigned dead = closed.serverPort();
        closed.close();
        channel3()->SetStreamPort(dead);
        g_messages.clear();
        tree.channelResetAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(g_messages, QStringList({"The channel reset failed."}), 15000);

        // The record is gone from the hub: nothing is sent.
        channel3()->SetStreamPort(unsigned(device.port()));
        TySpDeviceInfo gone = TreesTest::makeDevice(PX_DEVICE_DOROZE_SDK_DECODER, "Gone");
        gone->SetStreamPort(unsigned(device.port()));
        auto *row = new QStandardItem(QStringLiteral("Gone"));
        row->setData(int(TREE_DATA_DEVICE), kTreeKindRole);
        row->setData(QVariant::fromValue(gone), kTreeRecordRole);
        tree.GetModel()->appendRow(row);
        tree.setCurrentIndex(tree.proxyModel()->mapFromSource(row->index()));
        const int opened
            = device.select([](const QJsonObject &r) { return r.value("event").toString() == "open"; }).size();
        tree.channelResetAction()->trigger();
        QTest::qWait(200);
        QCOMPARE(device.select([](const QJsonObject &r) { return r.value("event").toString() == "open"; }).size(),
                 opened);
    }

    // The file tree: a file double-clicked emits nothing, a folder three levels down emits its chain
    // of three, a file's path holds its folders, an entry with neither flag is a file, no current
    // row gives no path.
    void fileTree()
    {
        PxDECFileTreeView tree(nullptr);
        tree.resize(300, 400);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QList<QList<QStandardItem *>> asked;
        connect(&tree, &PxDECFileTreeView::sigSubSearch, this, [&](QList<QStandardItem *> chain) { asked << chain; });
        const auto entry = [](const QString &name, bool folder, bool file) {
            _XDI_PATH path;
            path.name = name;
            path.folder = folder;
            path.file = file;
            return path;
        };
        QStandardItem *root = tree.GetModel()->invisibleRootItem();
        tree.addItem(root, entry("a", true, false));
        tree.addItem(root, entry("top.avi", false, true));
        tree.addItem(root, entry("odd", false, false));
        QStandardItem *a = tree.GetModel()->item(0);
        tree.addItem(a, entry("b", true, false));
        QStandardItem *b = a->child(0);
        tree.addItem(b, entry("c", true, false));
        tree.addItem(b, entry("f.avi", false, true));
        tree.expandAll();
        QCOMPARE(tree.GetModel()->item(2)->data(kTreeKindRole).toInt(), int(TREE_DATA_DEC_FILE));
        QCOMPARE(tree.GetModel()->item(0)->data(kTreeKindRole).toInt(), int(TREE_DATA_DEC_FOLDER));

        const auto dclick = [&](QStandardItem *item) {
            const QModelIndex index = tree.proxyModel()->mapFromSource(item->index());
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
        };
        dclick(tree.GetModel()->item(1));
        QCOMPARE(asked.count(), 0);
        dclick(b->child(0));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0), QList<QStandardItem *>({a, b, b->child(0)}));

        QVERIFY(tree.getCurrentPathItem().isEmpty() || tree.currentIndex().isValid());
        tree.setCurrentIndex(tree.proxyModel()->mapFromSource(b->child(1)->index()));
        QStringList names;
        for (const _XDI_PATH &path : tree.getCurrentPathItem())
            names << path.name;
        QCOMPARE(names, QStringList({"a", "b", "f.avi"}));
        tree.removeChilds(b);
        QCOMPARE(b->rowCount(), 0);
        tree.clear();
        QCOMPARE(tree.GetModel()->rowCount(), 0);
        QVERIFY(tree.getCurrentPathItem().isEmpty());
    }

private:
    TySpDeviceInfo channel3() const
    {
        for (const TySpDeviceInfo &child : m_d1->childDevices)
            if (child->GetDeviceName() == QLatin1String("D1 ch3"))
                return child;
        return {};
    }

    TestContainer m_container;
    QGlobalConfig *m_hub = nullptr;
    TySpDeviceInfo m_d1;
    TySpDeviceInfo m_d2;
    TySpDeviceInfo m_a;
};

int main(int argc, char *argv[])
{
    return TreesTest::run<tst_DecoderTree>(argc, argv, "tst_decodertree");
}

#include "tst_decodertree.moc"
