/*
 * Runs the catalogue store on real XML files. Some tests open the catalogue delivered to the
 * test's binary folder and check its content, its format and the way from each model to a plug-in
 * name; the others write small catalogues into temporary folders to check lookups, searches,
 * damaged files and paths. The usual path is to write the files, open and initialize a store on
 * the folder, fetch a model by id and let it ask the same store for its protocol, whose file name
 * then goes to the library loader. Entities fetched this way point back to their store, so it has
 * to live as long as they are asked for more. Lookups work only between Initialize and
 * Uninitialize.
 */
#include "Device/Catalogue/DataStore.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityDeviceType.h"
#include "Device/Catalogue/EntityExportFile.h"
#include "Device/Catalogue/EntityList.h"
#include "Device/Catalogue/EntityManufacture.h"
#include "Device/Catalogue/EntityModelType.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/EntityRelatedFile.h"

#include "Basis/Common/LibWrapBase.h"
#include "Basis/Common/XmlSerializer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The order matters: the format test picks these names by index, 0 for the device models up to 6
// for the export files.
const QStringList kCatalogueFiles = {
    QStringLiteral("DeviceModels.xml"), QStringLiteral("DeviceTypes.xml"), QStringLiteral("Manufactures.xml"),
    QStringLiteral("ModelTypes.xml"),   QStringLiteral("Protocols.xml"),   QStringLiteral("RelatedFiles.xml"),
    QStringLiteral("ExportFiles.xml"),
};

// Gives only id, name and protocol id, so the other fields of the model take their defaults. The
// name is inserted as it is, without escaping.
QByteArray modelXml(qint64 id, qint64 protocolId, const QByteArray &name = "Model")
{
    return "\t<DeviceModel><DeviceModelID>" + QByteArray::number(id) + "</DeviceModelID><Name>" + name
        + "</Name><ProtocolID>" + QByteArray::number(protocolId) + "</ProtocolID></DeviceModel>\n";
}

// The file name goes in unescaped, which lets a test pass a character reference such as &#47;
// through to the XML reader. The entry's name is made from the id: 7 gives P7.
QByteArray protocolXml(qint64 id, const QByteArray &fileName, const QByteArray &extension = "so")
{
    return "\t<Protocol><ProtocolID>" + QByteArray::number(id) + "</ProtocolID><Name>P" + QByteArray::number(id)
        + "</Name><FileName>" + fileName + "</FileName><FileExtName>" + extension + "</FileExtName></Protocol>\n";
}

// Wraps entries in a root element. The name of the root is up to the caller, so a test can also
// put one kind's list into another kind's file.
QByteArray list(const QByteArray &element, const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + element + ">\n" + entries + "</" + element + ">\n";
}

// A catalogue folder of the test's own; stores opened on it read from it as their path 1.
class CCatalogueFolder
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // A failed check here leaves only this helper: the test is marked as failed but runs on. The
    // bytes are written without text translation, so a test can later compare the file with what
    // it passed in.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    std::unique_ptr<CDataStore> open() const
    {
        // The path is kept in a local because constData() points into it; it stays valid through
        // construction and Initialize.
        const QString folder = path();
        auto store = std::make_unique<CDataStore>(nullptr, folder.constData());
        // Files must be written before open() is called, since the lists are filled here. Tests of
        // the state before Initialize build their store themselves.
        store->Initialize();
        return store;
    }

private:
    // Removes the folder with its files when it goes out of scope. Tests declare the folder before
    // the store, so the store is destroyed first.
    QTemporaryDir m_dir;
};

// T has to be the class the store keeps for that kind, for example CEntityDeviceModelBase for
// device models. The result of the copy is not checked, so a refused copy looks the same as an
// empty kind.
template<class T>
CEntityList<T> entries(const IDataStore &store, int kind)
{
    CEntityList<T> copy;
    store.CopyEntityList(kind, &copy);
    return copy;
}

// A file that can't be opened gives an empty array, just like an empty file, so a test that must
// tell them apart checks for the file itself.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a kind from the store, writes it again with the serializer and compares the text with the
// file. A value lost in reading, a field left out of the file or a different line end makes the
// two differ.
template<class T>
void compareWithSerializerText(const IDataStore &store, int kind, const QString &fileName)
{
    CEntityList<T> list = entries<T>(store, kind);
    // Checked first, so that a file that was not read at all is reported by its name and not as a
    // long text difference.
    QVERIFY2(!list.isEmpty(), qPrintable(fileName));
    QCOMPARE(CXmlSerializer::ToXml(&list), QString::fromUtf8(readAll(store.GetStorePath(1) + '/' + fileName)));
}

using ProtocolIdFn = unsigned int (*)();

} // namespace

