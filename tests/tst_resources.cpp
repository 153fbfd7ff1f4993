/*
 * Checks that the two compiled-in icons are stored uncompressed at set byte sizes and are 8-bit,
 * non-interlaced PNGs of set dimensions holding only IHDR, IDAT and IEND chunks. They must also
 * load with a transparent top-left pixel and be the only files under the icons prefix. readPng
 * walks the raw bytes, so the file's layout is checked apart from the image loader.
 */
#include <QtTest>

#include <QFile>
#include <QResource>
#include <QtEndian>

// Reads the chunk types of a PNG file, in order, and its header fields.
struct PngInfo
{
    QList<QByteArray> chunks;
    quint32 width = 0;
    quint32 height = 0;
    // These stay -1 when no IHDR is read, so a missing header fails the comparisons instead of
    // matching 0.
    int bitDepth = -1;
    int colourType = -1;
    int interlace = -1;
};

static PngInfo readPng(const QByteArray &data)
{
    PngInfo info;
    // Without the signature the chunk list stays empty and both sizes stay 0.
    if (!data.startsWith("\x89PNG\r\n\x1a\n"))
        return info;
    int pos = 8;
    // Each chunk takes 12 bytes beyond its data (length, type, CRC), so a tail shorter than that
    // ends the walk.
    while (pos + 12 <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + pos);
        const QByteArray type = data.mid(pos + 4, 4);
        // Requiring 13 bytes keeps every field read inside the chunk; bytes 10 and 11 are skipped.
        if (type == "IHDR" && length >= 13) {
            const char *header = data.constData() + pos + 8;
            info.width = qFromBigEndian<quint32>(header);
            info.height = qFromBigEndian<quint32>(header + 4);
            info.bitDepth = quint8(header[8]);
            info.colourType = quint8(header[9]);
            info.interlace = quint8(header[12]);
        }
        info.chunks.append(type);
        // For example, a 13-byte IHDR moves pos from 8 to 33.
        pos += 12 + int(length);
    }
    return info;
}

class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void onlyTwoFiles();
};

void tst_Resources::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("storedSize");
    QTest::newRow("window icon") << ":/icons/Qt_Creator_Icon_Web.png" << QSize(128, 126) << qint64(17306);
    QTest::newRow("copy icon") << ":/icons/clipboard-97590_640.png" << QSize(631, 640) << qint64(45660);
}

void tst_Resources::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(qint64, storedSize);

    // Registered by the resource compiler's static initialiser: this test
    // makes no registration call of its own.
    QResource resource(path);
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    // Uncompressed, so this is the PNG file's own byte count.
    QCOMPARE(resource.size(), storedSize);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PngInfo png = readPng(file.readAll());
    QCOMPARE(png.chunks, (QList<QByteArray>{ "IHDR", "IDAT", "IEND" }));
    QCOMPARE(QSize(int(png.width), int(png.height)), size);
    QCOMPARE(png.bitDepth, 8);
    QCOMPARE(png.colourType, 6); // RGBA
    QCOMPARE(png.interlace, 0);

    const QImage image(path);
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    // Transparent ground: the top-left corner shows through.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void tst_Resources::onlyTwoFiles()
{
    // Name order compares case by case, so the capital Q sorts before the lower-case c.
    QCOMPARE(QDir(":/icons").entryList(QDir::NoFilter, QDir::Name),
             (QStringList{ "Qt_Creator_Icon_Web.png", "clipboard-97590_640.png" }));
}

QTEST_GUILESS_MAIN(tst_Resources)
#include "tst_resources.moc"
