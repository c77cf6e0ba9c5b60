/*
 * Loads XML model definition files into NVModelDefineUtilV2 and compares what its lookups return
 * with what the files hold. initTestCase writes one fixture and loads it into a list that the
 * plain lookup tests share, so those tests must leave that list loaded and unchanged. Tests that
 * load another file, load twice or call Destroy work on a list of their own and take only the
 * folder and the fixture's path from the class. The last two tests turn to the ModelList.xml in
 * the test binary folder: one runs xmllint on it, the other compares its cameras with the names in
 * ModelTypes.xml.
 */
#include "Device/NVModelDefineUtilV2.h"

#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Util = NVModelDefineUtilV2;

// One file with every case of the reader: a duplicate model type, cameras that take their model
// type's channels or bring their own, an unknown model type, a repeated model name, a shared id
// and two cameras without a Model element.
const char kFixture[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Definitions>
	<Customer><Name>Doroze</Name></Customer>
	<Device><Onvif enable="2"/></Device>
	<Unknown><Cameras><Camera id="99"><Model name="hidden"/></Camera></Cameras></Unknown>
	<Class>
		<ModelTypeList>
			<!-- a comment is no model type -->
			<ModelType id="KaModel">
				<Name>KaModel</Name>
				<FriendlyName>Ka series</FriendlyName>
				<PTZ ver="3"/>
				<Stream>
					<Channel ch="0">
						<Profile st="0" type="main" codec="H.265" name="Main">profile1</Profile>
						<Profile st="1" type="sub" codec="H.264" name="Sub">profile2</Profile>
					</Channel>
				</Stream>
			</ModelType>
			<ModelType id="KaModel"><Name>Dropped</Name></ModelType>
			<Other id="KdModel"><Name>KdModel</Name><Stream><C ch="0"/><C ch="1"/><C ch="x"/></Stream></Other>
		</ModelTypeList>
		<CameraTypeList><CameraType id="Dome"/><CameraType id="Bullet"/><T id="Box"/></CameraTypeList>
	</Class>
	<Cameras>
		<Camera id="1">
			<ModelType>KaModel</ModelType>
			<CameraType>Dome</CameraType>
			<FrendlyName>2MP dome</FrendlyName>
			<FriendlyName>not read</FriendlyName>
			<Model name="DRC-2120D"><Variant id="V" name="DRC-2120D-V"/><Variant id="V" name="second"/><X id="W" name="DRC-2120D-W"/></Model>
			<PTZ ver="1" enable="1"/>
		</Camera>
		<Camera id="2">
			<ModelType>KdModel</ModelType>
			<Model name="DRN-0804"/>
			<Stream><Channel ch="5"><S st="2" type="main" codec="H.264" name="Only">text</S></Channel></Stream>
		</Camera>
		<Camera id="3"><ModelType>NoSuchType</ModelType><CameraType>Bullet</CameraType><Model name="DRC-Orphan"/></Camera>
		<Camera id="4"><ModelType>KdModel</ModelType><Model name="DRC-2120D"/></Camera>
		<Camera id="1"><ModelType>KdModel</ModelType><Model name="DRN-1604"/><PTZ enable="x"/></Camera>
		<Camera><CameraType>first without model</CameraType></Camera>
		<Camera id="6"><CameraType>second without model</CameraType></Camera>
		<NotACamera id="7"><Model name="DRC-Not"/></NotACamera>
	</Cameras>
</Definitions>
)";

// Gives a null string when the file cannot be opened or the write comes up short. The QFile closes
// on return, so the bytes are flushed before the caller passes the path on. A name used twice
// overwrites the earlier file, which is why the tests pick different names in the shared folder.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// Flattens channels into one line so that a single comparison covers their number, order and
// fields. A channel 5 with one stream becomes "ch5[2/main/H.264/Only/text]", and a channel without
// streams becomes "ch0[]".
QString Streams(const QList<Util::_CHANNEL_INFO> &channels)
{
    QStringList text;
    for (const Util::_CHANNEL_INFO &channel : channels) {
        QStringList streams;
        // The four texts go into one arg call, which fills its places in a single pass, so a text
        // that itself contains something like %3 is not expanded again.
        for (const Util::_MODEL_STREAM_INFO &s : channel.m_listStreams)
            streams << QStringLiteral("%1/%2/%3/%4/%5")
                           .arg(s.m_nStream)
                           .arg(s.m_strType, s.m_strCodec, s.m_strName, s.m_strText);
        text << QStringLiteral("ch%1[%2]").arg(channel.m_nChannel).arg(streams.join(QLatin1Char(' ')));
    }
    return text.join(QLatin1Char(' '));
}

