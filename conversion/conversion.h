#ifndef CONVERSION_H
#define CONVERSION_H

#include <string>

// Conversions between a number value (int), its binary value (a long long
// whose decimal digits are the binary digits: thirteen is 1101) and its
// hexadecimal digit string ("0" to "9", "A" to "F", most significant first).
//
// The class holds no state; every result depends on the argument alone.
class Conversion
{
public:
    Conversion();

    long long decToBin(int dec) const;
    std::string decToHex(int dec) const;
    int binToDec(long long bin) const;
    int hexToDec(std::string hex) const;
    long long hexToBin(std::string hex) const;
    std::string binToHex(long long bin) const;
};

#endif // CONVERSION_H
