/*
 * Checks the SEED block and CBC routines against published vectors and against OpenSSL, then
 * checks what they refuse. The one-shot SEED_CBC_Encrypt and SEED_CBC_Decrypt are compared with
 * OpenSSL in both directions, while the stepwise path runs SEED_CBC_init, then SEED_CBC_Process,
 * then SEED_CBC_Close on one KISA_SEED_INFO and must give the one-shot ciphertext. The refusal
 * tests fill buffers and counters with marker values, so that a write made before the refusal
 * shows up.
 */
#include "Basis/Common/SeedCbc.h"

#include "OpensslSeed.h"

#include <QTest>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const uint8_t *U8(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

QByteArray Encrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    // Padding adds 1 to 16 bytes, so a full last block brings another one: 15 bytes need 16, 16
    // bytes need 32.
    QByteArray cipher(plain.size() / 16 * 16 + 16, '\0');
    const int length
        = SEED_CBC_Encrypt(U8(key), U8(iv), U8(plain), plain.size(), reinterpret_cast<uint8_t *>(cipher.data()));
    cipher.resize(length);
    return cipher;
}

// A key, an IV and texts of the lengths around the block size.
const QByteArray kKey = Hex("4706480851e61be85d74bfb3fd956185");
// The block test passes this IV too, because SEED_CBC_init refuses a null one; the block routines
// it then calls take no IV.
const QByteArray kIv = Hex("268d66a735a81a816fbad9fa36162501");

} // namespace

class tst_SeedCbc : public QObject
{
    Q_OBJECT

private slots:
    void blockMatchesRfc4269Vectors_data();
    void blockMatchesRfc4269Vectors();
    void cbcMatchesOpenssl_data();
    void cbcMatchesOpenssl();
    void stepwiseProcessingGivesTheOneShotResult();
    void decryptRefusesBadInputAndLeavesTheBuffer_data();
    void decryptRefusesBadInputAndLeavesTheBuffer();
    void lowerRoutinesRefuseNullPointersAndNegativeLengths();
    void lengthsNearIntMaxAreRefusedBeforeAnyRead_data();
    void lengthsNearIntMaxAreRefusedBeforeAnyRead();
    void wordConversionsKeepMemoryOrder();
};

void tst_SeedCbc::blockMatchesRfc4269Vectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("B.1 zero key") << Hex("00000000000000000000000000000000") << Hex("000102030405060708090a0b0c0d0e0f")
                                  << Hex("5ebac6e0054e166819aff1cc6d346cdb");
    QTest::newRow("B.2 zero text") << Hex("000102030405060708090a0b0c0d0e0f") << Hex("00000000000000000000000000000000")
                                   << Hex("c11f22f20140505084483597e4370f43");
    QTest::newRow("B.3") << Hex("4706480851e61be85d74bfb3fd956185") << Hex("83a2f8a288641fb9a4e9a5cc2f131c7d")
                         << Hex("ee54d13ebcae706d226bc3142cd40d4a");
    QTest::newRow("B.4") << Hex("28dbc3bc49ffd87dcfa509b11d422be7") << Hex("b41e6be2eba84a148e2eed84593c5ec7")
                         << Hex("9b9b7bfcd1813cb95d0b3618f40f5122");
}

// The block routines with the key schedule of SEED_CBC_init reproduce the standard's vectors.
void tst_SeedCbc::blockMatchesRfc4269Vectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    KISA_SEED_INFO info;
    QCOMPARE(SEED_CBC_init(&info, KISA_ENCRYPT, U8(key), U8(kIv)), 1);

    uint32_t block[4];
    // Copying keeps the bytes in memory order whatever the byte order of the machine, and avoids
    // reading the byte array through a word pointer.
    std::memcpy(block, plain.constData(), 16);
    KISA_SEED_Encrypt_Block_forCBC(block, block, &info.seed_key); // in place
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), 16).toHex(), cipher.toHex());
    // Deciphers with the schedule that was set up for KISA_ENCRYPT: both directions share one key
    // schedule.
    KISA_SEED_Decrypt_Block_forCBC(block, block, &info.seed_key);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), 16).toHex(), plain.toHex());
}

