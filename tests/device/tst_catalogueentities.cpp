/*
 * Checks the catalogue entity classes one at a time: their defaults, reading and writing as XML,
 * comparing a field with a property code, and copying between entities. An entity also keeps a
 * pointer to the catalogue it belongs to, and several tests pin down when that pointer is kept,
 * dropped or handed on apart from the fields. Where a catalogue is needed, a small stub answers
 * protocol lookups from one entry and counts them. Every test builds its own entities and stub, so
 * no state passes from one slot to the next.
 */
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityDeviceType.h"
#include "Device/Catalogue/EntityExportFile.h"
#include "Device/Catalogue/EntityManufacture.h"
#include "Device/Catalogue/EntityModelType.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/EntityRelatedFile.h"
#include "Device/Catalogue/IDataStore.h"

#include "Basis/Common/XmlSerializer.h"

#include <QTest>

namespace {

// A catalogue that answers protocol lookups from one entry and counts them, to show when a
// device model asks its catalogue and when it does not.
class CProtocolOnlyStore : public IDataStore
{
public:
    bool CopyEntityList(int, IEntityList *) const override { return false; }
    bool GetEntity(int kind, qint64 id, CEntityBase *entity) const override
    {
        // Counted before the id is checked, so that a lookup that finds nothing counts as well.
        ++lookups;
        if (kind != CatalogueKind::Protocol || id != protocol.GetProtocolID())
            return false;
        // Copying hands over the store pointer along with the fields, so the caller's entity ends
        // up tied to this store.
        entity->CopyFrom(&protocol);
        return true;
    }
    QString GetStorePath(int) const override { return QString(); }
    void FindEntities(int, int, quint64, void *, const std::type_info &) const override { }

    // Built with this store as its catalogue, so that entities copied from it point back here.
    CEntityProtocol protocol {this};
    // Mutable because GetEntity is const in the interface and still has to count.
    mutable int lookups = 0;
};

QString entityXml(const QString &element, const QString &fields)
{
    // Both values go into one arg() call, which replaces all places in a single pass. With two
    // chained calls, a %1 or %2 inside the fields could be replaced too.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><%1>%2</%1>").arg(element, fields);
}

} // namespace

class tst_CatalogueEntities : public QObject
{
    Q_OBJECT

private slots:
    void newAndResetEntitiesHoldDefaults();
    void clearAlsoDropsTheCatalogue();
    void readingTakesOnlyExactValues_data();
    void readingTakesOnlyExactValues();
    void readingAnotherElementChangesNothing();
    void writingGivesOneElementPerFieldInFieldOrder();
    void textsWithMarkupCharactersReadBackUnchanged();
    void isMatchComparesTheFieldOfTheCode_data();
    void isMatchComparesTheFieldOfTheCode();
    void copyFromTakesFieldsOnlyFromTheSameFamily();
    void getProtocolAsksTheOwningCatalogueOnly();
};

// Fills fields of several types, resets them, and holds the result against an entity that was
// never touched, so both ways to the defaults must agree.
void tst_CatalogueEntities::newAndResetEntitiesHoldDefaults()
{
    CProtocolOnlyStore store;
    CEntityDeviceModel model(&store);
    model.SetDeviceModelID(7);
    model.SetName(QStringLiteral("N"));
    model.SetMaxVideo(16);
    model.SetUseSearch(true);
    model.SetConnectionParam(QStringLiteral("p"));
    model.Reset();

    const CEntityDeviceModel fresh;
    // The two addresses differ in constness, and the braced list needs one element type, hence the
    // casts to the const base.
    for (const CEntityDeviceModelBase *m :
         {static_cast<const CEntityDeviceModelBase *>(&model), static_cast<const CEntityDeviceModelBase *>(&fresh)}) {
        QCOMPARE(m->GetDeviceModelID(), qint64(0));
        // The key follows the id, so it has to fall back to 0 with it.
        QCOMPARE(m->GetKey(), qint64(0));
        QVERIFY(m->GetName().isEmpty());
        QCOMPARE(m->GetMaxVideo(), 0);
        QCOMPARE(m->GetHttpsPort(), 0);
        QVERIFY(!m->GetUseSearch());
        QVERIFY(!m->GetUseWebPort());
        QVERIFY(m->GetConnectionParam().isEmpty());
    }
    QCOMPARE(model.GetDataStore(), &store); // Reset keeps the catalogue
}

