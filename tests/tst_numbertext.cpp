#include "conversion.h"
#include "numbertext.h"

#include <QtTest>

using NumberText::Base;

Q_DECLARE_METATYPE(Base)

class tst_NumberText : public QObject
{
    Q_OBJECT

private slots:
    void filtered_data();
    void filtered();
    void decimalFilterKeepsWhatTheParseTakes();
    void fitsNumberValue_data();
    void fitsNumberValue();
    void binaryText_data();
    void binaryText();
    void numberFromBinary_data();
    void numberFromBinary();
};

void tst_NumberText::filtered_data()
{
    QTest::addColumn<Base>("base");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("12a3 drops the letter") << Base::Decimal << "12a3" << "123";
    QTest::newRow("1,000 drops the comma") << Base::Decimal << "1,000" << "1000";
    QTest::newRow("space, sign and point go") << Base::Decimal << " -1.5+" << "15";
    QTest::newRow("binary drops 2") << Base::Binary << "1021" << "101";
    QTest::newRow("hexadecimal keeps upper case only") << Base::Hexadecimal << "0X1Fa" << "01F";
    QTest::newRow("code 254 is removed") << Base::Decimal << QString("1") + QChar(254) << "1";
    // Only codes 1 to 254 are judged: NUL and everything from U+00FF stay, in place.
    QTest::newRow("NUL stays") << Base::Binary << QString("1") + QChar(0) + "x" << QString("1") + QChar(0);
    QTest::newRow("y with diaeresis stays") << Base::Decimal << QString("5") + QChar(0xff) << QString("5") + QChar(0xff);
    QTest::newRow("euro and minus sign stay") << Base::Decimal << QString(QChar(0x2212)) + "5" + QChar(0x20ac)
                                               << QString(QChar(0x2212)) + "5" + QChar(0x20ac);
    QTest::newRow("ideographic space stays") << Base::Hexadecimal << QString("A") + QChar(0x3000) << QString("A") + QChar(0x3000);
}

void tst_NumberText::filtered()
{
    QFETCH(Base, base);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(NumberText::filtered(text, base), result);
}

void tst_NumberText::decimalFilterKeepsWhatTheParseTakes()
{
    // A character from 1 to 254 belongs in a decimal field exactly when its
    // one-character text parses as a number; the hexadecimal field also
    // takes A to F. Checked over every code the filters judge.
    for (ushort c = 1; c <= 254; ++c) {
        const QString one(QChar{c});
        bool parses = false;
        one.toInt(&parses, 10);
        QCOMPARE(NumberText::filtered(one, Base::Decimal) == one, parses);
        QCOMPARE(NumberText::filtered(one, Base::Hexadecimal) == one, parses || (c >= 'A' && c <= 'F'));
        QCOMPARE(NumberText::filtered(one, Base::Binary) == one, c == '0' || c == '1');
    }
}

void tst_NumberText::fitsNumberValue_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty is 0") << "" << true;
    QTest::newRow("7FFFFFFF") << "7FFFFFFF" << true;
    QTest::newRow("80000000") << "80000000" << false;
    QTest::newRow("nine digits") << "100000000" << false;
    QTest::newRow("leading zeros do not count") << QString(300, '0') + "7FFFFFFF" << true;
    QTest::newRow("all zeros") << QString(300, '0') << true;
}

void tst_NumberText::fitsNumberValue()
{
    QFETCH(QString, digits);
    QFETCH(bool, fits);
    QCOMPARE(NumberText::fitsNumberValue(digits), fits);
}

void tst_NumberText::binaryText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("13") << 13 << "1101";
    QTest::newRow("524287, nineteen ones") << 524287 << QString(19, '1');
    // From here the binary value would saturate; the true digits are shown.
    QTest::newRow("524288") << 524288 << "10000000000000000000";
    QTest::newRow("20000000") << 20000000 << "1001100010010110100000000";
    QTest::newRow("largest int, 31 ones") << 2147483647 << QString(31, '1');
}

void tst_NumberText::binaryText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    const Conversion conversion;
    QCOMPARE(NumberText::binaryText(conversion, value), text);
}

void tst_NumberText::numberFromBinary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");
    QTest::newRow("1101") << "1101" << true << 13;
    QTest::newRow("0") << "0" << true << 0;
    // Read as binary digits, not as the decimal digits of a binary value,
    // which an int holds only up to ten of.
    QTest::newRow("10000000000 is 1024") << "10000000000" << true << 1024;
    QTest::newRow("20000000") << "1001100010010110100000000" << true << 20000000;
    QTest::newRow("31 ones, the largest int") << QString(31, '1') << true << 2147483647;
    QTest::newRow("2147483648 does not fit") << "1" + QString(31, '0') << false << 0;
    QTest::newRow("32 ones do not fit") << QString(32, '1') << false << 0;
    QTest::newRow("forty leading zeros do not count") << QString(40, '0') + "1" << true << 1;
    QTest::newRow("leading zeros before 31 ones") << QString(300, '0') + QString(31, '1') << true << 2147483647;
    QTest::newRow("empty") << "" << false << 0;
    // White space at either end is skipped as the decimal reading skips it;
    // within the digits it makes the text no number.
    QTest::newRow("ideographic spaces at either end") << QString(QChar(0x3000)) + "101" + QChar(0x3000) << true << 5;
    QTest::newRow("ideographic space within") << QString("10") + QChar(0x3000) + "1" << false << 0;
    QTest::newRow("euro after a digit") << QString("1") + QChar(0x20ac) << false << 0;
    QTest::newRow("NUL after a digit") << QString("1") + QChar(0) << false << 0;
    QTest::newRow("2 is no binary digit") << "12" << false << 0;
    // A negative number has no binary form in these fields; minus zero is
    // zero, as in the decimal field.
    QTest::newRow("minus sign before 101") << QString(QChar(0x2212)) + "101" << false << 0;
    QTest::newRow("minus sign before 0") << QString(QChar(0x2212)) + "0" << true << 0;
}

void tst_NumberText::numberFromBinary()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);
    const std::optional<int> number = NumberText::numberFromBinary(text);
    QCOMPARE(number.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*number, value);
}

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