void tst_SeedCbc::cbcMatchesOpenssl_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("cipherLength");
    QTest::newRow("empty") << QByteArray() << 16;
    QTest::newRow("1 byte") << QByteArray("a") << 16;
    QTest::newRow("15 bytes") << QByteArray("fifteen bytes!!") << 16;
    QTest::newRow("16 bytes") << QByteArray("sixteen bytes!!!") << 32;
    QTest::newRow("17 bytes") << QByteArray("seventeen bytes!!") << 32;
    // 100 bytes fill six blocks and leave 4 over; 12 bytes of padding complete the seventh, 7 * 16
    // = 112.
    QTest::newRow("binary 100 bytes") << QByteArray(100, '\xa5') << 112;
}

// Same key, IV and text through our routines and through OpenSSL, both ways.
void tst_SeedCbc::cbcMatchesOpenssl()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, cipherLength);

    const QByteArray ours = Encrypt(kKey, kIv, plain);
    QCOMPARE(ours.size(), cipherLength);
    QByteArray theirs;
    REQUIRE_OPENSSL_SEED(kKey, kIv, plain, true, &theirs);
    QCOMPARE(ours.toHex(), theirs.toHex());

    QByteArray opensslPlain;
    REQUIRE_OPENSSL_SEED(kKey, kIv, ours, false, &opensslPlain);
    QCOMPARE(opensslPlain, plain);

    // The ciphertext length is always enough for the result, since at least one byte of it is
    // padding.
    QByteArray back(ours.size(), '\0');
    const int length
        = SEED_CBC_Decrypt(U8(kKey), U8(kIv), U8(theirs), theirs.size(), reinterpret_cast<uint8_t *>(back.data()));
    QCOMPARE(length, plain.size());
    QCOMPARE(back.left(length), plain);
}

// Input handed over one byte at a time keeps its tail between calls and gives the same ciphertext.
void tst_SeedCbc::stepwiseProcessingGivesTheOneShotResult()
{
    const QByteArray plain("a text that spans a few blocks of sixteen bytes");
    KISA_SEED_INFO info;
    QCOMPARE(SEED_CBC_init(&info, KISA_ENCRYPT, U8(kKey), U8(kIv)), 1);
    QByteArray cipher;
    for (char c : plain) {
        uint32_t in = 0;
        // The byte goes to the lowest address of the word, where a length of 1 makes the routine
        // look for it.
        std::memcpy(&in, &c, 1);
        uint32_t out[8] = {};
        int written = -1;
        QCOMPARE(SEED_CBC_Process(&info, &in, 1, out, &written), 1);
        cipher.append(reinterpret_cast<const char *>(out), written);
    }
    uint32_t last[4] = {};
    int closed = 0;
    QCOMPARE(SEED_CBC_Close(&info, last, &closed), 1);
    // The text has 47 bytes: Process gives out two whole blocks, 32 bytes, along the way, and
    // Close pads the 15 left over with one byte to make the third.
    QCOMPARE(closed, 16);
    cipher.append(reinterpret_cast<const char *>(last), closed);
    QCOMPARE(cipher.toHex(), Encrypt(kKey, kIv, plain).toHex());
}