void tst_CatalogueEntities::clearAlsoDropsTheCatalogue()
{
    CProtocolOnlyStore store;
    CEntityRelatedFile file(&store);
    file.SetRelatedFileID(3);
    file.SetPath(QStringLiteral("/x"));
    // Unlike Reset, Clear also cuts the link to the store, so an entity cleared this way can no
    // longer look anything up there.
    file.Clear();
    QCOMPARE(file.GetRelatedFileID(), qint64(0));
    QVERIFY(file.GetPath().isEmpty());
    QVERIFY(!file.GetDataStore());
}

// Each row gives only a few fields, so it also checks that those left out get their defaults. A
// value that can't be read in full counts as left out.
void tst_CatalogueEntities::readingTakesOnlyExactValues_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<int>("maxVideo");
    QTest::addColumn<bool>("usePtz");
    QTest::addColumn<QString>("name");

    QTest::newRow("only id and name") << "<DeviceModelID>7</DeviceModelID><Name>Cam</Name>" << qint64(7) << 0 << false
                                      << "Cam";
    QTest::newRow("flag true") << "<DeviceModelID>1</DeviceModelID><UsePTZ>true</UsePTZ>" << qint64(1) << 0 << true
                               << "";
    // Only the lower-case word sets a flag; this row and the two after it show that other
    // spellings and 1 give false.
    QTest::newRow("flag True") << "<DeviceModelID>1</DeviceModelID><UsePTZ>True</UsePTZ>" << qint64(1) << 0 << false
                               << "";
    QTest::newRow("flag TRUE") << "<DeviceModelID>1</DeviceModelID><UsePTZ>TRUE</UsePTZ>" << qint64(1) << 0 << false
                               << "";
    QTest::newRow("flag 1") << "<DeviceModelID>1</DeviceModelID><UsePTZ>1</UsePTZ>" << qint64(1) << 0 << false << "";
    QTest::newRow("count with letters") << "<DeviceModelID>1</DeviceModelID><MaxVideo>16abc</MaxVideo>" << qint64(1)
                                        << 0 << false << "";
    // 4294967312 is 2^32 + 16. Cutting it to 32 bits would give 16, so the expected 0 shows that
    // the value is refused, not wrapped.
    QTest::newRow("count too large for 32 bits")
        << "<DeviceModelID>1</DeviceModelID><MaxVideo>4294967312</MaxVideo>" << qint64(1) << 0 << false << "";
    QTest::newRow("negative numbers") << "<DeviceModelID>-2</DeviceModelID><MaxVideo>-3</MaxVideo>" << qint64(-2) << -3
                                      << false << "";
    QTest::newRow("largest id") << "<DeviceModelID>9223372036854775807</DeviceModelID>"
                                << std::numeric_limits<qint64>::max() << 0 << false << "";
    // An unreadable id gives 0 but does not stop the reading: the name after it is still taken.
    QTest::newRow("id not decimal") << "<DeviceModelID>0x10</DeviceModelID><Name>N</Name>" << qint64(0) << 0 << false
                                    << "N";
    // Within one entry the first element of a name counts. Between whole entries of a list with
    // the same id it is the later one.
    QTest::newRow("first of a repeated field")
        << "<DeviceModelID>4</DeviceModelID><DeviceModelID>5</DeviceModelID>" << qint64(4) << 0 << false << "";
    QTest::newRow("any element order") << "<MaxVideo>8</MaxVideo><Name>Rec</Name><DeviceModelID>3</DeviceModelID>"
                                       << qint64(3) << 8 << false << "Rec";
}

void tst_CatalogueEntities::readingTakesOnlyExactValues()
{
    QFETCH(QString, fields);
    QFETCH(qint64, id);
    QFETCH(int, maxVideo);
    QFETCH(bool, usePtz);
    QFETCH(QString, name);

    CEntityDeviceModelBase model;
    model.SetHttpPort(8080); // every field is set by reading, so this goes back to 0
    // Succeeds in every row, even with unreadable values: the result does not tell whether each
    // field was understood.
    QVERIFY(CXmlSerializer::FromXml(entityXml(QStringLiteral("DeviceModel"), fields), &model));
    QCOMPARE(model.GetDeviceModelID(), id);
    QCOMPARE(model.GetMaxVideo(), maxVideo);
    QCOMPARE(model.GetUsePTZ(), usePtz);
    QCOMPARE(model.GetName(), name);
    QCOMPARE(model.GetHttpPort(), 0);
    QVERIFY(model.GetLoginID().isEmpty());
}

