#include "conversion.h"

#include "stringtools.h"

#include <climits>
#include <cstddef>
#include <cmath>
#include <vector>

StringTools stringTools;

Conversion::Conversion()
{
}

long long Conversion::decToBin(int dec) const
{
    if (dec == 0)
        return 0;
    std::string text;
    while (dec > 0) {
        text = stringTools.doubleToString(std::fmod(dec, 2)) + text;
        dec >>= 1;
    }
    // A negative value leaves the text empty, which reads as 0. From 524288
    // on the 20 or more digits overflow a long long and read back as its
    // largest value, 9223372036854775807.
    return stringTools.stringToLongLong(text);
}

std::string Conversion::decToHex(int dec) const
{
    if (dec == 0)
        return "0";
    static const char *const letters[] = { "A", "B", "C", "D", "E", "F" };
    std::string text;
    // A negative value never enters the loop and gives the empty string.
    while (dec > 0) {
        const double r = std::fmod(dec, 16);
        if (r < 10)
            text = stringTools.doubleToString(r) + text;
        else
            text = letters[static_cast<int>(r) - 10] + text;
        dec >>= 4;
    }
    return text;
}

int Conversion::binToDec(long long bin) const
{
    const std::string text = stringTools.longLongToString(bin);
    int total = 0;
    int exponent = 0;
    // Digits are not validated: 2 to 9 add their own value times their
    // weight, and the "-" of a negative value reads as 0. Even nineteen 9s
    // stay far below INT_MAX, so the sum always fits.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const int digit = stringTools.stringToInt(std::string(1, *it));
        total = static_cast<int>(total + std::pow(2.0, exponent) * digit);
        ++exponent;
    }
    return total;
}

int Conversion::hexToDec(std::string hex) const
{
    if (hex.empty())
        return 0;

    std::vector<int> digits;
    digits.reserve(hex.size());
    for (const char c : hex) {
        const std::string character(1, c);
        // "0" to "9" give their value; any other character gives 0 and
        // keeps its place as a zero digit (white space too, which the
        // stream skips, leaving the 0 the result starts with).
        int value = stringTools.stringToInt(character);
        if (character == "A")
            value = 10;
        else if (character == "B")
            value = 11;
        else if (character == "C")
            value = 12;
        else if (character == "D")
            value = 13;
        else if (character == "E")
            value = 14;
        else if (character == "F")
            value = 15;
        digits.push_back(value);
    }

    int total = 0;
    std::size_t exponent = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++exponent) {
        // A zero digit adds nothing, so it is skipped: that keeps leading
        // zeros of any length exact, and never multiplies 0 by a weight that
        // has become infinite (16^256 and up), which would give NaN.
        if (*it == 0)
            continue;
        // The sum is formed in floating point and checked before it is
        // stored back into the int: a value above INT_MAX (including an
        // infinite weight) saturates to INT_MAX instead of being converted,
        // which would be undefined. Below that every term is exact.
        const double sum = total + std::pow(16.0, static_cast<double>(exponent)) * *it;
        if (sum > INT_MAX)
            return INT_MAX;
        total = static_cast<int>(sum);
    }
    return total;
}

long long Conversion::hexToBin(std::string hex) const
{
    return decToBin(hexToDec(hex));
}

std::string Conversion::binToHex(long long bin) const
{
    return decToHex(binToDec(bin));
}
