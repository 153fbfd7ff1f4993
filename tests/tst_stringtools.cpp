/*
 * Checks a StringTools object through Qt Test data-driven slots. Each "_data" slot declares typed
 * columns and adds named rows, and its paired slot fetches one row at a time and compares the
 * tool's result with the expected value. The cases cover number-to-text formatting, text-to-number
 * parsing with saturation and stopping at the first unusable character, overlapping pattern
 * counting by two routines that must agree, and cutting and joining text. Strings pass between
 * QByteArray and std::string with explicit lengths, so embedded NUL bytes reach the tool intact.
 */
#include "stringtools.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

// Qt Test runs each private slot as one test, calling the slot's "_data" companion first to build
// the rows it is run with.
class tst_StringTools : public QObject
{
    Q_OBJECT

private slots:
    void intToString_data();
    void intToString();
    void longLongToString_data();
    void longLongToString();
    void doubleToString_data();
    void doubleToString();
    void floatToString_data();
    void floatToString();

    void stringToInt_data();
    void stringToInt();
    void stringToLongLong_data();
    void stringToLongLong();
    void stringToDouble_data();
    void stringToDouble();
    void stringToFloat_data();
    void stringToFloat();
    void parsingLeavesCallerStringAlone();

    void countOccurrences_data();
    void countOccurrences();
    void countOccurrencesAgreesOnEveryLength();
    void removeLast_data();
    void removeLast();
    void removeLastBeyondLengthThrows_data();
    void removeLastBeyondLengthThrows();
    void concat_data();
    void concat();

private:
    // One instance serves every slot; being const, it can only be used through its const member
    // functions.
    const StringTools tools;
};

void tst_StringTools::intToString_data()
{
    // The column types must match the QFETCH types in intToString, or fetching fails when the test
    // runs.
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("negative") << -5 << QByteArray("-5");
    QTest::newRow("largest int") << INT_MAX << QByteArray("2147483647");
    // The expected text carries no thousands separators, even for the longest negative value.
    QTest::newRow("smallest int, no grouping") << INT_MIN << QByteArray("-2147483648");
}

void tst_StringTools::intToString()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(tools.intToString(value)), text);
}

void tst_StringTools::longLongToString_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0LL << QByteArray("0");
    // The value is the decimal number 1101; its digits only look binary, and they must come back
    // unchanged.
    QTest::newRow("binary value of thirteen") << 1101LL << QByteArray("1101");
    QTest::newRow("largest long long") << LLONG_MAX << QByteArray("9223372036854775807");
    QTest::newRow("smallest long long") << LLONG_MIN << QByteArray("-9223372036854775808");
}

void tst_StringTools::longLongToString()
{
    QFETCH(qlonglong, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(tools.longLongToString(value)), text);
}

void tst_StringTools::doubleToString_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    // Whole digit values are what the conversions rely on: one character.
    QTest::newRow("0.0") << 0.0 << QByteArray("0");
    QTest::newRow("1.0") << 1.0 << QByteArray("1");
    QTest::newRow("9.0") << 9.0 << QByteArray("9");
    QTest::newRow("15.0") << 15.0 << QByteArray("15");
    QTest::newRow("negative zero keeps its sign") << -0.0 << QByteArray("-0");
    QTest::newRow("0.5") << 0.5 << QByteArray("0.5");
    QTest::newRow("-2.5") << -2.5 << QByteArray("-2.5");
    // 2/3 is 0.6666…; six significant digits round the last one up, giving 0.666667.
    QTest::newRow("2/3 rounds to six digits") << 2.0 / 3.0 << QByteArray("0.666667");
    QTest::newRow("123456.0 fixed") << 123456.0 << QByteArray("123456");
    // 123456.7 has seven significant digits; six leave 123457 with no point at all.
    QTest::newRow("123456.7 rounds") << 123456.7 << QByteArray("123457");
    // The rows follow the %g rule at precision six: exponent form once the decimal exponent is at
    // least 6 or below -4. 0.0001 has exponent -4 and stays fixed, 0.00001 has -5 and does not.
    QTest::newRow("1e6 switches to scientific") << 1000000.0 << QByteArray("1e+06");
    QTest::newRow("1234567.0") << 1234567.0 << QByteArray("1.23457e+06");
    QTest::newRow("-1234567.0") << -1234567.0 << QByteArray("-1.23457e+06");
    QTest::newRow("0.0001 still fixed") << 0.0001 << QByteArray("0.0001");
    QTest::newRow("0.00001 scientific") << 0.00001 << QByteArray("1e-05");
}

void tst_StringTools::doubleToString()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(tools.doubleToString(value)), text);
}

