/*
 * Qt Test cases for Conversion, run without a GUI. Each *_data slot fills a table of inputs and
 * expected outputs that the slot of the same name reads row by row through QFETCH, covering
 * ordinary values, saturation, negative input and characters that are not digits. compositions
 * checks the two chained conversions on one value, and the two round-trip slots sweep ranges and
 * stop at the first value that does not come back unchanged.
 */
#include "conversion.h"

#include <QtTest>

#include <climits>
#include <string>

class tst_Conversion : public QObject
{
    Q_OBJECT

private slots:
    void decToBin_data();
    void decToBin();
    void decToHex_data();
    void decToHex();
    void binToDec_data();
    void binToDec();
    void hexToDec_data();
    void hexToDec();
    void compositions();
    void binaryRoundTrip();
    void hexadecimalRoundTrip();

private:
    // One const instance serves every slot; the conversions keep no state, so the order in which
    // slots run does not matter.
    const Conversion conversion;
};

void tst_Conversion::decToBin_data()
{
    QTest::addColumn<int>("dec");
    QTest::addColumn<qlonglong>("bin");
    QTest::newRow("0") << 0 << 0LL;
    QTest::newRow("1") << 1 << 1LL;
    QTest::newRow("2") << 2 << 10LL;
    QTest::newRow("13") << 13 << 1101LL;
    QTest::newRow("255") << 255 << 11111111LL;
    // 524287 is 2^19 - 1, the last value whose nineteen binary digits still fit a long long.
    QTest::newRow("524287, the largest with a binary value") << 524287 << 1111111111111111111LL;
    // Twenty binary digits overflow the long long they are read into.
    QTest::newRow("524288 saturates") << 524288 << LLONG_MAX;
    QTest::newRow("largest int saturates") << INT_MAX << LLONG_MAX;
    // The digit loop never runs and the empty text reads as 0.
    QTest::newRow("-1 gives 0") << -1 << 0LL;
    QTest::newRow("smallest int gives 0") << INT_MIN << 0LL;
}

void tst_Conversion::decToBin()
{
    QFETCH(int, dec);
    QFETCH(qlonglong, bin);
    QCOMPARE(conversion.decToBin(dec), bin);
}

void tst_Conversion::decToHex_data()
{
    QTest::addColumn<int>("dec");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("0") << 0 << QByteArray("0");
    QTest::newRow("10") << 10 << QByteArray("A");
    QTest::newRow("13") << 13 << QByteArray("D");
    QTest::newRow("255") << 255 << QByteArray("FF");
    // 4096 is 0x1000: each remainder of 0 is formatted as "0" and kept, so inner zeros survive.
    QTest::newRow("4096 keeps inner zeros") << 4096 << QByteArray("1000");
    QTest::newRow("largest int") << INT_MAX << QByteArray("7FFFFFFF");
    QTest::newRow("-1 gives the empty string") << -1 << QByteArray("");
    QTest::newRow("smallest int gives the empty string") << INT_MIN << QByteArray("");
}

void tst_Conversion::decToHex()
{
    QFETCH(int, dec);
    QFETCH(QByteArray, hex);
    // decToHex returns a std::string, which is turned into a QByteArray to compare with the
    // column.
    QCOMPARE(QByteArray::fromStdString(conversion.decToHex(dec)), hex);
}

void tst_Conversion::binToDec_data()
{
    QTest::addColumn<qlonglong>("bin");
    QTest::addColumn<int>("dec");
    QTest::newRow("0") << 0LL << 0;
    QTest::newRow("1101") << 1101LL << 13;
    QTest::newRow("ten ones") << 1111111111LL << 1023;
    QTest::newRow("nineteen ones") << 1111111111111111111LL << 524287;
    // Digits are not validated: 2 weighs 2 at position 0.
    QTest::newRow("12 gives 4") << 12LL << 4;
    // The minus sign reads as a zero digit: the magnitude comes back.
    QTest::newRow("-101 gives 5") << -101LL << 5;
    // Every decimal digit is weighted by a power of 2, with no validation: the top term is 9 *
    // 2^18 = 2359296, and all nineteen terms sum to 2975007.
    QTest::newRow("largest long long does not overflow") << LLONG_MAX << 2975007;
    // The digits match those of the row above except for a last digit of 8 instead of 7, and the
    // minus sign reads as 0, so the result is one more.
    QTest::newRow("smallest long long does not overflow") << LLONG_MIN << 2975008;
}

