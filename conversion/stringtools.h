#ifndef STRINGTOOLS_H
#define STRINGTOOLS_H

#include <string>

// Stateless helpers that turn numbers into strings and back through string
// streams with their default settings in the classic "C" locale, count the
// occurrences of a substring and make two small string edits.
//
// Every string is taken and returned by value, so a call never touches the
// caller's strings.
class StringTools
{
public:
    StringTools();

    int countOccurrencesSlow(std::string str, std::string pattern) const;
    int countOccurrences(std::string str, std::string pattern) const;
    std::string intToString(int value) const;
    std::string floatToString(float value) const;
    std::string doubleToString(double value) const;
    std::string longLongToString(long long value) const;
    std::string removeLast(std::string str, unsigned int count) const;
    std::string concat(std::string first, std::string second) const;
    int stringToInt(std::string str) const;
    float stringToFloat(std::string str) const;
    double stringToDouble(std::string str) const;
    long long stringToLongLong(std::string str) const;
};

#endif // STRINGTOOLS_H