void tst_CatalogueEntities::readingAnotherElementChangesNothing()
{
    CEntityRelatedFile file;
    file.SetRelatedFileID(2);
    // The XML is well formed, so reading reports success although the root is not this entity's
    // element. Callers can't take true to mean that fields were set; the id stays 2.
    QVERIFY(
        CXmlSerializer::FromXml(entityXml(QStringLiteral("ExportFile"),
                                          QStringLiteral("<RelatedFileID>9</RelatedFileID><UsageType>1</UsageType>")),
                                &file));
    QCOMPARE(file.GetRelatedFileID(), qint64(2));

    // Now the root fits. The bad UsageType falls to 0 alone, and InstallAction after it is still
    // read as 2.
    QVERIFY(
        CXmlSerializer::FromXml(entityXml(QStringLiteral("RelatedFile"),
                                          QStringLiteral("<RelatedFileID>9</RelatedFileID><UsageType>abc</UsageType>"
                                                         "<InstallAction>2</InstallAction>")),
                                &file));
    QCOMPARE(file.GetRelatedFileID(), qint64(9));
    QCOMPARE(file.GetUsageType(), 0);
    QCOMPARE(file.GetInstallAction(), 2);
}

void tst_CatalogueEntities::writingGivesOneElementPerFieldInFieldOrder()
{
    CEntityExportFile link;
    link.SetExportFileID(-1);
    link.SetProtocolID(6);
    link.SetRelatedFileID(1);
    // The whole text is compared, so line ends (\r\n), the tab before each field and the field
    // order are all part of the format.
    QCOMPARE(CXmlSerializer::ToXml(&link),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                            "<ExportFile>\r\n"
                            "\t<ExportFileID>-1</ExportFileID>\r\n"
                            "\t<ProtocolID>6</ProtocolID>\r\n"
                            "\t<RelatedFileID>1</RelatedFileID>\r\n"
                            "</ExportFile>\r\n"));

    CEntityDeviceType type;
    type.SetDeviceTypeID(2);
    type.SetName(QStringLiteral("NVR"));
    // IPDevice was never set and is written all the same: defaults are spelled out, not left out.
    QCOMPARE(CXmlSerializer::ToXml(&type),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                            "<DeviceType>\r\n"
                            "\t<DeviceTypeID>2</DeviceTypeID>\r\n"
                            "\t<Name>NVR</Name>\r\n"
                            "\t<IPDevice>false</IPDevice>\r\n"
                            "</DeviceType>\r\n"));
}

void tst_CatalogueEntities::textsWithMarkupCharactersReadBackUnchanged()
{
    CEntityDeviceModelBase model;
    model.SetDeviceModelID(12);
    // Holds the characters that XML must escape, and %41, which would come back as A if anything
    // decoded percent signs.
    model.SetName(QStringLiteral("A&B <\"x\"> 'y' %41"));
    model.SetWebSubUR(QStringLiteral("/cgi-bin/view?ch=1&res=%20"));
    model.SetUseSearch(true);
    model.SetExportMethod(-1);

    CEntityDeviceModelBase back;
    // The text goes out and back through the serializer, so an escape that is written but not
    // undone, or undone twice, shows up here.
    QVERIFY(CXmlSerializer::FromXml(CXmlSerializer::ToXml(&model), &back));
    QCOMPARE(back.GetName(), model.GetName());
    QCOMPARE(back.GetWebSubUR(), model.GetWebSubUR());
    QCOMPARE(back.GetDeviceModelID(), qint64(12));
    QVERIFY(back.GetUseSearch());
    QCOMPARE(back.GetExportMethod(), -1);
}

void tst_CatalogueEntities::isMatchComparesTheFieldOfTheCode_data()
{
    // The code picks the field: 100 is the id, and the fields follow in order up to 130. The value
    // is a number, a flag or the address of a text, depending on the field.
    QTest::addColumn<int>("code");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<bool>("matches");

    // The model under test: id 7, name "Cam", MaxVideo 16, UsePTZ set, everything else default.
    QTest::newRow("key") << 100 << quint64(7) << true;
    // 2^32 + 7 has the same low half as id 7, so a comparison cut to 32 bits would match wrongly.
    QTest::newRow("key compares all 64 bits") << 100 << (quint64(1) << 32 | 7) << false;
    // Here the cut is expected: the low 32 bits of 2^32 + 16 are 16, which equals MaxVideo.
    QTest::newRow("32-bit field takes the low bits") << 106 << (quint64(1) << 32 | 16) << true;
    QTest::newRow("32-bit field other value") << 106 << quint64(17) << false;
    QTest::newRow("flag set, any non-zero") << 126 << quint64(5) << true;
    QTest::newRow("flag set, zero") << 126 << quint64(0) << false;
    QTest::newRow("flag clear, zero") << 127 << quint64(0) << true;
    // For a text field the value stands for an address, so 0 means no text and matches nothing.
    QTest::newRow("null text address") << 101 << quint64(0) << false;
    QTest::newRow("code before the key") << 99 << quint64(7) << false;
    // The value 0 would equal many defaults; the row shows that a code past the last field is
    // refused before any comparison.
    QTest::newRow("code after the last field") << 131 << quint64(0) << false;
}