class tst_DataStore : public QObject
{
    Q_OBJECT

private slots:
    void deliveredCatalogueFillsEveryKind();
    void deliveredModelsLeadToDeliveredPlugins_data();
    void deliveredModelsLeadToDeliveredPlugins();
    void everyDeliveredModelLeadsToAPluginName();
    void deliveredFilesAreInTheSerializersFormat();
    void deliveredFilesPassXmllint();

    void walkFromModelEndsInAResolvedPluginFunction();
    void protocolFileNameThatIsNotPlainIsNotLoaded_data();
    void protocolFileNameThatIsNotPlainIsNotLoaded();
    void unknownModelOrProtocolLeadsToNoPlugin();

    void badFileLeavesOnlyItsKindEmpty_data();
    void badFileLeavesOnlyItsKindEmpty();
    void strayAndUnknownElementsArePassedOver();
    void folderWithoutFilesGivesSevenEmptyKinds();
    void laterDuplicateWinsAndKeysRunInSignedOrder();
    void findEntitiesMatchesByPropertyCode();

    void pathsDefaultToTheProgramFolder();
    void lookupsFailBeforeInitializeAndAfterUninitialize();
    void copyEntityListReplacesTheDestination();
    void getEntityIntoAnotherKindSetsOnlyTheCatalogue();
    void resultListOfAnotherClassIsLeftUntouched();
};

// Asks for each kind by itself, because a file that can't be read leaves just its own kind empty
// and would otherwise go unnoticed.
void tst_DataStore::deliveredCatalogueFillsEveryKind()
{
    const QString folder = QStringLiteral(TEST_BIN_DIR);
    CDataStore store(nullptr, folder.constData());
    store.Initialize();

    QVERIFY(!entries<CEntityDeviceModelBase>(store, CatalogueKind::DeviceModel).isEmpty());
    QVERIFY(!entries<CEntityDeviceType>(store, CatalogueKind::DeviceType).isEmpty());
    QVERIFY(!entries<CEntityManufacture>(store, CatalogueKind::Manufacture).isEmpty());
    QVERIFY(!entries<CEntityModelType>(store, CatalogueKind::ModelType).isEmpty());
    QVERIFY(!entries<CEntityProtocol>(store, CatalogueKind::Protocol).isEmpty());
    QVERIFY(!entries<CEntityRelatedFile>(store, CatalogueKind::RelatedFile).isEmpty());
    QVERIFY(!entries<CEntityExportFile>(store, CatalogueKind::ExportFile).isEmpty());

    CEntityManufacture maker;
    // One lookup by key shows that the entries hold their fields, beyond the lists not being
    // empty.
    QVERIFY(store.GetEntity(CatalogueKind::Manufacture, 1, &maker));
    QCOMPARE(maker.GetName(), QStringLiteral("Doroze"));
}

// The model ids are the ones that registration and discovery give device records.
void tst_DataStore::deliveredModelsLeadToDeliveredPlugins_data()
{
    // Several models may share a plug-in: 6, 9 and 13 all lead to DevProto4, 7 and 8 to DevProto3.
    QTest::addColumn<qint64>("modelId");
    QTest::addColumn<QString>("plugin");
    QTest::newRow("the maker's camera") << qint64(6) << QStringLiteral("DevProto4");
    QTest::newRow("the maker's recorder") << qint64(7) << QStringLiteral("DevProto3");
    QTest::newRow("the maker's second recorder") << qint64(8) << QStringLiteral("DevProto3");
    QTest::newRow("ONVIF camera") << qint64(9) << QStringLiteral("DevProto4");
    QTest::newRow("SDK device") << qint64(11) << QStringLiteral("DevProto6");
    QTest::newRow("RTSP camera") << qint64(13) << QStringLiteral("DevProto4");
}

void tst_DataStore::deliveredModelsLeadToDeliveredPlugins()
{
    QFETCH(qint64, modelId);
    QFETCH(QString, plugin);
    const QString folder = QStringLiteral(TEST_BIN_DIR);
    CDataStore store(nullptr, folder.constData());
    store.Initialize();

    CEntityDeviceModel model;
    // The store keeps base-class models, but the derived class is accepted as a target and
    // receives the store pointer, which GetProtocol needs below.
    QVERIFY(store.GetEntity(CatalogueKind::DeviceModel, modelId, &model));
    QCOMPARE(model.GetDeviceModelID(), modelId);
    // A second lookup takes place here: the model passes its protocol id to the store it came
    // from.
    QCOMPARE(model.GetProtocol().GetFileName(), plugin);
}