// A failing check here returns only from this helper: the test is marked as failed, but its caller
// carries on with the next statement.
void ExpectNothingFound(Util &list, const QString &model)
{
    QVERIFY(!list.GetModelInfo(model));
    // Unknown is -1 and not 0, because 0 is a real answer: a camera without an id attribute gets
    // it.
    QCOMPARE(list.GetNVModelType(model), -1);
    QVERIFY(!list.IsNVModelType(model));
    QVERIFY(list.GetNVModelTypeString(model).isEmpty());
    QVERIFY(list.GetNVModelSeries(model).isEmpty());
    QVERIFY(list.GetNVModelCategory(model).isEmpty());
    QCOMPARE(list.GetMaxChannel(model), 0);
}

} // namespace

class tst_ModelList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheDocumentSections();
    void cameraTakesItsModelTypesChannelsAndSeries();
    void ownStreamReplacesTheModelTypesChannels();
    void unknownModelTypeGivesNoSeriesAndOnlyOwnChannels();
    void firstCameraOfAModelNameWinsEvenById();
    void camerasWithoutModelShareTheEmptyName();
    void lookupsAreCaseSensitive();
    void camerasBeforeClassHaveNoModelTypeData();
    void secondInitializeKeepsTheFirstFile();
    void destroyEmptiesAndAllowsALoadAgain();
    void unreadableFileIsRefusedWithAReason_data();
    void unreadableFileIsRefusedWithAReason();
    void deliveredListIsWellFormedForXmllint();
    void deliveredListMatchesTheCatalogueModelTypes();

private:
    // Qt Test runs all the slots on one object, so the folder and its files last for the whole run
    // and are removed when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_fixture;
    Util m_list;
};

void tst_ModelList::initTestCase()
{
    // If a check fails in initTestCase, Qt Test skips the other tests, so they can rely on the
    // fixture being written and loaded.
    QVERIFY(m_dir.isValid());
    m_fixture = WriteFile(m_dir, QStringLiteral("ModelList.xml"), kFixture);
    QVERIFY(!m_fixture.isEmpty());
    QVERIFY(m_list.Initialize(m_fixture));
    QVERIFY(m_list.IsLoaded());
    QVERIFY(m_list.GetLastError().isEmpty());
}

void tst_ModelList::readsTheDocumentSections()
{
    QCOMPARE(m_list.GetCustomerName(), QStringLiteral("Doroze"));
    // The fixture holds enable="2", so the flag is not tied to the value 1.
    QVERIFY(m_list.IsOnvif());
    QCOMPARE(m_list.GetFilePath(), m_fixture);
    // The third entry sits in an element named T and still counts: inside CameraTypeList the id
    // matters, not the tag.
    QCOMPARE(m_list.GetCameraTypes(),
             (std::set<QString> {QStringLiteral("Bullet"), QStringLiteral("Box"), QStringLiteral("Dome")}));

    const Util::_MODEL_TYPE_INFO *ka = m_list.GetModelTypeInfo(QStringLiteral("KaModel"));
    QVERIFY(ka);
    // Two model types carry this id. The first one is kept, otherwise the name would be "Dropped".
    QCOMPARE(ka->m_strName, QStringLiteral("KaModel"));
    QCOMPARE(ka->m_strFriendlyName, QStringLiteral("Ka series"));
    QCOMPARE(ka->m_nPTZVersion, 3);
    const Util::_MODEL_TYPE_INFO *kd = m_list.GetModelTypeInfo(QStringLiteral("KdModel"));
    QVERIFY(kd);
    // KdModel is declared in an element named Other and its channels in elements named C, so tags
    // are not checked here either. The number "x" cannot be parsed and becomes 0, and the repeated
    // 0 stays as a third entry instead of being merged with the first.
    QCOMPARE(Streams(kd->m_listChannels), QStringLiteral("ch0[] ch1[] ch0[]"));
    QCOMPARE(kd->m_nPTZVersion, 0);
    QVERIFY(!m_list.GetModelTypeInfo(QString()));
    // Two cameras that must not be picked up: one is a proper Camera, but below an Unknown
    // section, and the other is in the right section under the tag NotACamera. Unlike model types,
    // cameras are recognised by their tag.
    ExpectNothingFound(m_list, QStringLiteral("hidden"));
    ExpectNothingFound(m_list, QStringLiteral("DRC-Not"));
}

