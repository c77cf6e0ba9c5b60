/*
 * Pins down the storage rules of CBitArray through its bit access and its raw bytes. An array of n
 * bits holds n / 8 + 1 bytes, so there is at least one byte and index n itself can be used. Reset,
 * Resize, Assign and ExclusiveOR work on whole bytes and can leave bits set above that index,
 * while Get and Set check the index.
 */
#include "Basis/Common/BitArray.h"

#include <QTest>

class tst_BitArray : public QObject
{
    Q_OBJECT

private slots:
    void newArrayHasOneSpareByteAllClear_data();
    void newArrayHasOneSpareByteAllClear();
    void setAndGetAddressBitsLeastSignificantFirst();
    void indexesBeyondTheSpareBitAreIgnored();
    void resizeKeepsTheBytesItKeeps();
    void assignTakesTheBytes();
    void orOnlySetsBitsAndStopsAtTheArray();
};

void tst_BitArray::newArrayHasOneSpareByteAllClear_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("bytes");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("7") << 7 << 1;
    QTest::newRow("8") << 8 << 2;
    QTest::newRow("12") << 12 << 2;
    // 60 / 8 + 1 = 8 bytes.
    QTest::newRow("60") << 60 << 8;
}

void tst_BitArray::newArrayHasOneSpareByteAllClear()
{
    QFETCH(int, bits);
    QFETCH(int, bytes);
    CBitArray array(static_cast<unsigned long>(bits));
    QCOMPARE(array.BitCount(), static_cast<unsigned long long>(bits));
    QCOMPARE(int(array.Bytes().size()), bytes);
    for (unsigned char byte : array.Bytes())
        QCOMPARE(int(byte), 0);
}

void tst_BitArray::setAndGetAddressBitsLeastSignificantFirst()
{
    CBitArray array(12);
    QVERIFY(!array.Get(11));
    array.Set(11, true);
    QVERIFY(array.Get(11));
    // Index 11 is byte 11 / 8 = 1, bit 11 % 8 = 3, which is 0x08.
    QCOMPARE(int(array.Bytes()[1]), 0x08);
    array.Set(0, true);
    QCOMPARE(int(array.Bytes()[0]), 0x01);
    array.Set(11, false);
    QVERIFY(!array.Get(11));
    QVERIFY(array.Get(0));
}

void tst_BitArray::indexesBeyondTheSpareBitAreIgnored()
{
    CBitArray array(12);
    QVERIFY(!array.Get(12));
    array.Set(12, true); // the spare bit of the last byte
    QVERIFY(array.Get(12));
    // Byte 1 has room for index 13, but it lies past the spare bit, so Set does nothing and the
    // byte stays 0x10.
    array.Set(13, true);
    QVERIFY(!array.Get(13));
    QCOMPARE(int(array.Bytes()[1]), 0x10);
    // This sets the stored bit 13 too; Get still answers false, because it goes by the index.
    array.Reset(true);
    QVERIFY(!array.Get(13));
    QVERIFY(!array.Get(1000000));
}

// Growing from 2 to 8 bytes keeps both 0xFF bytes, so bits 0 to 15 are set, including those past
// the old count; the added bytes are zero.
void tst_BitArray::resizeKeepsTheBytesItKeeps()
{
    CBitArray array(12);
    array.Reset(true);
    array.Resize(60);
    QCOMPARE(int(array.Bytes().size()), 8);
    for (unsigned long i = 0; i < 16; ++i)
        QVERIFY2(array.Get(i), qPrintable(QString::number(i)));
    for (unsigned long i = 16; i < 61; ++i)
        QVERIFY2(!array.Get(i), qPrintable(QString::number(i)));

    array.Resize(4);
    QCOMPARE(int(array.Bytes().size()), 1);
    // Shrinking to 4 bits does not clear the upper bits of the byte that stays.
    QCOMPARE(int(array.Bytes()[0]), 0xFF);
    array.Reset(false);
    QVERIFY(!array.Get(0));
}

void tst_BitArray::assignTakesTheBytes()
{
    CBitArray array(60);
    array.Reset(true);
    unsigned char data[] = {0x12, 0x34, 0x56};
    array.Assign(data, 3);
    QCOMPARE(array.BitCount(), 24ull);
    // Three bytes make 24 bits and 24 / 8 + 1 = 4 bytes. The spare byte is not cleared and keeps
    // 0xFF from the Reset.
    QCOMPARE(array.Bytes(), (std::vector<unsigned char> {0x12, 0x34, 0x56, 0xFF}));
    QVERIFY(array.Get(1)); // 0x12 = 0b00010010
    QVERIFY(!array.Get(0));

    array.Assign(data, 0);
    QCOMPARE(array.BitCount(), 0ull);
    QCOMPARE(int(array.Bytes().size()), 1);
    array.Assign(nullptr, 5); // nothing to take from: unchanged
    QCOMPARE(array.BitCount(), 0ull);
}

// Bits are combined with a plain OR, byte by byte, up to the shorter of the two lengths. 0x01 with
// 0x02 gives 0x03, and 0x80 lands in byte 1 although its index 15 is beyond what Get accepts.
void tst_BitArray::orOnlySetsBitsAndStopsAtTheArray()
{
    CBitArray array(12);
    array.Set(0, true);
    unsigned char data[] = {0x02, 0x80, 0xFF, 0xFF};
    array.ExclusiveOR(data, sizeof(data));
    QCOMPARE(array.Bytes(), (std::vector<unsigned char> {0x03, 0x80}));
    array.ExclusiveOR(data, sizeof(data)); // a set bit stays set
    QCOMPARE(array.Bytes(), (std::vector<unsigned char> {0x03, 0x80}));

    CBitArray longer(60);
    unsigned char one[] = {0x0F};
    longer.ExclusiveOR(one, 1);
    QCOMPARE(int(longer.Bytes()[0]), 0x0F);
    QCOMPARE(int(longer.Bytes()[1]), 0x00);
}

QTEST_GUILESS_MAIN(tst_BitArray)
#include "tst_bitarray.moc"