void tst_DataStore::everyDeliveredModelLeadsToAPluginName()
{
    const QString folder = QStringLiteral(TEST_BIN_DIR);
    CDataStore store(nullptr, folder.constData());
    store.Initialize();
    // A catalogue entry that names any other plug-in fails the test, so this list has to grow
    // together with the delivered plug-ins.
    const QStringList delivered
        = {QStringLiteral("DevProto3"), QStringLiteral("DevProto4"), QStringLiteral("DevProto6")};

    const CEntityList<CEntityDeviceModelBase> models
        = entries<CEntityDeviceModelBase>(store, CatalogueKind::DeviceModel);
    // Without this check an empty list would skip the loop and the test would pass without looking
    // at a single model.
    QVERIFY(!models.isEmpty());
    for (const CEntityDeviceModelBase &stored : models) {
        CEntityDeviceModel model;
        // The list holds base-class copies, so each model is fetched again by its key into the
        // derived class, on which GetProtocol is called.
        QVERIFY(store.GetEntity(CatalogueKind::DeviceModel, stored.GetKey(), &model));
        const CEntityProtocol protocol = model.GetProtocol();
        // Kept in a local so that the pointer given to the checks below stays valid while a
        // message is printed.
        const QByteArray what = "model " + QByteArray::number(model.GetDeviceModelID());
        // An id of 0 is what GetProtocol gives when no entry fits, so this catches a model whose
        // protocol id leads nowhere.
        QVERIFY2(protocol.GetProtocolID() != 0, what.constData());
        QCOMPARE(protocol.GetProtocolID(), model.GetProtocolID());
        QVERIFY2(CLibWrapBase::IsPlainLibraryName(protocol.GetFileName()), what.constData());
        QVERIFY2(delivered.contains(protocol.GetFileName()), what.constData());
    }
}

// The files hold every field of every entry in field order, exactly as the serializer would
// write them, so reading and writing agree on the format.
void tst_DataStore::deliveredFilesAreInTheSerializersFormat()
{
    const QString folder = QStringLiteral(TEST_BIN_DIR);
    CDataStore store(nullptr, folder.constData());
    store.Initialize();
    // Class, kind and file name have to belong together in each call. A failed comparison returns
    // from the helper only, so the remaining files are still compared.
    compareWithSerializerText<CEntityDeviceModelBase>(store, CatalogueKind::DeviceModel, kCatalogueFiles[0]);
    compareWithSerializerText<CEntityDeviceType>(store, CatalogueKind::DeviceType, kCatalogueFiles[1]);
    compareWithSerializerText<CEntityManufacture>(store, CatalogueKind::Manufacture, kCatalogueFiles[2]);
    compareWithSerializerText<CEntityModelType>(store, CatalogueKind::ModelType, kCatalogueFiles[3]);
    compareWithSerializerText<CEntityProtocol>(store, CatalogueKind::Protocol, kCatalogueFiles[4]);
    compareWithSerializerText<CEntityRelatedFile>(store, CatalogueKind::RelatedFile, kCatalogueFiles[5]);
    compareWithSerializerText<CEntityExportFile>(store, CatalogueKind::ExportFile, kCatalogueFiles[6]);
}

void tst_DataStore::deliveredFilesPassXmllint()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        // On the build server a missing tool is an error, so the check can't drop out unnoticed;
        // on a developer's machine the test is only skipped.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("xmllint is missing");
        QSKIP("xmllint is missing (package libxml2-utils)");
    }
    for (const QString &name : kCatalogueFiles) {
        const QString path = QStringLiteral(TEST_BIN_DIR "/") + name;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QProcess lint;
        // xmllint reports problems on its error channel; merging the channels puts them into the
        // failure message below.
        lint.setProcessChannelMode(QProcess::MergedChannels);
        lint.start(xmllint, {QStringLiteral("--noout"), path});
        // Also false when the program could not be started. Each file gets up to 30 seconds of its
        // own.
        QVERIFY(lint.waitForFinished(30000));
        // The exit code means something only after a normal exit, so the exit status is checked
        // first.
        QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
                 qPrintable(name + QLatin1String(": ") + QString::fromLocal8Bit(lint.readAll())));
    }
}

