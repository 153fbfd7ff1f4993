// Prints what listing a range costs in a real number table under the
// offscreen platform: microseconds per row for filling the three lists, and
// for filling them plus the first layout and paint of the window, and the
// peak memory per row. Then what a go-to from a long listing to a single
// number costs, what typing a long upper bound key by key costs, and the
// program's memory while tables are opened, filled and closed one after
// another. Run ./build/bench/bench_table for all of it; each measurement
// runs in a fresh process so its peak memory is its own.
// ./build/bench/bench_table N measures N rows, "goto" the go-to, "type" the
// typing and "close" the tables that are opened and closed.

#include "mainwindow.h"
#include "table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include <cstdio>

namespace {

// The largest range the spin boxes allow: 0 to 20000000.
constexpr qint64 fullRange = 20000001;

// The go-to measured: from the listing 0..goToFrom to the number 5.
constexpr int goToFrom = 1000000;
constexpr int goToTarget = 5;
// The upper bound typed into "Show to:", one keystroke at a time.
const char *const typedBound = "100000";
// The tables opened, filled with 0..closeRows and closed, one after another.
constexpr int closeTables = 3;
constexpr int closeRows = 300000;

// A figure of this process's /proc status in bytes, such as "VmHWM" (the
// peak resident set size so far) or "VmRSS" (the resident set size now).
qint64 statusBytes(const char *name)
{
    // A /proc file reports no size, so it is read whole rather than by lines.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

qint64 peakResidentBytes()
{
    return statusBytes("VmHWM");
}

// Starts the peak resident set size afresh from the current one, so that a
// later peak is that of what ran in between.
void resetPeakResidentBytes()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        qFatal("cannot reset the peak resident set size");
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

// Goes from the listing 0..goToFrom to goToTarget with the decimal go-to
// button, as a person would with "Search dynamically" unchecked, and prints
// the milliseconds it took, then the resident memory before the table was
// opened, with the long listing, at its peak while the go-to ran, and after
// it.
int runGoTo()
{
    const qint64 residentAtStart = statusBytes("VmRSS");
    Table table;
    table.findChild<QSpinBox *>(QStringLiteral("spnB"))->setValue(goToFrom);
    table.findChild<QCheckBox *>(QStringLiteral("chkDynamicSearch"))->setChecked(false);
    table.findChild<QLineEdit *>(QStringLiteral("txtGoToDecimal"))->setText(QString::number(goToTarget));
    auto *button = table.findChild<QPushButton *>(QStringLiteral("cmdGoToDecimal"));

    resetPeakResidentBytes();
    const qint64 residentBefore = statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    button->click();
    const qint64 ns = timer.nsecsElapsed();
    const qint64 peak = peakResidentBytes();
    const qint64 residentAfter = statusBytes("VmRSS");

    if (table.findChild<QListWidget *>(QStringLiteral("lstHex"))->count() != 1)
        qFatal("the go-to did not list one row");
    std::printf("%.3f %lld %lld %lld %lld\n", ns / 1e6, residentAtStart, residentBefore, peak, residentAfter);
    return 0;
}

// Selects the text of "Show to:" in a new table and types typedBound over
// it key by key, as a person would: with keyboard tracking each keystroke
// lists the table, 0..1, 0..10 and so on. Prints the milliseconds from the
// first key to the last listing.
int runType()
{
    Table table;
    table.show();
    QApplication::processEvents();
    auto *to = table.findChild<QSpinBox *>(QStringLiteral("spnB"));
    to->setFocus();
    to->selectAll();

    QElapsedTimer timer;
    timer.start();
    for (const char *key = typedBound; *key; ++key) {
        const QString text { QLatin1Char(*key) };
        const auto code = Qt::Key(Qt::Key_0 + (*key - '0'));
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
    }
    const qint64 ns = timer.nsecsElapsed();

    if (to->value() != QByteArray(typedBound).toInt())
        qFatal("typing %s left Show to at %d", typedBound, to->value());
    std::printf("%.3f\n", ns / 1e6);
    return 0;
}

// Opens tables from the main window's "Show table", fills each with
// 0..closeRows and closes it before opening the next, and prints the
// resident set size at the start and after each closed table.
int runClose()
{
    MainWindow window;
    auto *showTable = window.findChild<QAction *>(QStringLiteral("actionShow_table"));
    std::printf("%lld", statusBytes("VmRSS"));
    for (int i = 0; i < closeTables; ++i) {
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        showTable->trigger();
        Table *table = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget))
                table = qobject_cast<Table *>(widget);
        }
        if (!table)
            qFatal("Show table opened no table");
        table->findChild<QSpinBox *>(QStringLiteral("spnB"))->setValue(closeRows);
        table->close();
        // A table that deletes itself on close does so on the next turn of
        // the event loop; this is that turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        std::printf(" %lld", statusBytes("VmRSS"));
    }
    std::printf("\n");
    return 0;
}

