// Prints how long the conversions and the substring counts take, in
// nanoseconds per call, over fixed sweeps. Build it with the project and run
// ./build/bench/bench_conversion (a release build gives the fair figures).

#include "conversion.h"
#include "stringtools.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Keeps the optimiser from dropping results that are never used otherwise.
volatile long long sink;

// Times one run of body on the steady clock and divides the elapsed nanoseconds by calls, so body
// must itself make that many calls: 1,000,000 ns over 524288 calls reports about 1.9 ns per call.
template <typename Body>
double nanosecondsPerCall(long long calls, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / double(calls);
}

// Prints the label left-aligned in 44 columns, then the call count and the nanoseconds per call to
// one decimal.
void report(const char *what, long long calls, double ns)
{
    std::printf("%-44s %10lld calls %12.1f ns/call\n", what, calls, ns);
}

} // namespace

int main()
{
    const Conversion conversion;
    const StringTools tools;

    std::printf("Conversions\n");

    // 524287 is 2^19 - 1, whose binary value is nineteen ones, the largest that fits a long long;
    // from 524288 on decToBin saturates, so the sweep stops here.
    const int binaryLimit = 524287;
    // Storing each result keeps the calls from being dropped and gives binToDec and binToHex real
    // binary values to read later.
    std::vector<long long> binaries(binaryLimit + 1);
    double ns = nanosecondsPerCall(binaryLimit + 1, [&] {
        for (int v = 0; v <= binaryLimit; ++v)
            binaries[v] = conversion.decToBin(v);
    });
    report("decToBin, 0..524287", binaryLimit + 1, ns);

    // Summing into the volatile sink keeps the results alive without storing them.
    ns = nanosecondsPerCall(binaryLimit + 1, [&] {
        long long sum = 0;
        for (int v = 0; v <= binaryLimit; ++v)
            sum += conversion.binToDec(binaries[v]);
        sink = sum;
    });
    report("binToDec, their binary values", binaryLimit + 1, ns);

    const int hexCount = 1000000;
    // A stride through the positive range, so long and short strings mix.
    const int stride = 2147;
    std::vector<std::string> hexes(hexCount);
    // The largest argument, 999999 * 2147 = 2146997853, stays below INT_MAX, so i * stride never
    // overflows.
    ns = nanosecondsPerCall(hexCount, [&] {
        for (int i = 0; i < hexCount; ++i)
            hexes[i] = conversion.decToHex(i * stride);
    });
    report("decToHex, a million values up to 2^31", hexCount, ns);

    ns = nanosecondsPerCall(hexCount, [&] {
        long long sum = 0;
        for (int i = 0; i < hexCount; ++i)
            sum += conversion.hexToDec(hexes[i]);
        sink = sum;
    });
    report("hexToDec, their strings", hexCount, ns);

    const int compositeCount = 100000;
    // With i below 100000 the modulo leaves i unchanged, and decToBin inside hexToBin never
    // saturates.
    ns = nanosecondsPerCall(compositeCount, [&] {
        long long sum = 0;
        for (int i = 0; i < compositeCount; ++i)
            sum += conversion.hexToBin(conversion.decToHex(i % (binaryLimit + 1)));
        sink = sum;
    });
    report("hexToBin (with decToHex), 100000 values", compositeCount, ns);

    // Reads the binaries filled by the decToBin sweep, so it must run after that sweep.
    ns = nanosecondsPerCall(compositeCount, [&] {
        long long sum = 0;
        for (int i = 0; i < compositeCount; ++i)
            sum += long(conversion.binToHex(binaries[i]).size());
        sink = sum;
    });
    report("binToHex, 100000 binary values", compositeCount, ns);

    std::printf("\nSubstring counts on a text of 1,000,000 bytes\n");
    std::string text;
    text.reserve(1000000);
    // A fixed seed gives the same text on every run; the letters come from bits 16 and up of the
    // state, a to d.
    unsigned int state = 2024;
    for (int i = 0; i < 1000000; ++i) {
        state = state * 1103515245u + 12345u;
        text += char('a' + (state >> 16) % 4);
    }
    // Lengths 1, 4 and 16 take the fixed-length paths of countOccurrences, while 17 falls through
    // to the slow loop, so it serves as the baseline where both take the same path.
    for (std::size_t length : { 1, 4, 16, 17 }) {
        // The pattern is cut from the text itself, so it occurs at least once.
        const std::string pattern = text.substr(500000, length);
        int fast = 0;
        int slow = 0;
        // Each count runs once with calls of 1, so the figure is the whole run in ns; dividing by
        // 1e6 prints milliseconds.
        const double fastNs = nanosecondsPerCall(1, [&] { fast = tools.countOccurrences(text, pattern); });
        const double slowNs = nanosecondsPerCall(1, [&] { slow = tools.countOccurrencesSlow(text, pattern); });
        std::printf("pattern of %2zu: countOccurrences %8.3f ms, countOccurrencesSlow %8.3f ms"
                    " (%d occurrences%s)\n",
                    length, fastNs / 1e6, slowNs / 1e6, fast, fast == slow ? "" : ", COUNTS DIFFER");
    }
    return 0;
}
