// Prints what listing a range costs in a real number table under the
// offscreen platform: microseconds per row for filling the three lists, and
// for filling them plus the first layout and paint of the window, and the
// peak memory per row. Run ./build/bench/bench_table for the three sizes
// and the estimate for the full range; each size runs in a fresh process so
// its peak memory is its own. ./build/bench/bench_table N measures N rows.

#include "table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QSpinBox>

#include <cstdio>

namespace {

// The largest range the spin boxes allow: 0 to 20000000.
constexpr qint64 fullRange = 20000001;

// The peak resident set size of this process so far, in bytes.
qint64 peakResidentBytes()
{
    // A /proc file reports no size, so it is read whole rather than by lines.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

struct Figures
{
    double fillMicroseconds = 0;  // per row
    double totalMicroseconds = 0; // per row, fill plus first layout and paint
    double peakBytes = 0;         // per row
};

// Lists 0..rows-1 in a new table, through its "Show to:" spin box as a
// person would, then shows it and paints it once.
Figures measure(int rows)
{
    Table table;
    auto *to = table.findChild<QSpinBox *>(QStringLiteral("spnB"));
    const qint64 peakBefore = peakResidentBytes();

    QElapsedTimer timer;
    timer.start();
    to->setValue(rows - 1);
    const qint64 fillNs = timer.nsecsElapsed();
    table.show();
    QApplication::processEvents();
    const QPixmap painted = table.grab();
    const qint64 totalNs = timer.nsecsElapsed();

    if (table.findChild<QListWidget *>(QStringLiteral("lstHex"))->count() != rows || painted.isNull())
        qFatal("the table did not list %d rows", rows);

    Figures figures;
    figures.fillMicroseconds = fillNs / 1000.0 / rows;
    figures.totalMicroseconds = totalNs / 1000.0 / rows;
    figures.peakBytes = double(peakResidentBytes() - peakBefore) / rows;
    return figures;
}

int runOne(int rows)
{
    const Figures figures = measure(rows);
    std::printf("%d %.6f %.6f %.3f\n", rows, figures.fillMicroseconds, figures.totalMicroseconds, figures.peakBytes);
    return 0;
}

int runAll(const QString &program)
{
    std::printf("Number table, rows 0..N-1 in the three lists (offscreen platform)\n");
    std::printf("%10s %16s %24s %18s\n", "rows", "fill us/row", "fill+layout+paint us/row", "peak bytes/row");
    Figures largest;
    qint64 largestRows = 0;
    for (const int rows : { 10000, 100000, 1000000 }) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, { QString::number(rows) });
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "measuring %d rows failed\n", rows);
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 4) {
            std::fprintf(stderr, "measuring %d rows gave no figures\n", rows);
            return 1;
        }
        largest.fillMicroseconds = fields.at(1).toDouble();
        largest.totalMicroseconds = fields.at(2).toDouble();
        largest.peakBytes = fields.at(3).toDouble();
        largestRows = rows;
        std::printf("%10d %16.3f %24.3f %18.1f\n", rows, largest.fillMicroseconds, largest.totalMicroseconds,
                    largest.peakBytes);
    }

    // A straight line through the largest measurement.
    std::printf("\nEstimate for the full range of %lld rows, from the %lld-row figures:\n", fullRange, largestRows);
    std::printf("  fill %.1f s, fill+layout+paint %.1f s, peak memory %.1f GiB\n",
                largest.fillMicroseconds * fullRange / 1e6, largest.totalMicroseconds * fullRange / 1e6,
                largest.peakBytes * fullRange / (1024.0 * 1024.0 * 1024.0));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    if (argc > 1) {
        bool ok = false;
        const int rows = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || rows < 1 || rows > fullRange) {
            std::fprintf(stderr, "usage: %s [rows, 1 to %lld]\n", argv[0], fullRange);
            return 2;
        }
        return runOne(rows);
    }
    return runAll(QCoreApplication::applicationFilePath());
}