// The session layer's path: the record's model id, its protocol, the folder and file name
// handed to the loader, the bare library name found beside the program, one export resolved.
void tst_DataStore::walkFromModelEndsInAResolvedPluginFunction()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    // Model 42 points to protocol 7, and protocol 7 to the file name TestProtoWalk. The five other
    // files are missing, which leaves their kinds empty without disturbing these two.
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(42, 7)));
    folder.write(QStringLiteral("Protocols.xml"), list("Protocols", protocolXml(7, "TestProtoWalk")));
    const auto store = folder.open();

    CEntityDeviceModel model;
    QVERIFY(store->GetEntity(CatalogueKind::DeviceModel, 42, &model));
    const CEntityProtocol protocol = model.GetProtocol();
    QCOMPARE(protocol.GetFileName(), QStringLiteral("TestProtoWalk"));

    CLibWrapBase loader;
    // The temporary folder holds only XML files, so the library can't come from the path passed
    // here.
    QVERIFY(loader.LoadBy(store->GetStorePath(1), protocol.GetFileName(), protocol.GetFileExtName()));
    // The loader built the name from its parts: lib, then TestProtoWalk, then a dot and the
    // extension so from the catalogue.
    QCOMPARE(loader.FileName(), QStringLiteral("libTestProtoWalk.so"));
    // GetProc gives an untyped address. The function type has to match the export exactly, no
    // arguments and an unsigned int result, since the compiler can't check it.
    const auto protocolId = reinterpret_cast<ProtocolIdFn>(loader.GetProc(0, "XDIGetProtocolID"));
    QVERIFY(protocolId);
    // 4242 is the number the test plug-in returns, which proves that this very library was loaded
    // and called.
    QCOMPARE(protocolId(), 4242u);
}

void tst_DataStore::protocolFileNameThatIsNotPlainIsNotLoaded_data()
{
    // Each name breaks the plain form in another way: by a folder part, a leading slash, a dot or
    // a blank.
    QTest::addColumn<QByteArray>("fileName");
    QTest::newRow("parent folder") << QByteArray("../bin/TestProtoWalk");
    QTest::newRow("absolute path") << QByteArray("/tmp/TestProtoWalk");
    QTest::newRow("with extension") << QByteArray("TestProtoWalk.so");
    QTest::newRow("blank inside") << QByteArray("Test ProtoWalk");
    // &#47; is the XML reference for a slash, so the name read from the file is ../TestProtoWalk.
    // The check therefore has to work on the decoded text, not on the bytes in the file.
    QTest::newRow("escaped slash") << QByteArray("..&#47;TestProtoWalk");
}

void tst_DataStore::protocolFileNameThatIsNotPlainIsNotLoaded()
{
    QFETCH(QByteArray, fileName);
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(42, 7)));
    folder.write(QStringLiteral("Protocols.xml"), list("Protocols", protocolXml(7, fileName)));
    const auto store = folder.open();

    CEntityDeviceModel model;
    QVERIFY(store->GetEntity(CatalogueKind::DeviceModel, 42, &model));
    const CEntityProtocol protocol = model.GetProtocol();
    // The entry itself is read as usual; the name is turned down only when the loader gets it.
    // This check makes sure that the failure below does not come from a missing entry.
    QCOMPARE(protocol.GetProtocolID(), qint64(7));

    CLibWrapBase loader;
    QVERIFY(!loader.LoadBy(store->GetStorePath(1), protocol.GetFileName(), protocol.GetFileExtName()));
    QVERIFY(!loader.IsLoaded());
}

void tst_DataStore::unknownModelOrProtocolLeadsToNoPlugin()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    // The model asks for protocol 99, while the only protocol has id 7.
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(42, 99)));
    folder.write(QStringLiteral("Protocols.xml"), list("Protocols", protocolXml(7, "TestProtoWalk")));
    const auto store = folder.open();

    // A protocol id that no entry has.
    CEntityDeviceModel model;
    // The model is found even though its protocol id leads nowhere: entries are not checked
    // against other kinds when they are read.
    QVERIFY(store->GetEntity(CatalogueKind::DeviceModel, 42, &model));
    CEntityProtocol protocol = model.GetProtocol();
    QCOMPARE(protocol.GetProtocolID(), qint64(0));
    QVERIFY(protocol.GetName().isEmpty() && protocol.GetFileName().isEmpty() && protocol.GetFileExtName().isEmpty());
    QVERIFY(!protocol.GetDataStore());

    // A model id that no entry has: the caller's model stays at its defaults, without catalogue.
    CEntityDeviceModel unknown;
    QVERIFY(!store->GetEntity(CatalogueKind::DeviceModel, 41, &unknown));
    QVERIFY(!unknown.GetDataStore());
    // This model never got a catalogue, so the result is a default protocol without any lookup.
    protocol = unknown.GetProtocol();
    QVERIFY(protocol.GetFileName().isEmpty());

    CLibWrapBase loader;
    // Both ways above end in empty names, and the loader refuses these too, so a caller that skips
    // the id check still loads nothing.
    QVERIFY(!loader.LoadBy(store->GetStorePath(1), protocol.GetFileName(), protocol.GetFileExtName()));
}