// Runs this program again with the argument and returns the figures that
// it printed on one line, or nothing if it failed.
QList<QByteArray> runChild(const QString &program, const QString &argument)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, { argument });
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "measuring '%s' failed\n", qPrintable(argument));
        return {};
    }
    return child.readAllStandardOutput().trimmed().split(' ');
}

int runAll(const QString &program)
{
    std::printf("Number table, rows 0..N-1 in the three lists (offscreen platform)\n");
    std::printf("%10s %16s %24s %18s\n", "rows", "fill us/row", "fill+layout+paint us/row", "peak bytes/row");
    Figures largest;
    qint64 largestRows = 0;
    for (const int rows : { 10000, 100000, 1000000 }) {
        const QList<QByteArray> fields = runChild(program, QString::number(rows));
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

    const QList<QByteArray> goTo = runChild(program, QStringLiteral("goto"));
    if (goTo.size() != 5) {
        std::fprintf(stderr, "measuring the go-to gave no figures\n");
        return 1;
    }
    const auto mebibytes = [](const QByteArray &bytes) { return bytes.toDouble() / (1024.0 * 1024.0); };
    std::printf("\nGo-to from the listing 0..%d to %d: %.1f ms\n", goToFrom, goToTarget, goTo.at(0).toDouble());
    std::printf("  resident memory before the table %.1f MiB, with the listing %.1f MiB,\n"
                "  peak during the go-to %.1f MiB, after it %.1f MiB\n",
                mebibytes(goTo.at(1)), mebibytes(goTo.at(2)), mebibytes(goTo.at(3)), mebibytes(goTo.at(4)));

    const QList<QByteArray> typing = runChild(program, QStringLiteral("type"));
    if (typing.size() != 1) {
        std::fprintf(stderr, "measuring the typing gave no figures\n");
        return 1;
    }
    std::printf("\nTyping %s into \"Show to:\" key by key: %.1f ms\n", typedBound, typing.at(0).toDouble());

    const QList<QByteArray> closing = runChild(program, QStringLiteral("close"));
    if (closing.size() != closeTables + 1) {
        std::fprintf(stderr, "measuring the closed tables gave no figures\n");
        return 1;
    }
    std::printf("\nResident memory with tables of 0..%d opened, filled and closed one after another:\n", closeRows);
    for (int i = 0; i < closing.size(); ++i) {
        std::printf("  %-22s %8.1f MiB\n", i == 0 ? "at the start" : qPrintable(QString("after table %1").arg(i)),
                    mebibytes(closing.at(i)));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    if (argc > 1 && qstrcmp(argv[1], "goto") == 0)
        return runGoTo();
    if (argc > 1 && qstrcmp(argv[1], "type") == 0)
        return runType();
    if (argc > 1 && qstrcmp(argv[1], "close") == 0)
        return runClose();
    if (argc > 1) {
        bool ok = false;
        const int rows = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || rows < 1 || rows > fullRange) {
            std::fprintf(stderr, "usage: %s [rows, 1 to %lld | goto | type | close]\n", argv[0], fullRange);
            return 2;
        }
        return runOne(rows);
    }
    return runAll(QCoreApplication::applicationFilePath());
}