void tst_ModelList::cameraTakesItsModelTypesChannelsAndSeries()
{
    const QString model = QStringLiteral("DRC-2120D");
    const Util::_MODEL_INFO *info = m_list.GetModelInfo(model);
    QVERIFY(info);
    QCOMPARE(info->m_nID, 1);
    QCOMPARE(info->m_strModelType, QStringLiteral("KaModel"));
    QCOMPARE(info->m_strCameraType, QStringLiteral("Dome"));
    // The text comes from the element spelled FrendlyName. The fixture also has a FriendlyName
    // beside it, whose text "not read" would show up here if the reader took that spelling.
    QCOMPARE(info->m_strFriendlyName, QStringLiteral("2MP dome"));
    QVERIFY(info->m_bPTZEnable);
    // The camera's own PTZ version, 1, and that of its model type, 3, are kept in separate fields;
    // neither overwrites the other.
    QCOMPARE(info->m_nPTZVersion, 1);
    QCOMPARE(info->m_strModelTypeID, QStringLiteral("KaModel"));
    QCOMPARE(info->m_strModelTypeFriendlyName, QStringLiteral("Ka series"));
    QCOMPARE(info->m_nModelTypePTZVersion, 3);
    QCOMPARE(Streams(info->m_listChannels), QStringLiteral("ch0[0/main/H.265/Main/profile1 1/sub/H.264/Sub/profile2]"));
    // Each child of Model is a variant whatever its tag, so X adds "W". The id V comes twice and
    // keeps its first name.
    QCOMPARE(info->m_mapVariants.keys(), (QStringList {QStringLiteral("V"), QStringLiteral("W")}));
    QCOMPARE(info->m_mapVariants.value(QStringLiteral("V")), QStringLiteral("DRC-2120D-V"));

    // The type number is the camera's id attribute, while the type string below is the model name
    // itself.
    QCOMPARE(m_list.GetNVModelType(model), 1);
    QVERIFY(m_list.IsNVModelType(model));
    QCOMPARE(m_list.GetNVModelTypeString(model), model);
    QCOMPARE(m_list.GetNVModelSeries(model), QStringLiteral("KaModel"));
    QCOMPARE(m_list.GetNVModelCategory(model), QStringLiteral("Dome"));
    QCOMPARE(m_list.GetMaxChannel(model), 1);
}

void tst_ModelList::ownStreamReplacesTheModelTypesChannels()
{
    const Util::_MODEL_INFO *info = m_list.GetModelInfo(QStringLiteral("DRN-0804"));
    QVERIFY(info);
    QCOMPARE(info->m_strSeries, QStringLiteral("KdModel"));
    // The camera's one channel stands alone: the list is replaced, not merged with the three
    // entries of KdModel.
    QCOMPARE(Streams(info->m_listChannels), QStringLiteral("ch5[2/main/H.264/Only/text]"));
    // The result counts the list's entries and ignores their numbers, so a single channel numbered
    // 5 gives 1. DRN-1604 has no Stream of its own and takes all three entries of KdModel,
    // including both numbered 0.
    QCOMPARE(m_list.GetMaxChannel(QStringLiteral("DRN-0804")), 1);
    QCOMPARE(m_list.GetMaxChannel(QStringLiteral("DRN-1604")), 3);
}