void tst_DataStore::badFileLeavesOnlyItsKindEmpty_data()
{
    QTest::addColumn<QByteArray>("content"); // a null array: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("white space only") << QByteArray(" \r\n\t\n");
    QTest::newRow("not XML") << QByteArray("ProtocolID=7\nFileName=TestProtoWalk\n");
    // The first 40 characters of the entry end in the middle of the Name tag, at <Na, after a
    // complete ProtocolID of 7. So an id that was read in full before the break must not leave an
    // entry behind either.
    QTest::newRow("cut short") << QByteArray("<Protocols>\n") + protocolXml(7, "TestProtoWalk").left(40);
    const char binary[] = {'\0', '\xff', '\xfe', '<', '\x01', 'P', '>'};
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would already end.
    QTest::newRow("binary") << QByteArray(binary, sizeof binary);
    // A well-formed entry without the list around it: the root has to be Protocols.
    QTest::newRow("root is an entry") << QByteArray("<Protocol><ProtocolID>7</ProtocolID></Protocol>");
    // The content is a valid list, and its entry even has the id 7 that the test asks for, but the
    // root belongs to the device models.
    QTest::newRow("another kind's list") << list("DeviceModels", modelXml(7, 7));
    QTest::newRow("empty list") << QByteArray("<Protocols/>");
    // All 400 levels are closed correctly, so the depth is the only unusual thing about this file.
    QTest::newRow("nested too deep") << "<Protocols>" + QByteArray("<a>").repeated(400)
            + QByteArray("</a>").repeated(400) + "</Protocols>";
}

// Puts the row's content in place of the protocol list between two good files, then checks that
// the protocols are empty, the neighbours are filled and the bytes on disk are the same as before.
void tst_DataStore::badFileLeavesOnlyItsKindEmpty()
{
    QFETCH(QByteArray, content);
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    const QByteArray models = list("DeviceModels", modelXml(42, 7));
    folder.write(QStringLiteral("DeviceModels.xml"), models);
    folder.write(QStringLiteral("Manufactures.xml"),
                 list("Manufactures", "<Manufacture><ManufactureID>1</ManufactureID><Name>M</Name></Manufacture>"));
    // isNull and not isEmpty: an empty array still has to create a file of zero bytes, and only a
    // null one stands for no file.
    if (!content.isNull())
        folder.write(QStringLiteral("Protocols.xml"), content);
    const auto store = folder.open();

    QVERIFY(entries<CEntityProtocol>(*store, CatalogueKind::Protocol).isEmpty());
    CEntityProtocol protocol;
    QVERIFY(!store->GetEntity(CatalogueKind::Protocol, 7, &protocol));

    // The other kinds are read as usual, and no file is created, cut or changed.
    CEntityDeviceModel model;
    QVERIFY(store->GetEntity(CatalogueKind::DeviceModel, 42, &model));
    // The model still holds protocol id 7, but its kind is empty, so the lookup ends in a default
    // protocol.
    QVERIFY(model.GetProtocol().GetFileName().isEmpty());
    CEntityManufacture maker;
    QVERIFY(store->GetEntity(CatalogueKind::Manufacture, 1, &maker));
    // Compares the file with the bytes written at the start, to show that opening a store never
    // writes back.
    QCOMPARE(readAll(folder.filePath(QStringLiteral("DeviceModels.xml"))), models);
    if (content.isNull())
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("Protocols.xml"))));
    else
        QCOMPARE(readAll(folder.filePath(QStringLiteral("Protocols.xml"))), content);
}

// Entries are read as described; whatever is not an entry, or not a field of one, is passed
// over without leaving a default entry under key 0.
void tst_DataStore::strayAndUnknownElementsArePassedOver()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    // Two entries count, 5 and 6. Comment and Plugin are not entries, the version attribute and
    // Vendor are not known fields, and the empty Protocol has no id and must not turn up under key
    // 0. Entry 6 lists its fields in another order and has no name.
    folder.write(QStringLiteral("Protocols.xml"),
                 list("Protocols",
                      "\t<Comment>delivered with the program</Comment>\n"
                      "\t<Protocol version=\"2\"><ProtocolID>5</ProtocolID><Vendor>x</Vendor>"
                      "<Name>Five</Name><FileName>DevProto4</FileName></Protocol>\n"
                      "\t<Plugin><FileName>Evil</FileName></Plugin>\n"
                      "\t<Protocol></Protocol>\n"
                      "\t<Protocol><FileName>DevProto3</FileName><ProtocolID>6</ProtocolID></Protocol>\n"));
    const auto store = folder.open();

    const CEntityList<CEntityProtocol> protocols = entries<CEntityProtocol>(*store, CatalogueKind::Protocol);
    // The exact key list shows at once that nothing was added and nothing lost. It also makes
    // value() below meaningful, since that returns a default entity for a key that does not exist.
    QCOMPARE(protocols.keys(), QList<qint64>({5, 6}));
    const CEntityProtocol five = protocols.value(5);
    QCOMPARE(five.GetName(), QStringLiteral("Five"));
    QCOMPARE(five.GetFileName(), QStringLiteral("DevProto4"));
    QVERIFY(five.GetFileExtName().isEmpty()); // a missing element gives the default
    QVERIFY(protocols.value(6).GetName().isEmpty()); // nothing carried over from the entry before
    QCOMPARE(protocols.value(6).GetFileName(), QStringLiteral("DevProto3"));
}