void tst_StringTools::floatToString_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("text");
    // The float is widened exactly (0.100000001490116...), then rounded to
    // six significant digits.
    QTest::newRow("0.1f") << 0.1f << QByteArray("0.1");
    QTest::newRow("1/3 as float") << 1.0f / 3.0f << QByteArray("0.333333");
    // 16777216 has eight digits, two more than six, so it rounds to 1.67772e+07.
    QTest::newRow("2^24") << 16777216.0f << QByteArray("1.67772e+07");
}

void tst_StringTools::floatToString()
{
    QFETCH(float, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(tools.floatToString(value)), text);
}

void tst_StringTools::stringToInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    // The six C white-space characters (space, tab, newline, vertical tab, form feed, carriage
    // return) are all skipped before the digits.
    QTest::newRow("leading white space skipped") << QByteArray(" \t\n\v\f\r42") << 42;
    QTest::newRow("UTF-8 no-break space is no white space") << QByteArray("\xc2\xa0" "42") << 0;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("minus sign") << QByteArray("-7") << -7;
    QTest::newRow("lone sign") << QByteArray("-") << 0;
    // A sign must be followed directly by a digit; with a space between, no number is read and the
    // result is 0.
    QTest::newRow("sign then space") << QByteArray("- 7") << 0;
    QTest::newRow("12abc stops at the letter") << QByteArray("12abc") << 12;
    QTest::newRow("12 34 reads one number") << QByteArray("12 34") << 12;
    QTest::newRow("3.9 has no point") << QByteArray("3.9") << 3;
    QTest::newRow("1e5 has no exponent") << QByteArray("1e5") << 1;
    QTest::newRow("1,000 has no grouping") << QByteArray("1,000") << 1;
    // Base ten always: leading zeros are ordinary digits, so 007 is 7, and in 0x1F reading stops
    // after the 0.
    QTest::newRow("007 is not octal") << QByteArray("007") << 7;
    QTest::newRow("0x1F has no prefix") << QByteArray("0x1F") << 0;
    QTest::newRow("letter A is no digit") << QByteArray("A") << 0;
    QTest::newRow("largest int") << QByteArray("2147483647") << INT_MAX;
    // Out-of-range values clamp to the nearest limit instead of wrapping: one past INT_MAX still
    // gives INT_MAX.
    QTest::newRow("one above saturates") << QByteArray("2147483648") << INT_MAX;
    // Sixty nines lie far beyond any 64-bit value, so saturation cannot come from a wider
    // intermediate type.
    QTest::newRow("many digits saturate") << QByteArray(60, '9') << INT_MAX;
    QTest::newRow("smallest int") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("one below saturates") << QByteArray("-2147483649") << INT_MIN;
    // No number is read at all here; the result variable starts at 0.
    QTest::newRow("empty text") << QByteArray("") << 0;
    QTest::newRow("white space alone") << QByteArray(" ") << 0;
}

void tst_StringTools::stringToInt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(tools.stringToInt(text.toStdString()), value);
}

void tst_StringTools::stringToLongLong_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qlonglong>("value");
    // Nineteen ones, about 1.1e18, still lie below LLONG_MAX, about 9.2e18.
    QTest::newRow("nineteen ones") << QByteArray("1111111111111111111") << 1111111111111111111LL;
    QTest::newRow("largest long long") << QByteArray("9223372036854775807") << LLONG_MAX;
    QTest::newRow("one above saturates") << QByteArray("9223372036854775808") << LLONG_MAX;
    QTest::newRow("twenty digits saturate") << QByteArray("10000000000000000000") << LLONG_MAX;
    QTest::newRow("smallest long long") << QByteArray("-9223372036854775808") << LLONG_MIN;
    QTest::newRow("one below saturates") << QByteArray("-9223372036854775809") << LLONG_MIN;
    QTest::newRow("empty text") << QByteArray("") << 0LL;
}

void tst_StringTools::stringToLongLong()
{
    QFETCH(QByteArray, text);
    QFETCH(qlonglong, value);
    QCOMPARE(tools.stringToLongLong(text.toStdString()), value);
}

