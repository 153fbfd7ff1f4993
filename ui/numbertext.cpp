#include "numbertext.h"

#include "conversion.h"

namespace NumberText {

namespace {

// The largest number value whose binary digits fit a binary value.
constexpr int largestBinaryValue = 524287;

bool isDecimalDigit(ushort c)
{
    return c >= '0' && c <= '9';
}

bool isHexadecimalDigit(ushort c)
{
    return isDecimalDigit(c) || (c >= 'A' && c <= 'F');
}

bool accepts(Base base, ushort c)
{
    switch (base) {
    case Base::Decimal:
        return isDecimalDigit(c);
    case Base::Binary:
        return c == '0' || c == '1';
    case Base::Hexadecimal:
        return isHexadecimalDigit(c);
    }
    return false;
}

} // namespace

QString filtered(const QString &text, Base base)
{
    // One pass that keeps the order of the remaining characters; the same
    // as removing each rejected code from 1 to 254 in turn, without walking
    // the text 254 times. Codes are UTF-16 code units.
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        if (c == 0 || c > 254 || accepts(base, c))
            result.append(ch);
    }
    return result;
}

bool isHexadecimalDigits(const QString &text)
{
    for (const QChar ch : text) {
        if (!isHexadecimalDigit(ch.unicode()))
            return false;
    }
    return true;
}

bool fitsNumberValue(const QString &hexadecimalDigits)
{
    int first = 0;
    while (first < hexadecimalDigits.size() && hexadecimalDigits.at(first) == QLatin1Char('0'))
        ++first;
    const int significant = hexadecimalDigits.size() - first;
    return significant < 8 || (significant == 8 && hexadecimalDigits.at(first) <= QLatin1Char('7'));
}

QString binaryText(const Conversion &conversion, int value)
{
    if (value > largestBinaryValue)
        return QString::number(value, 2);
    return QString::number(conversion.decToBin(value));
}

std::optional<int> numberFromBinary(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 2);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

} // namespace NumberText