void tst_ModelList::unknownModelTypeGivesNoSeriesAndOnlyOwnChannels()
{
    const Util::_MODEL_INFO *info = m_list.GetModelInfo(QStringLiteral("DRC-Orphan"));
    QVERIFY(info);
    // The name is kept as written in the file even though no model type answers to it; only the
    // fields copied from a model type stay empty.
    QCOMPARE(info->m_strModelType, QStringLiteral("NoSuchType"));
    QVERIFY(info->m_strSeries.isEmpty());
    QVERIFY(info->m_strModelTypeID.isEmpty());
    QVERIFY(info->m_listChannels.isEmpty());
    // The category is the camera's own CameraType, so it does not depend on the model type being
    // known.
    QCOMPARE(m_list.GetNVModelCategory(QStringLiteral("DRC-Orphan")), QStringLiteral("Bullet"));
}

void tst_ModelList::firstCameraOfAModelNameWinsEvenById()
{
    // Camera 4 repeats the name DRC-2120D: dropped entirely. DRN-1604 shares id 1 with the first
    // camera: found by its name, its id keeps answering for the first.
    QCOMPARE(m_list.GetModelInfo(QStringLiteral("DRC-2120D"))->m_strModelType, QStringLiteral("KaModel"));
    const Util::_MODEL_INFO *shared = m_list.GetModelInfo(QStringLiteral("DRN-1604"));
    QVERIFY(shared);
    QCOMPARE(shared->m_nID, 1);
    // The fixture has enable="x" here, and a value that is no number counts as off.
    QVERIFY(!shared->m_bPTZEnable);
    QCOMPARE(m_list.GetNVModelType(QStringLiteral("DRN-1604")), 1);
    // This compares pointers: both lookups must lead to the same stored record, not to two equal
    // ones.
    QCOMPARE(m_list.GetModelInfoByID(1), m_list.GetModelInfo(QStringLiteral("DRC-2120D")));
    QVERIFY(!m_list.GetModelInfoByID(4));
}

void tst_ModelList::camerasWithoutModelShareTheEmptyName()
{
    // Without a Model element the name is empty, and the empty name is a key like any other. Both
    // such cameras therefore compete for it and the first wins, so id 6 is not registered either.
    // The first has no id attribute, which reads as 0.
    const Util::_MODEL_INFO *info = m_list.GetModelInfo(QString());
    QVERIFY(info);
    QCOMPARE(info->m_strCameraType, QStringLiteral("first without model"));
    QCOMPARE(info->m_nID, 0);
    QCOMPARE(m_list.GetModelInfoByID(0), info);
    QVERIFY(!m_list.GetModelInfoByID(6));
}

void tst_ModelList::lookupsAreCaseSensitive()
{
    QVERIFY(m_list.IsNVModelType(QStringLiteral("DRC-2120D")));
    ExpectNothingFound(m_list, QStringLiteral("drc-2120d"));
    // The trailing blank matters: names are compared as given, without trimming.
    ExpectNothingFound(m_list, QStringLiteral("DRC-2120D "));
}

// Model type data is copied into a camera at the moment the camera is read, in document order.
// Here the model type follows the cameras, so it is loaded and can be looked up, yet camera A
// stays without series and channels.
void tst_ModelList::camerasBeforeClassHaveNoModelTypeData()
{
    const QString path
        = WriteFile(m_dir, QStringLiteral("camerasfirst.xml"),
                    "<L><Cameras><Camera id=\"1\"><ModelType>KaModel</ModelType><Model name=\"A\"/></Camera>"
                    "</Cameras><Class><ModelTypeList><ModelType id=\"KaModel\"><Name>KaModel</Name>"
                    "<Stream><C ch=\"0\"/></Stream></ModelType></ModelTypeList></Class></L>");
    Util list;
    QVERIFY(list.Initialize(path));
    QVERIFY(list.GetModelTypeInfo(QStringLiteral("KaModel")));
    QVERIFY(list.GetNVModelSeries(QStringLiteral("A")).isEmpty());
    QCOMPARE(list.GetMaxChannel(QStringLiteral("A")), 0);
    QVERIFY(!list.IsOnvif());
    QVERIFY(list.GetCustomerName().isEmpty());
}

