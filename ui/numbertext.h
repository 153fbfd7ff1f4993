#ifndef NUMBERTEXT_H
#define NUMBERTEXT_H

#include <QString>

#include <optional>

class Conversion;

// Field text helpers shared by the main window and the number table.
namespace NumberText {

enum class Base { Decimal, Binary, Hexadecimal };

// Removes every character with a code from 1 to 254 that is not a digit of
// the base; the character with code 0 and every character above code 254
// stay. Hexadecimal digits are "0" to "9" and upper-case "A" to "F": callers
// upper-case the text first.
QString filtered(const QString &text, Base base);

// True when the text holds hexadecimal digits alone ("0" to "9", "A" to
// "F"); the empty text qualifies.
bool isHexadecimalDigits(const QString &text);

// True when the value of a text of hexadecimal digits, leading zeros
// ignored, fits a number value: at most 7FFFFFFF. The empty text is 0.
bool fitsNumberValue(const QString &hexadecimalDigits);

// The binary digits of a non-negative number value. Up to 524287 they come
// from the binary value of decToBin; larger values have no binary value that
// fits a long long, so their true digits are written out instead of the
// saturated 9223372036854775807.
QString binaryText(const Conversion &conversion, int value);

// The number value of a text of binary digits, read as binary with
// QString::toInt in base 2: exact up to 31 significant digits, leading zeros
// not counting, and white space at either end skipped as the decimal reading
// skips it. Nothing for a text that holds no number value: the empty text,
// one with any other character (the filter leaves code 0 and every character
// above code 254), one above 2147483647, and a negative reading, which the
// minus sign U+2212 gives, since a negative number has no binary form here.
std::optional<int> numberFromBinary(const QString &text);

} // namespace NumberText

#endif // NUMBERTEXT_H