void tst_CatalogueEntities::isMatchComparesTheFieldOfTheCode()
{
    QFETCH(int, code);
    QFETCH(quint64, value);
    QFETCH(bool, matches);

    CEntityDeviceModelBase model;
    model.SetDeviceModelID(7);
    model.SetName(QStringLiteral("Cam"));
    model.SetMaxVideo(16);
    model.SetUsePTZ(true);
    QCOMPARE(model.IsMatch(code, value), matches);

    // Texts compare exactly, letter case included, and so does the last field's code.
    const QString same = QStringLiteral("Cam");
    const QString otherCase = QStringLiteral("cam");
    // The strings are named locals so that the text behind the match value lives through the call.
    QVERIFY(model.IsMatch(101, CEntityBase::TextMatchValue(same)));
    QVERIFY(!model.IsMatch(101, CEntityBase::TextMatchValue(otherCase)));
    const QString empty = QStringLiteral("");
    QVERIFY(model.IsMatch(130, CEntityBase::TextMatchValue(empty)));
}

void tst_CatalogueEntities::copyFromTakesFieldsOnlyFromTheSameFamily()
{
    CProtocolOnlyStore store;
    CEntityDeviceModelBase stored(&store);
    stored.SetDeviceModelID(11);
    stored.SetProtocolID(6);

    CEntityDeviceModel model; // the derived class counts as the same family
    // The target starts without a catalogue and takes over the one of its source, besides the
    // fields.
    model.CopyFrom(&stored);
    QCOMPARE(model.GetDeviceModelID(), qint64(11));
    QCOMPARE(model.GetProtocolID(), qint64(6));
    QCOMPARE(model.GetDataStore(), &store);

    CEntityModelType other;
    other.SetModelTypeID(4);
    other.SetName(QStringLiteral("kept"));
    // From another family no field is taken, but the store pointer still is.
    other.CopyFrom(&stored);
    QCOMPARE(other.GetModelTypeID(), qint64(4));
    QCOMPARE(other.GetName(), QStringLiteral("kept"));
    QCOMPARE(other.GetDataStore(), &store);

    // A null source changes nothing, not even the store pointer.
    other.CopyFrom(nullptr);
    QCOMPARE(other.GetDataStore(), &store);
}

void tst_CatalogueEntities::getProtocolAsksTheOwningCatalogueOnly()
{
    CProtocolOnlyStore store;
    store.protocol.SetProtocolID(6);
    store.protocol.SetFileName(QStringLiteral("DevProto6"));

    CEntityDeviceModel model(&store);
    model.SetProtocolID(6);
    // The model asks its store for the entry with its own protocol id, 6, and returns a copy,
    // which costs one lookup.
    const CEntityProtocol found = model.GetProtocol();
    QCOMPARE(found.GetFileName(), QStringLiteral("DevProto6"));
    QCOMPARE(found.GetDataStore(), &store);
    QCOMPARE(store.lookups, 1);

    model.SetProtocolID(5);
    // No entry has id 5, so the result is a default protocol without a catalogue. The failed
    // attempt still raises the count to 2.
    const CEntityProtocol missing = model.GetProtocol();
    QCOMPARE(missing.GetProtocolID(), qint64(0));
    QVERIFY(missing.GetFileName().isEmpty());
    QVERIFY(!missing.GetDataStore());
    QCOMPARE(store.lookups, 2);

    // Filled by hand, without a catalogue: no lookup at all.
    CEntityDeviceModel byHand;
    byHand.SetProtocolID(6);
    QVERIFY(byHand.GetProtocol().GetFileName().isEmpty());
    QCOMPARE(store.lookups, 2);
}

// Runs with a QCoreApplication only, so no display is needed. The moc include below is required
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_CatalogueEntities)
#include "tst_catalogueentities.moc"