void tst_StringTools::stringToDouble_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::newRow(".5") << QByteArray(".5") << 0.5;
    QTest::newRow("5.") << QByteArray("5.") << 5.0;
    // The second point ends the number, so only "1.2" is read.
    QTest::newRow("1.2.3 stops at the second point") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("-.5") << QByteArray("-.5") << -0.5;
    QTest::newRow("2.5e3x ignores the x") << QByteArray("2.5e3x") << 2500.0;
    // An incomplete piece gives 0 as a whole, not its mantissa.
    QTest::newRow("1e") << QByteArray("1e") << 0.0;
    QTest::newRow("1.5e+") << QByteArray("1.5e+") << 0.0;
    QTest::newRow("e5") << QByteArray("e5") << 0.0;
    QTest::newRow("lone point") << QByteArray(".") << 0.0;
    QTest::newRow("inf is no number") << QByteArray("inf") << 0.0;
    QTest::newRow("nan is no number") << QByteArray("nan") << 0.0;
    // A value beyond the double range gives the largest finite double rather than infinity, and
    // keeps its sign.
    QTest::newRow("overflow gives the largest finite") << QByteArray("1e309") << DBL_MAX;
    QTest::newRow("negative overflow") << QByteArray("-1e309") << -DBL_MAX;
    // 1e-400 lies below even the smallest subnormal double, so nothing but 0 remains.
    QTest::newRow("underflow gives 0") << QByteArray("1e-400") << 0.0;
    QTest::newRow("empty text") << QByteArray("") << 0.0;
}

void tst_StringTools::stringToDouble()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    // Exact comparison: every expected value is what strtod gives.
    QCOMPARE(tools.stringToDouble(text.toStdString()), value);
}

void tst_StringTools::stringToFloat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("value");
    // 0.1 has no exact binary form; the expected value is the nearest float, as the literal 0.1f
    // gives.
    QTest::newRow("0.1 nearest float") << QByteArray("0.1") << 0.1f;
    // 1e39 is above FLT_MAX, about 3.4e38, so the result saturates to it.
    QTest::newRow("1e39 is the largest finite, not infinity") << QByteArray("1e39") << FLT_MAX;
    QTest::newRow("-1e39") << QByteArray("-1e39") << -FLT_MAX;
    QTest::newRow("1e") << QByteArray("1e") << 0.0f;
}

void tst_StringTools::stringToFloat()
{
    QFETCH(QByteArray, text);
    QFETCH(float, value);
    const float result = tools.stringToFloat(text.toStdString());
    // Checked on its own so the test states outright that no row may produce infinity.
    QVERIFY(std::isfinite(result));
    QCOMPARE(result, value);
}

void tst_StringTools::parsingLeavesCallerStringAlone()
{
    // Leading spaces and trailing letters give the parsers something to skip and something to stop
    // at.
    const std::string text = "  123abc";
    std::string copy = text;
    // Every call takes the copy and its result is dropped; afterwards the copy must still equal
    // the original, so no call may change its argument.
    tools.stringToInt(copy);
    tools.stringToDouble(copy);
    tools.countOccurrences(copy, "1");
    tools.removeLast(copy, 3);
    tools.concat(copy, "x");
    QCOMPARE(copy, text);
}

void tst_StringTools::countOccurrences_data()
{
    QTest::addColumn<QByteArray>("str");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("count");
    // Matches start at 0 and at 1, sharing the middle a, so the count is 2.
    QTest::newRow("overlapping occurrences both count") << QByteArray("aaa") << QByteArray("aa") << 2;
    // 101 starts at positions 0, 2 and 4.
    QTest::newRow("1010101 has 101 three times") << QByteArray("1010101") << QByteArray("101") << 3;
    // An empty pattern counts once per character, 3 for "abc", not once more at the end; so empty
    // text with an empty pattern gives 0.
    QTest::newRow("empty pattern counts each position, not n+1") << QByteArray("abc") << QByteArray() << 3;
    QTest::newRow("empty text, empty pattern") << QByteArray() << QByteArray() << 0;
    QTest::newRow("empty text") << QByteArray() << QByteArray("a") << 0;
    QTest::newRow("pattern longer than text") << QByteArray("ab") << QByteArray("abc") << 0;
    QTest::newRow("occurrence ending at the last character") << QByteArray("xabc") << QByteArray("abc") << 1;
    QTest::newRow("case matters") << QByteArray("ABC") << QByteArray("abc") << 0;
    // In twenty a's a 16-character pattern starts at 0 through 4, five matches; a 17-character one
    // starts at 0 through 3, four.
    QTest::newRow("16 characters, longest fast path") << QByteArray(20, 'a') << QByteArray(16, 'a') << 5;
    QTest::newRow("17 characters, counted the slow way") << QByteArray(20, 'a') << QByteArray(17, 'a') << 4;
    // Explicit lengths are needed, since a plain literal would end at its NUL.
    QTest::newRow("NUL is an ordinary character")
        << QByteArray("a\0b", 3) << QByteArray("\0", 1) << 1;
    QTest::newRow("pattern with NUL does not fit")
        << QByteArray("a") << QByteArray("a\0", 2) << 0;
    // This matches only if bytes past the text's end were taken as NULs; the expected count is 0.
    QTest::newRow("pattern past the end does not fit")
        << QByteArray("ab") << QByteArray("b\0\0", 3) << 0;
}