// Once a list is loaded, Initialize returns true and leaves everything as it is, even for a path
// that does not exist. The result therefore says that a list is loaded, not that this file was;
// GetFilePath tells which one it is.
void tst_ModelList::secondInitializeKeepsTheFirstFile()
{
    const QString other = WriteFile(m_dir, QStringLiteral("other.xml"),
                                    "<L><Cameras><Camera id=\"9\"><Model name=\"Z\"/></Camera></Cameras></L>");
    Util list;
    QVERIFY(list.Initialize(m_fixture));
    QVERIFY(list.Initialize(other));
    QVERIFY(list.Initialize(m_dir.filePath(QStringLiteral("missing.xml"))));
    QCOMPARE(list.GetFilePath(), m_fixture);
    QVERIFY(list.IsNVModelType(QStringLiteral("DRC-2120D")));
    QVERIFY(!list.IsNVModelType(QStringLiteral("Z")));
}

void tst_ModelList::destroyEmptiesAndAllowsALoadAgain()
{
    const QString other = WriteFile(m_dir, QStringLiteral("again.xml"),
                                    "<L><Cameras><Camera id=\"9\"><Model name=\"Z\"/></Camera></Cameras></L>");
    Util list;
    QVERIFY(list.Initialize(m_fixture));
    Util::_MODEL_INFO *info = list.GetModelInfo(QStringLiteral("DRC-2120D"));
    QVERIFY(info);
    // Destroy also resets the loaded state, and that is what lets the next Initialize read a file
    // instead of keeping the old list.
    list.Destroy();
    QVERIFY(!list.IsLoaded());
    ExpectNothingFound(list, QStringLiteral("DRC-2120D"));
    QVERIFY(!list.GetModelTypeInfo(QStringLiteral("KaModel")));
    QVERIFY(!list.IsOnvif());

    QVERIFY(list.Initialize(other));
    QCOMPARE(list.GetNVModelType(QStringLiteral("Z")), 9);
    QCOMPARE(list.GetFilePath(), other);
}

// A file that cannot be taken is refused as a whole: false, a reason naming the file, and the list
// stays empty and not loaded, so a later Initialize may still load a good file.
void tst_ModelList::unreadableFileIsRefusedWithAReason_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // A null content means that no file is written at all, while the empty literal in the next row
    // is not null and produces a file of zero bytes.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("no such file");
    QTest::newRow("empty") << QByteArray("") << QString();
    QTest::newRow("not XML") << QByteArray("Model,Type\nDRC-2120D,KaModel\n") << QString();
    // The first 700 bytes leave the root element open. An empty reason matches any text, so rows
    // like this one check just that the error names the path and says something after it.
    QTest::newRow("cut short") << QByteArray(kFixture).left(700) << QString();
    QTest::newRow("too large") << QByteArray("sparse") << QStringLiteral("bytes, at most");
}

void tst_ModelList::unreadableFileIsRefusedWithAReason()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // The row's name becomes the file name, with blanks replaced: "not XML" gives bad-not-XML.xml.
    const QString name
        = QStringLiteral("bad-%1.xml").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QString path = m_dir.filePath(name);
    if (!content.isNull()) {
        path = WriteFile(m_dir, name, content);
        QVERIFY(!path.isEmpty());
        // This content is only a marker. The file is grown to one byte above the limit, the
        // smallest size that must be refused, without building that many bytes in memory.
        if (content == "sparse") {
            QFile file(path);
            QVERIFY(file.resize(Util::MaxFileSize + 1));
        }
    }
    Util list;
    // This has to be registered before the call that logs. It also makes the warning mandatory,
    // since the test fails if no such message comes. The path is escaped because its dots would
    // otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^model definitions list refused: ")
                                            + QRegularExpression::escape(path) + QStringLiteral(": .+")));
    QVERIFY(!list.Initialize(path));
    QVERIFY(!list.IsLoaded());
    QVERIFY(list.GetLastError().startsWith(path + QLatin1String(": ")));
    QVERIFY2(list.GetLastError().contains(reason), qPrintable(list.GetLastError()));
    QVERIFY(list.GetFilePath().isEmpty());
    ExpectNothingFound(list, QStringLiteral("DRC-2120D"));
    // In the loaded fixture the empty name finds a camera, so this shows that nothing at all was
    // stored.
    ExpectNothingFound(list, QString());

    QVERIFY(list.Initialize(m_fixture));
    QVERIFY(list.IsNVModelType(QStringLiteral("DRC-2120D")));
    // A successful load clears the reason left by the refusal.
    QVERIFY(list.GetLastError().isEmpty());
}