void tst_DataStore::folderWithoutFilesGivesSevenEmptyKinds()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    const auto store = folder.open();

    CEntityList<CEntityDeviceModelBase> models;
    // Copying succeeds for a kind without entries. Once the store is initialized, true says that
    // the list was of the right class, not that something was found.
    QVERIFY(store->CopyEntityList(CatalogueKind::DeviceModel, &models));
    CEntityList<CEntityDeviceType> types;
    QVERIFY(store->CopyEntityList(CatalogueKind::DeviceType, &types));
    CEntityList<CEntityManufacture> makers;
    QVERIFY(store->CopyEntityList(CatalogueKind::Manufacture, &makers));
    CEntityList<CEntityModelType> modelTypes;
    QVERIFY(store->CopyEntityList(CatalogueKind::ModelType, &modelTypes));
    CEntityList<CEntityProtocol> protocols;
    QVERIFY(store->CopyEntityList(CatalogueKind::Protocol, &protocols));
    CEntityList<CEntityExportFile> exports;
    QVERIFY(store->CopyEntityList(CatalogueKind::ExportFile, &exports));
    CEntityList<CEntityRelatedFile> related;
    QVERIFY(store->CopyEntityList(CatalogueKind::RelatedFile, &related));
    QVERIFY(models.isEmpty() && types.isEmpty() && makers.isEmpty() && modelTypes.isEmpty() && protocols.isEmpty()
            && exports.isEmpty() && related.isEmpty());

    CEntityDeviceModel model;
    // A failed lookup leaves the caller's model alone, so it still has its defaults and no
    // catalogue.
    QVERIFY(!store->GetEntity(CatalogueKind::DeviceModel, 1, &model));
    QCOMPARE(model.GetDeviceModelID(), qint64(0));
    QVERIFY(model.GetName().isEmpty());
    QVERIFY(!model.GetDataStore());
    // No file was created for the missing ones.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

void tst_DataStore::laterDuplicateWinsAndKeysRunInSignedOrder()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    // The entries stand in the file as 5, -2, 3 and 5 again, so neither the file order nor the
    // order of unsigned numbers gives the result expected below.
    folder.write(QStringLiteral("DeviceModels.xml"),
                 list("DeviceModels",
                      modelXml(5, 1, "first five") + modelXml(-2, 1, "minus two") + modelXml(3, 1, "three")
                          + modelXml(5, 1, "later five")));
    const auto store = folder.open();

    QList<CEntityDeviceModelBase> found;
    store->FindEntities(CatalogueKind::DeviceModel, CEntityBase::PropertyKey + 3, 1, &found); // ProtocolID 1
    // All four entries have protocol 1, but the two with id 5 share one key, so three are left.
    // They come as -2, 3, 5; compared as unsigned numbers, -2 would come last.
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].GetName(), QStringLiteral("minus two"));
    QCOMPARE(found[1].GetName(), QStringLiteral("three"));
    QCOMPARE(found[2].GetName(), QStringLiteral("later five"));

    CEntityDeviceModel five;
    // The lookup by key has to give the same entry as the search: the later one.
    QVERIFY(store->GetEntity(CatalogueKind::DeviceModel, 5, &five));
    QCOMPARE(five.GetName(), QStringLiteral("later five"));
    QCOMPARE(five.GetDataStore(), store.get());
}

