// Byte buffer, Base64 and the MD5 / HTTP Digest helpers of the camera plug-in.
#include "Bytes/Base64.h"
#include "Bytes/Buffer.h"
#include "Framework/Digest.h"

#include <QCryptographicHash>
#include <QTest>

#include <cstdlib>
#include <cstring>

// Pins the exact results of a byte buffer, a Base64 pair and the MD5 / HTTP Digest functions, so a
// change in capacity steps, terminators, return codes or digest text shows up as a failed
// comparison. Each test builds its own buffers and contexts and shares no state, so the slots do
// not depend on their order. Several buffer tests read the contents as a C string and so lean on
// the NUL kept behind them. The digest tests chain two calls, the HA1 text of the first being
// input to the second.
class tst_DevProto4Helpers : public QObject
{
    Q_OBJECT

private slots:
    void bufferCapacityAndThresholds();
    void bufferGrowsByTheDocumentedStep();
    void bufferEraseFromTheFrontMovesTheReadPosition();
    void bufferEraseInTheMiddleAndToTheEnd();
    void bufferKeepsATerminator();
    void bufferRefusesUnwrittenBytesOutsideTheBlock();
    void bufferOfTwoParts();

    // Qt Test runs a _data slot first and then its namesake once per row, so the column names and
    // types must match the QFETCH lines.
    void base64Encode_data();
    void base64Encode();
    void base64Decode_data();
    void base64Decode();

    void md5KnownDigests_data();
    void md5KnownDigests();
    void digestResponseOfRfc2617();
    void digestResponseWithoutQop();
};

void tst_DevProto4Helpers::bufferCapacityAndThresholds()
{
    // The block is 8 bytes larger than asked for, 10 giving 18. The shrink threshold stays at
    // 30720 for a small block, while a request for 40000 raises it to 40008.
    CBuffer small(10);
    QCOMPARE(small.GetCapacity(), 18u);
    QCOMPARE(small.GetSize(), 0u);
    QCOMPARE(small.GetShrinkThreshold(), 30720u);
    CBuffer large(40000);
    QCOMPARE(large.GetShrinkThreshold(), 40008u);
    // A null source of length 0 gets no block at all, not even the 8 spare bytes, so GetPtr can be
    // null.
    CBuffer none(nullptr, 0);
    QCOMPARE(none.GetCapacity(), 0u);
    QVERIFY(!none.GetPtr());
}

void tst_DevProto4Helpers::bufferGrowsByTheDocumentedStep()
{
    CBuffer buffer(10);
    // 19 characters and the literal's NUL make 20 bytes, two more than the capacity of 18, so
    // Append has to enlarge the block. The NUL is data here, hence the comparison by length.
    const char bytes[20] = "0123456789abcdefghi";
    QVERIFY(buffer.Append(bytes, 20));
    QCOMPARE(buffer.GetCapacity(), 76u);
    QCOMPARE(buffer.GetSize(), 20u);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr()), 20), QByteArray(bytes, 20));
}

void tst_DevProto4Helpers::bufferEraseFromTheFrontMovesTheReadPosition()
{
    CBuffer buffer(10);
    QVERIFY(buffer.Assign("0123456789", 10));
    const unsigned char *before = buffer.GetPtr();
    buffer.Erase(0, 4);
    QCOMPARE(buffer.GetSize(), 6u);
    // The start moves on by 4 instead of the remaining 6 bytes moving down, so a pointer taken
    // before Erase no longer marks the first byte.
    QCOMPARE(buffer.GetPtr(), before + 4);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr())), QByteArray("456789"));
}

void tst_DevProto4Helpers::bufferEraseInTheMiddleAndToTheEnd()
{
    CBuffer buffer(16);
    QVERIFY(buffer.Assign("0123456789", 10));
    buffer.Erase(2, 3);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr())), QByteArray("0156789"));
    // The count is cut to the 3 bytes left. In 32 bits 4 + 0xFFFFFFFF wraps to 3, so an end
    // computed by plain addition would lie before the start.
    buffer.Erase(4, 0xFFFFFFFFu);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr())), QByteArray("0156"));
    buffer.Erase(10, 1); // beyond the size: nothing
    QCOMPARE(buffer.GetSize(), 4u);
    buffer.Erase(0, 0xFFFFFFFFu);
    QCOMPARE(buffer.GetSize(), 0u);
    // Emptying the buffer leaves the read offset at 0, whereas a partial erase from the front
    // moves the start forward.
    QCOMPARE(buffer.GetReadOffset(), 0u);
}

