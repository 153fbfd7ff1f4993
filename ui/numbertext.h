#ifndef NUMBERTEXT_H
#define NUMBERTEXT_H

#include <QString>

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

} // namespace NumberText

#endif // NUMBERTEXT_H