void tst_DataStore::findEntitiesMatchesByPropertyCode()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    // The ids are out of order on purpose, 3, 1, 2, so that a result in key order can be told from
    // one in file order.
    folder.write(
        QStringLiteral("DeviceTypes.xml"),
        list("DeviceTypes",
             "<DeviceType><DeviceTypeID>3</DeviceTypeID><Name>Cam</Name><IPDevice>true</IPDevice></DeviceType>"
             "<DeviceType><DeviceTypeID>1</DeviceTypeID><Name>DVR</Name><IPDevice>false</IPDevice></DeviceType>"
             "<DeviceType><DeviceTypeID>2</DeviceTypeID><Name>NVR</Name><IPDevice>true</IPDevice></DeviceType>"));
    folder.write(QStringLiteral("Protocols.xml"), list("Protocols", protocolXml(4, "DevProto4")));
    folder.write(QStringLiteral("ModelTypes.xml"),
                 list("ModelTypes", "<ModelType><ModelTypeID>1</ModelTypeID><Name>KaModel</Name></ModelType>"));
    folder.write(QStringLiteral("ExportFiles.xml"),
                 list("ExportFiles",
                      "<ExportFile><ExportFileID>9</ExportFileID><ProtocolID>2</ProtocolID><RelatedFileID>1</"
                      "RelatedFileID></ExportFile>"
                      "<ExportFile><ExportFileID>4</ExportFileID><ProtocolID>3</ProtocolID><RelatedFileID>1</"
                      "RelatedFileID></ExportFile>"
                      "<ExportFile><ExportFileID>7</ExportFileID><ProtocolID>2</ProtocolID><RelatedFileID>2</"
                      "RelatedFileID></ExportFile>"));
    const auto store = folder.open();

    QList<CEntityDeviceType> ipTypes;
    // Code 100 is the id and 101 the name, so 102 is the flag IPDevice, and the value 1 asks for
    // entries where it is set: types 2 and 3.
    store->FindEntities(CatalogueKind::DeviceType, 102, 1, &ipTypes);
    QCOMPARE(ipTypes.size(), 2);
    QCOMPARE(ipTypes[0].GetDeviceTypeID(), qint64(2));
    QCOMPARE(ipTypes[1].GetDeviceTypeID(), qint64(3));

    QList<CEntityExportFile> links;
    // For this kind 101 is the protocol id. Entries 9 and 7 have protocol 2 and come back as 7, 9;
    // entry 4 has protocol 3 and is left out.
    store->FindEntities(CatalogueKind::ExportFile, 101, 2, &links);
    QCOMPARE(links.size(), 2);
    QCOMPARE(links[0].GetExportFileID(), qint64(7));
    QCOMPARE(links[1].GetExportFileID(), qint64(9));

    QList<CEntityProtocol> protocols;
    const QString exact = QStringLiteral("DevProto4");
    // 102 is the file name here, a text field, so the value is made from a string that has to live
    // through the call.
    store->FindEntities(CatalogueKind::Protocol, 102, CEntityBase::TextMatchValue(exact), &protocols);
    QCOMPARE(protocols.size(), 1);
    const QString otherCase = QStringLiteral("devproto4");
    store->FindEntities(CatalogueKind::Protocol, 102, CEntityBase::TextMatchValue(otherCase), &protocols);
    QVERIFY(protocols.isEmpty()); // emptied first, then nothing matched

    // Codes outside an entity's fields match nothing.
    QList<CEntityModelType> modelTypes;
    // A model type ends with its name at 101, so 102 lies just past its last field.
    store->FindEntities(CatalogueKind::ModelType, 102, 0, &modelTypes);
    QVERIFY(modelTypes.isEmpty());
    // The list still holds the two types found earlier. That it ends up empty shows that a code
    // without a field clears the result as well.
    store->FindEntities(CatalogueKind::DeviceType, 99, 0, &ipTypes);
    QVERIFY(ipTypes.isEmpty());
}

void tst_DataStore::pathsDefaultToTheProgramFolder()
{
    const QString catalogue = QStringLiteral("/opt/cat");
    // The store is never initialized here: paths are known from construction on, and the folder
    // does not need to exist.
    CDataStore store(nullptr, catalogue.constData());
    // Path 0 comes from the first constructor argument and falls back to the program folder when
    // that is null; path 1 comes from the second.
    QCOMPARE(store.GetStorePath(0), QCoreApplication::applicationDirPath());
    QCOMPARE(store.GetStorePath(1), catalogue);
    // Any other number gives an empty string and not one of the two folders, so a caller has to be
    // ready for that.
    QCOMPARE(store.GetStorePath(7), QString());
    QCOMPARE(store.SafeGetFilePath(QStringLiteral("DeviceModels.xml")), QStringLiteral("/opt/cat/DeviceModels.xml"));

    CDataStore byDefault;
    QCOMPARE(byDefault.GetStorePath(0), QCoreApplication::applicationDirPath());
    QCOMPARE(byDefault.GetStorePath(1), QCoreApplication::applicationDirPath());
}