void tst_DevProto4Helpers::bufferKeepsATerminator()
{
    CBuffer buffer(4);
    QVERIFY(buffer.Assign("abcd", 4));
    // The terminator sits just past the size, so the block needs room for one byte more than the
    // contents.
    QCOMPARE(buffer.GetPtr()[4], static_cast<unsigned char>(0));
    QVERIFY(buffer.Append("ef", 2));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr())), QByteArray("abcdef"));
    // Shortening has to write a new NUL at index 3, or the text would still read "abcdef".
    buffer.SetSize(3);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr())), QByteArray("abc"));
}

void tst_DevProto4Helpers::bufferRefusesUnwrittenBytesOutsideTheBlock()
{
    CBuffer buffer(8);
    // With a null source there are no bytes to copy, only a size to set, and a length equal to the
    // whole capacity is already refused.
    QVERIFY(!buffer.Assign(nullptr, buffer.GetCapacity()));
    QVERIFY(buffer.Assign(nullptr, 4));
    QCOMPARE(buffer.GetSize(), 4u);
    // Unlike an append of real bytes, this does not grow the block, and the refusal leaves the
    // size as it was.
    QVERIFY(!buffer.Append(nullptr, 1000));
    QCOMPARE(buffer.GetSize(), 4u);
}

void tst_DevProto4Helpers::bufferOfTwoParts()
{
    CBuffer buffer("ab", 2, "cde", 3);
    QCOMPARE(buffer.GetSize(), 5u);
    // 5 bytes of contents plus 64, where the constructor taking only a size adds 8.
    QCOMPARE(buffer.GetCapacity(), 69u);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.GetPtr())), QByteArray("abcde"));
}

void tst_DevProto4Helpers::base64Encode_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // Empty input must still yield an allocated, empty string: base64Encode rejects a null result
    // before it compares.
    QTest::newRow("empty") << QByteArray() << QByteArray("");
    QTest::newRow("one byte: two pads") << QByteArray("M") << QByteArray("TQ==");
    QTest::newRow("two bytes: one pad") << QByteArray("Ma") << QByteArray("TWE=");
    QTest::newRow("credentials") << QByteArray("admin:secret") << QByteArray("YWUkaM59x0YpbvG0");
    // The explicit length keeps the leading NUL. The bits split into 0, 15, 63 and 62, which
    // covers the last two characters of the alphabet.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3) << QByteArray("AP/+");
}

void tst_DevProto4Helpers::base64Encode()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    char *text = base64_encode(input.constData(), unsigned(input.size()));
    QVERIFY(text);
    QCOMPARE(QByteArray(text), expected);
    // The caller owns the returned text and releases it with free, not delete[].
    std::free(text);
}

void tst_DevProto4Helpers::base64Decode_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one pad gives two bytes") << QByteArray("TWE=") << 2 << QByteArray("Ma");
    QTest::newRow("two pads") << QByteArray("TQ==") << 1 << QByteArray("M");
    // Missing padding is an error, not a short last group: -1, although "TWE=" gives two bytes.
    QTest::newRow("three characters cut short") << QByteArray("TWE") << -1 << QByteArray();
    QTest::newRow("empty") << QByteArray("") << 0 << QByteArray();
    QTest::newRow("blank inside") << QByteArray("TW E=") << -1 << QByteArray();
    // A padded group ends the decoding, so the valid "TWFu" behind it adds nothing to the count.
    QTest::newRow("stops after the padded group") << QByteArray("TQ==TWFu") << 1 << QByteArray("M");
    // The length of 9 (4 + 1 + 4) carries the embedded NUL and the second group into the input;
    // the result of 3 shows that the NUL ends the decoding without an error.
    QTest::newRow("stops at a NUL between groups") << QByteArray("TWFu\0TWFu", 9) << 3 << QByteArray("Man");
    QTest::newRow("parameter set") << QByteArray("aM48gA==") << 4 << QByteArray("\x68\xce\x3c\x80");
}