void tst_StringTools::countOccurrences()
{
    QFETCH(QByteArray, str);
    QFETCH(QByteArray, pattern);
    QFETCH(int, count);
    // Both routines are held to the same expected count on every row.
    QCOMPARE(tools.countOccurrencesSlow(str.toStdString(), pattern.toStdString()), count);
    QCOMPARE(tools.countOccurrences(str.toStdString(), pattern.toStdString()), count);
}

void tst_StringTools::countOccurrencesAgreesOnEveryLength()
{
    // A text over a small alphabet has many partial matches, so every length
    // of the fast path, and the lengths around its bound, meet both early
    // and late mismatches. Patterns are cut from the text itself (so they
    // occur) and also altered in their last character.
    std::string text;
    // A fixed seed makes the pseudo-random text the same on every run.
    unsigned int state = 12345;
    for (int i = 0; i < 3000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so this step is well defined however large state
        // grows.
        state = state * 1103515245u + 12345u;
        // The higher bits pick one of 'a', 'b' and NUL, the three characters of the literal before
        // its terminator.
        text += "ab\0"[(state >> 16) % 3];
    }
    for (std::size_t m = 0; m <= 20; ++m) {
        // The last start keeps the pattern flush with the text's end; with m at most 20 and 3000
        // characters, no start runs past the end.
        for (std::size_t start : { std::size_t(0), std::size_t(777), text.size() - m }) {
            std::string pattern = text.substr(start, m);
            for (int variant = 0; variant < 2; ++variant) {
                // The second variant flips the last character between 'a' and 'b' (a NUL becomes
                // 'a'), turning a sure match into a near miss.
                if (variant == 1 && !pattern.empty())
                    pattern.back() = pattern.back() == 'a' ? 'b' : 'a';
                // The slow routine is the reference here; only agreement is checked, not a
                // particular count.
                QCOMPARE(tools.countOccurrences(text, pattern),
                         tools.countOccurrencesSlow(text, pattern));
            }
        }
    }
}

void tst_StringTools::removeLast_data()
{
    QTest::addColumn<QByteArray>("str");
    QTest::addColumn<uint>("count");
    QTest::addColumn<QByteArray>("result");
    // The result is the text with count characters cut from its end; a count of 0 returns it
    // unchanged.
    QTest::newRow("nothing removed") << QByteArray("1101") << 0u << QByteArray("1101");
    QTest::newRow("two removed") << QByteArray("1101") << 2u << QByteArray("11");
    QTest::newRow("all removed") << QByteArray("1101") << 4u << QByteArray("");
    QTest::newRow("empty text, count 0") << QByteArray() << 0u << QByteArray("");
}

void tst_StringTools::removeLast()
{
    QFETCH(QByteArray, str);
    QFETCH(uint, count);
    QFETCH(QByteArray, result);
    QCOMPARE(QByteArray::fromStdString(tools.removeLast(str.toStdString(), count)), result);
}

void tst_StringTools::removeLastBeyondLengthThrows_data()
{
    QTest::addColumn<QByteArray>("str");
    QTest::addColumn<uint>("count");
    // Any count beyond the length must throw std::out_of_range instead of returning shorter text.
    QTest::newRow("one past the length") << QByteArray("1101") << 5u;
    QTest::newRow("empty text") << QByteArray() << 1u;
    // The start position must not wrap back into the text.
    QTest::newRow("largest unsigned int") << QByteArray("1101") << std::numeric_limits<unsigned int>::max();
}

void tst_StringTools::removeLastBeyondLengthThrows()
{
    QFETCH(QByteArray, str);
    QFETCH(uint, count);
    // The result is thrown away; only the type of the exception matters.
    QVERIFY_EXCEPTION_THROWN(tools.removeLast(str.toStdString(), count), std::out_of_range);
}

void tst_StringTools::concat_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("result");
    // The expected result puts the second argument in front: "ab" and "cd" give "cdab".
    QTest::newRow("second comes first") << QByteArray("ab") << QByteArray("cd") << QByteArray("cdab");
    QTest::newRow("empty first") << QByteArray() << QByteArray("x") << QByteArray("x");
    QTest::newRow("empty second") << QByteArray("x") << QByteArray() << QByteArray("x");
    QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray();
}

void tst_StringTools::concat()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, result);
    QCOMPARE(QByteArray::fromStdString(tools.concat(first.toStdString(), second.toStdString())), result);
}

// Builds a main function on a core application without a GUI; the moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_StringTools)
#include "tst_stringtools.moc"