void tst_ModelList::deliveredListIsWellFormedForXmllint()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        // On a build server a missing tool is a failure, so that the check cannot drop out
        // unnoticed; elsewhere the test is skipped.
        if (qgetenv("CI") == "true")
            QFAIL("xmllint is missing (package libxml2-utils)");
        QSKIP("xmllint is missing (package libxml2-utils)");
    }
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral(TEST_BIN_DIR "/ModelList.xml")});
    QVERIFY(lint.waitForFinished());
    // The exit code means nothing after a crash, so the exit status is checked along with it.
    QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
             lint.readAllStandardError().constData());
}

// The series of a discovered model becomes the device's model type, which the catalogue and the
// discovery conversions know by name: every camera of the delivered list names a model type of
// its own file, and every series is a model type name of the catalogue.
void tst_ModelList::deliveredListMatchesTheCatalogueModelTypes()
{
    QFile catalogue(QStringLiteral(TEST_BIN_DIR "/ModelTypes.xml"));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    QDomDocument types;
    QVERIFY(types.setContent(&catalogue));
    QSet<QString> catalogueNames;
    const QDomNodeList names = types.elementsByTagName(QStringLiteral("Name"));
    for (int i = 0; i < names.count(); ++i)
        catalogueNames.insert(names.item(i).toElement().text());

    QFile file(QStringLiteral(TEST_BIN_DIR "/ModelList.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomNodeList cameras = document.elementsByTagName(QStringLiteral("Camera"));
    // Without this, a file with no cameras would pass, because the loop below would have nothing
    // to check.
    QVERIFY(cameras.count() > 0);

    Util list;
    QVERIFY(list.Initialize(QStringLiteral(TEST_BIN_DIR "/ModelList.xml")));
    QCOMPARE(list.GetCustomerName(), QStringLiteral("Doroze"));
    for (int i = 0; i < cameras.count(); ++i) {
        const QString model
            = cameras.item(i).firstChildElement(QStringLiteral("Model")).attribute(QStringLiteral("name"));
        const Util::_MODEL_INFO *info = list.GetModelInfo(model);
        QVERIFY2(info, qPrintable(model));
        // The id is read from the document independently of the list. As the first camera of a
        // name wins, a model name repeated with another id fails here.
        QCOMPARE(info->m_nID, cameras.item(i).toElement().attribute(QStringLiteral("id")).toInt());
        QVERIFY2(list.GetModelTypeInfo(info->m_strModelType), qPrintable(model));
        QVERIFY2(catalogueNames.contains(info->m_strSeries),
                 qPrintable(model + QLatin1String(": ") + info->m_strSeries));
        QVERIFY2(list.GetMaxChannel(model) >= 1, qPrintable(model));
    }
    // These are the delivered file's own values: the fixture's camera of the same name, DRN-1604,
    // has 3 channels.
    QCOMPARE(list.GetMaxChannel(QStringLiteral("DRN-1604")), 16);
    QCOMPARE(list.GetMaxChannel(QStringLiteral("DRN-3208")), 32);
    QCOMPARE(list.GetNVModelSeries(QStringLiteral("DRN-3208")), QStringLiteral("KdModel2"));
}

QTEST_GUILESS_MAIN(tst_ModelList)
#include "tst_modellist.moc"