void tst_DevProto4Helpers::base64Decode()
{
    QFETCH(QByteArray, input);
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);
    // Decoding overwrites its input, so it works on a copy; the non-const data() detaches that
    // copy from the fetched row.
    QByteArray work = input;
    QCOMPARE(base64_decode(reinterpret_cast<unsigned char *>(work.data()), unsigned(work.size())), result);
    // For 0 and -1 only the return value is checked, not what the buffer holds afterwards.
    if (result > 0)
        QCOMPARE(work.left(result), bytes);
}

void tst_DevProto4Helpers::md5KnownDigests_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("hex");
    // RFC 1321 A.5 test suite.
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
}

void tst_DevProto4Helpers::md5KnownDigests()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, hex);
    MD5Context context;
    MD5Init(&context);
    // Fed in two pieces: the running hash must not depend on how the input is cut.
    MD5Update(&context, input.constData(), unsigned(input.size() / 2));
    // Subtracting the first half keeps the odd byte: "abc" goes in as 1 and 2 bytes, and the empty
    // input as two updates of length 0.
    MD5Update(&context, input.constData() + input.size() / 2, unsigned(input.size() - input.size() / 2));
    HASH digest;
    MD5Final(digest, &context);
    HASHHEX text;
    // The return value counts the 16 digest bytes, not the 32 hex characters written; the text
    // must end in a NUL for the next comparison.
    QCOMPARE(CvtHex(digest, text), 16);
    QCOMPARE(QByteArray(text), hex);
}

void tst_DevProto4Helpers::digestResponseOfRfc2617()
{
    // RFC 2617 3.5: the worked example.
    HASHHEX ha1;
    DigestCalcHA1("md5", "Mufasa", "testrealm@host.com", "Circle Of Life", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                  "0a4f113b", ha1);
    HASHHEX response;
    // The nonce and client nonce must be the ones given to DigestCalcHA1. With "auth" the count,
    // client nonce and qop enter the hash as well.
    DigestCalcResponse(ha1, "dcd98b7102dd2f0e8b11d0f600bfb0c093", "00000001", "0a4f113b", "auth", "GET",
                       "/dir/index.html", nullptr, response);
    QCOMPARE(QByteArray(response), QByteArray("6629fae49393a05397450978507c4ef1"));
}

void tst_DevProto4Helpers::digestResponseWithoutQop()
{
    // RFC 2069 form: MD5(HA1 ":" nonce ":" MD5(method ":" uri)), checked against the hash of
    // the joined text computed in one piece.
    HASHHEX ha1;
    DigestCalcHA1("MD5", "admin", "GStreamer RTSP Server", "secret", "cbb15d8539b7a5d0", "", ha1);
    // Checking HA1 by itself separates a fault in the first step from one in the response. The
    // nonce is not part of it.
    QCOMPARE(QByteArray(ha1),
             QCryptographicHash::hash("admin:GStreamer RTSP Server:secret", QCryptographicHash::Md5).toHex());
    HASHHEX response;
    // The empty qop selects the short form, which leaves out the count and client nonce.
    DigestCalcResponse(ha1, "cbb15d8539b7a5d0", "", "", "", "DESCRIBE", "rtsp://127.0.0.1:8554/h264", nullptr,
                       response);
    const QByteArray ha2
        = QCryptographicHash::hash("DESCRIBE:rtsp://127.0.0.1:8554/h264", QCryptographicHash::Md5).toHex();
    // HA1 and HA2 are joined as lower-case hex text, not as raw 16-byte digests.
    QCOMPARE(QByteArray(response),
             QCryptographicHash::hash(QByteArray(ha1) + ":cbb15d8539b7a5d0:" + ha2, QCryptographicHash::Md5).toHex());
}

QTEST_APPLESS_MAIN(tst_DevProto4Helpers)
#include "tst_devproto4helpers.moc"