void tst_DataStore::lookupsFailBeforeInitializeAndAfterUninitialize()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(42, 7)));
    const QString path = folder.path();
    CDataStore store(nullptr, path.constData());

    CEntityDeviceModel model;
    // A mark to recognize the caller's own data by: the failed lookup must not reset or overwrite
    // it.
    model.SetName(QStringLiteral("caller's"));
    QVERIFY(!store.GetEntity(CatalogueKind::DeviceModel, 42, &model));
    QCOMPARE(model.GetName(), QStringLiteral("caller's"));
    // Starts with one entry, so that an untouched list can be told from an emptied one. Before
    // Initialize a search does not clear the list, whereas afterwards a search without a match
    // does.
    QList<CEntityDeviceModelBase> found {CEntityDeviceModelBase()};
    store.FindEntities(CatalogueKind::DeviceModel, CEntityBase::PropertyKey, 42, &found);
    QCOMPARE(found.size(), 1);
    CEntityList<CEntityDeviceModelBase> copy;
    QVERIFY(!store.CopyEntityList(CatalogueKind::DeviceModel, &copy));

    store.Initialize();
    store.Initialize(); // reading again replaces the lists
    QVERIFY(store.GetEntity(CatalogueKind::DeviceModel, 42, &model));
    QCOMPARE(entries<CEntityDeviceModelBase>(store, CatalogueKind::DeviceModel).size(), 1);

    store.Uninitialize();
    // The entries are gone, but model was filled by the successful lookup above and keeps those
    // values, so only the return value tells about the failure.
    QVERIFY(!store.GetEntity(CatalogueKind::DeviceModel, 42, &model));
    // Uninitialize drops the lists, not the paths.
    QCOMPARE(store.GetStorePath(1), path);
}

void tst_DataStore::copyEntityListReplacesTheDestination()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(1, 7) + modelXml(2, 7)));
    const auto store = folder.open();

    CEntityList<CEntityDeviceModelBase> destination;
    // Key 99 is not in the file. If the copy merged the lists instead of replacing them, the key
    // would still be there below.
    destination.insert(99, CEntityDeviceModelBase());
    QVERIFY(store->CopyEntityList(CatalogueKind::DeviceModel, &destination));
    QCOMPARE(destination.keys(), QList<qint64>({1, 2}));

    // A list of another entity class is refused and left as it was.
    CEntityList<CEntityProtocol> wrong;
    wrong.insert(99, CEntityProtocol());
    QVERIFY(!store->CopyEntityList(CatalogueKind::DeviceModel, &wrong));
    QCOMPARE(wrong.keys(), QList<qint64>({99}));
    // The list is of a class that worked before, so only the unknown kind 9 can be the reason for
    // the refusal.
    QVERIFY(!store->CopyEntityList(9, &destination));
    QVERIFY(!store->CopyEntityList(CatalogueKind::DeviceModel, nullptr));
}

void tst_DataStore::getEntityIntoAnotherKindSetsOnlyTheCatalogue()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(42, 7)));
    const auto store = folder.open();

    CEntityManufacture maker;
    maker.SetManufactureID(3);
    maker.SetName(QStringLiteral("kept"));
    // Returns true although no field fits: the result says that entry 42 exists, not that it was
    // copied. A caller that passes the wrong class gets no error, just its old values tied to this
    // store.
    QVERIFY(store->GetEntity(CatalogueKind::DeviceModel, 42, &maker));
    QCOMPARE(maker.GetManufactureID(), qint64(3));
    QCOMPARE(maker.GetName(), QStringLiteral("kept"));
    QCOMPARE(maker.GetDataStore(), store.get());
    // The entry exists, but without a target the lookup reports failure.
    QVERIFY(!store->GetEntity(CatalogueKind::DeviceModel, 42, nullptr));
}

void tst_DataStore::resultListOfAnotherClassIsLeftUntouched()
{
    CCatalogueFolder folder;
    QVERIFY(folder.isValid());
    folder.write(QStringLiteral("DeviceModels.xml"), list("DeviceModels", modelXml(42, 7)));
    const auto store = folder.open();

    // The device-model list holds the base class; a list of the derived class is another type.
    QList<CEntityDeviceModel> derived {CEntityDeviceModel()};
    // Key 42 is in the store, so the search would match. The list has to be refused for its type
    // alone, and unlike a search without a match this does not empty it.
    store->FindEntities(CatalogueKind::DeviceModel, CEntityBase::PropertyKey, 42, &derived);
    QCOMPARE(derived.size(), 1);
    // One element alone proves little, since a match would also give a list of one. The id settles
    // it: 0 is the entry put in above, while a match would show 42.
    QCOMPARE(derived[0].GetDeviceModelID(), qint64(0));

    QList<CEntityDeviceModelBase> base;
    // The same search with a list of the base class finds the entry, so the refusal above was due
    // to the list's type and not to the code or the value.
    store->FindEntities(CatalogueKind::DeviceModel, CEntityBase::PropertyKey, 42, &base);
    QCOMPARE(base.size(), 1);
}

// Creates a QCoreApplication without a display; the path tests need one for applicationDirPath().
QTEST_GUILESS_MAIN(tst_DataStore)
#include "tst_datastore.moc"
