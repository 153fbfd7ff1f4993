#include "stringtools.h"

#include <cstddef>
#include <sstream>
#include <utility>

namespace {

// Formats a value with a default-constructed stream: decimal integers,
// general floating-point notation with precision 6, no grouping.
template <typename T>
std::string formatWithStream(T value)
{
    std::stringstream stream;
    stream << value;
    return stream.str();
}

// Reads one value from the start of the text; leading white space is
// skipped and whatever follows the number is ignored. On a text with no
// number the extraction stores 0, on overflow the type's nearest limit.
// Empty text, or white space alone, stores nothing: the result is then the
// 0 the variable starts with.
template <typename T>
T parseWithStream(const std::string &str)
{
    std::stringstream stream(str);
    T result = 0;
    stream >> result;
    return result;
}

// True when the M characters at s equal the M characters at p. The fold
// expands into one comparison chain written out for exactly M characters,
// character 0 first, leaving at the first difference.
template <std::size_t... K>
bool equalAt(const char *s, const char *p, std::index_sequence<K...>)
{
    return ((s[K] == p[K]) && ...);
}

// Counts the positions at which a pattern of exactly M characters occurs,
// comparing in place: no temporary string and no allocation per position.
template <std::size_t M>
int countFixed(const std::string &str, const std::string &pattern)
{
    const std::size_t n = str.size();
    const char *s = str.data();
    const char *p = pattern.data();
    int count = 0;
    // A position with fewer than M characters left never matches, so the
    // loop stops before reading past the last character of str.
    for (std::size_t pos = 0; pos + M <= n; ++pos) {
        if (equalAt(s + pos, p, std::make_index_sequence<M>{}))
            ++count;
    }
    return count;
}

} // namespace

StringTools::StringTools()
{
}

int StringTools::countOccurrencesSlow(std::string str, std::string pattern) const
{
    if (str.empty())
        return 0;
    const std::size_t n = str.size();
    const std::size_t m = pattern.size();
    int count = 0;
    // One temporary substring per position; a cut near the end is shorter
    // than the pattern and never equals it. The empty pattern equals the
    // empty cut at every position, so it counts n positions, not n + 1.
    for (std::size_t pos = 0; pos < n; ++pos) {
        if (str.substr(pos, m) == pattern)
            ++count;
    }
    return count;
}

int StringTools::countOccurrences(std::string str, std::string pattern) const
{
    if (str.empty())
        return 0;
    switch (pattern.size()) {
    case 1: return countFixed<1>(str, pattern);
    case 2: return countFixed<2>(str, pattern);
    case 3: return countFixed<3>(str, pattern);
    case 4: return countFixed<4>(str, pattern);
    case 5: return countFixed<5>(str, pattern);
    case 6: return countFixed<6>(str, pattern);
    case 7: return countFixed<7>(str, pattern);
    case 8: return countFixed<8>(str, pattern);
    case 9: return countFixed<9>(str, pattern);
    case 10: return countFixed<10>(str, pattern);
    case 11: return countFixed<11>(str, pattern);
    case 12: return countFixed<12>(str, pattern);
    case 13: return countFixed<13>(str, pattern);
    case 14: return countFixed<14>(str, pattern);
    case 15: return countFixed<15>(str, pattern);
    case 16: return countFixed<16>(str, pattern);
    default:
        // The empty pattern and patterns of 17 characters or more.
        return countOccurrencesSlow(str, pattern);
    }
}

std::string StringTools::intToString(int value) const
{
    return formatWithStream(value);
}

std::string StringTools::floatToString(float value) const
{
    return formatWithStream(value);
}

std::string StringTools::doubleToString(double value) const
{
    return formatWithStream(value);
}

std::string StringTools::longLongToString(long long value) const
{
    return formatWithStream(value);
}

std::string StringTools::removeLast(std::string str, unsigned int count) const
{
    // With count above the length the start position lies past the end (the
    // unsigned difference wraps), and erase throws std::out_of_range.
    str.erase(str.size() - count, count);
    return str;
}

std::string StringTools::concat(std::string first, std::string second) const
{
    std::string result = second;
    result += first;
    return result;
}

int StringTools::stringToInt(std::string str) const
{
    return parseWithStream<int>(str);
}

float StringTools::stringToFloat(std::string str) const
{
    return parseWithStream<float>(str);
}

double StringTools::stringToDouble(std::string str) const
{
    return parseWithStream<double>(str);
}

long long StringTools::stringToLongLong(std::string str) const
{
    return parseWithStream<long long>(str);
}