void tst_Conversion::binToDec()
{
    QFETCH(qlonglong, bin);
    QFETCH(int, dec);
    QCOMPARE(conversion.binToDec(bin), dec);
}

void tst_Conversion::hexToDec_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("dec");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("A") << QByteArray("A") << 10;
    QTest::newRow("10") << QByteArray("10") << 16;
    QTest::newRow("1F") << QByteArray("1F") << 31;
    QTest::newRow("00FF") << QByteArray("00FF") << 255;
    QTest::newRow("7FFFFFFF") << QByteArray("7FFFFFFF") << INT_MAX;
    // A character that is no digit keeps its place with the value 0.
    QTest::newRow("1G is 1 then a zero digit") << QByteArray("1G") << 16;
    // Neither lower-case letter matches "A" to "F", so both digits are 0.
    QTest::newRow("lower case counts as zero digits") << QByteArray("ff") << 0;
    QTest::newRow("white space is a zero digit") << QByteArray("1 ") << 16;
    // The three bytes after the 1 are three zero digits, so it weighs 16^3 = 4096.
    QTest::newRow("UTF-8 bytes of the euro sign are zero digits") << QByteArray("1\xe2\x82\xac") << 4096;
    // Zero digits add nothing, however far out they stand: exact for any length.
    QTest::newRow("300 characters with value 1") << QByteArray(299, '0') + "1" << 1;
    QTest::newRow("300 characters with value 7FFFFFFF")
        << QByteArray(292, '0') + "7FFFFFFF" << INT_MAX;
    // Values that do not fit an int saturate at INT_MAX.
    QTest::newRow("80000000 saturates") << QByteArray("80000000") << INT_MAX;
    QTest::newRow("FFFFFFFF saturates") << QByteArray("FFFFFFFF") << INT_MAX;
    QTest::newRow("nine digits saturate") << QByteArray("100000000") << INT_MAX;
    // The 256 zeros are skipped and the 1 meets the infinite weight 16^256, which saturates.
    QTest::newRow("257 digits, infinite weight") << "1" + QByteArray(256, '0') << INT_MAX;
    QTest::newRow("300 Fs") << QByteArray(300, 'F') << INT_MAX;
}

void tst_Conversion::hexToDec()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, dec);
    QCOMPARE(conversion.hexToDec(hex.toStdString()), dec);
}

void tst_Conversion::compositions()
{
    // 0x1F is 31, which is 11111 in binary, and the reverse composition gives it back.
    QCOMPARE(conversion.hexToBin("1F"), 11111LL);
    QCOMPARE(conversion.binToHex(11111), std::string("1F"));
}

void tst_Conversion::binaryRoundTrip()
{
    // Covers every value whose binary value fits, from 0 to 2^19 - 1.
    for (int v = 0; v <= 524287; ++v) {
        if (conversion.binToDec(conversion.decToBin(v)) != v)
            QFAIL(qPrintable(QStringLiteral("binary round trip of %1 fails").arg(v)));
    }
}

void tst_Conversion::hexadecimalRoundTrip()
{
    // Every value up to 2^20, then a sweep with an odd stride over the whole
    // positive range, ending with the largest int.
    auto check = [this](int v) {
        return conversion.hexToDec(conversion.decToHex(v)) == v;
    };
    for (int v = 0; v <= (1 << 20); ++v) {
        if (!check(v))
            QFAIL(qPrintable(QStringLiteral("hexadecimal round trip of %1 fails").arg(v)));
    }
    // The stride is 2147483647 / 1000003 = 2147 in integer division, giving about 999737 values; v
    // is a long long so adding the stride past INT_MAX cannot overflow.
    for (long long v = 1 << 20; v <= INT_MAX; v += 2147483647 / 1000003) {
        if (!check(int(v)))
            QFAIL(qPrintable(QStringLiteral("hexadecimal round trip of %1 fails").arg(v)));
    }
    // The stride leaves a remainder before INT_MAX and never lands on it, so the largest int is
    // checked on its own.
    QVERIFY(check(INT_MAX));
}

QTEST_GUILESS_MAIN(tst_Conversion)
#include "tst_conversion.moc"