void tst_SeedCbc::decryptRefusesBadInputAndLeavesTheBuffer_data()
{
    QTest::addColumn<QByteArray>("cipher");

    // Ciphertext of a single block whose plain last byte is not a valid pad count.
    auto blockWithLastByte = [](char last) {
        QByteArray plain(16, 'x');
        plain[15] = last;
        KISA_SEED_INFO info;
        SEED_CBC_init(&info, KISA_ENCRYPT, U8(kKey), U8(kIv));
        uint32_t in[4], out[4];
        std::memcpy(in, plain.constData(), 16);
        int written = 0;
        // Without SEED_CBC_Close no padding is added, so the block deciphers to exactly these 16
        // bytes and its last byte is what decryption takes for the pad count.
        SEED_CBC_Process(&info, in, 16, out, &written);
        return QByteArray(reinterpret_cast<const char *>(out), written);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("17 bytes") << QByteArray(17, 'a');
    QTest::newRow("pad count 0") << blockWithLastByte('\0');
    // 0x11 is 17, one more than a block can hold; valid counts run from 1 to 16.
    QTest::newRow("pad count 17") << blockWithLastByte('\x11');
}

void tst_SeedCbc::decryptRefusesBadInputAndLeavesTheBuffer()
{
    QFETCH(QByteArray, cipher);
    QByteArray plain(64, '#');
    const int length
        = SEED_CBC_Decrypt(U8(kKey), U8(kIv), U8(cipher), cipher.size(), reinterpret_cast<uint8_t *>(plain.data()));
    QCOMPARE(length, 0);
    // A length of 0 is also what the ciphertext of an empty text gives, so the return value alone
    // does not tell a refusal from an empty result. The untouched filler shows that nothing was
    // written.
    QCOMPARE(plain, QByteArray(64, '#'));
}

void tst_SeedCbc::lowerRoutinesRefuseNullPointersAndNegativeLengths()
{
    KISA_SEED_INFO info;
    QCOMPARE(SEED_CBC_init(nullptr, KISA_ENCRYPT, U8(kKey), U8(kIv)), 0);
    QCOMPARE(SEED_CBC_init(&info, KISA_ENCRYPT, nullptr, U8(kIv)), 0);
    QCOMPARE(SEED_CBC_init(&info, KISA_ENCRYPT, U8(kKey), nullptr), 0);
    // The calls below need a valid context, so that their refusals come from the bad argument and
    // not from a failed init.
    QCOMPARE(SEED_CBC_init(&info, KISA_ENCRYPT, U8(kKey), U8(kIv)), 1);

    uint32_t words[8] = {};
    int length = 99;
    QCOMPARE(SEED_CBC_Process(&info, words, -1, words, &length), 0);
    QCOMPARE(SEED_CBC_Process(&info, nullptr, 16, words, &length), 0);
    QCOMPARE(SEED_CBC_Close(&info, nullptr, &length), 0);
    // A refused Close sets the count to 0, whereas a Process refused for its length leaves it
    // alone, as the INT_MAX test shows with its 99.
    QCOMPARE(length, 0);

    uint8_t out[32];
    QCOMPARE(SEED_CBC_Encrypt(U8(kKey), U8(kIv), nullptr, 4, out), 0);
    QCOMPARE(SEED_CBC_Encrypt(U8(kKey), U8(kIv), out, -1, out), 0);
}

void tst_SeedCbc::lengthsNearIntMaxAreRefusedBeforeAnyRead_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MAX - 3") << INT_MAX - 3;
    // The smallest length whose ciphertext does not fit: 2147483632 is a multiple of 16, so
    // padding adds a whole block and gives 2147483648, one more than INT_MAX. One byte less would
    // pad to 2147483632, which still fits.
    QTest::newRow("INT_MAX - 15") << INT_MAX - 15;
}

// The ciphertext of these lengths is longer than an int can count; the buffers here are small, so
// a routine that reads or writes before refusing crashes the test.
void tst_SeedCbc::lengthsNearIntMaxAreRefusedBeforeAnyRead()
{
    QFETCH(int, length);
    QByteArray plain(64, 'p');
    QByteArray cipher(64, '#');
    QCOMPARE(SEED_CBC_Encrypt(U8(kKey), U8(kIv), U8(plain), length, reinterpret_cast<uint8_t *>(cipher.data())), 0);
    QCOMPARE(cipher, QByteArray(64, '#'));

    // Process is called on its own as well, because a caller working stepwise does not pass
    // through the length check of SEED_CBC_Encrypt.
    KISA_SEED_INFO info;
    QCOMPARE(SEED_CBC_init(&info, KISA_ENCRYPT, U8(kKey), U8(kIv)), 1);
    uint32_t words[16] = {};
    int produced = 99;
    QCOMPARE(SEED_CBC_Process(&info, words, length, words, &produced), 0);
    QCOMPARE(produced, 99);
}

void tst_SeedCbc::wordConversionsKeepMemoryOrder()
{
    const QByteArray bytes("abcdefg");
    uint32_t *words = chartoint32_for_SEED_CBC(U8(bytes), bytes.size());
    QVERIFY(words);
    // Seven bytes take two words, and the eighth byte is filled with zero. The explicit length 8
    // makes the comparison include it.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(words), 8), QByteArray("abcdefg\0", 8));
    uint8_t *back = int32tochar_for_SEED_CBC(words, bytes.size());
    QVERIFY(back);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(back), bytes.size()), bytes);
    // Both conversions return buffers that the caller owns and releases with free(), not delete.
    std::free(words);
    std::free(back);
    QVERIFY(!chartoint32_for_SEED_CBC(U8(bytes), -1));
}

QTEST_GUILESS_MAIN(tst_SeedCbc)
#include "tst_seedcbc.moc"
