/*
 * Tests the picture loaders. decodeJpeg must reject damaged input and claimed sizes above Qt's
 * allocation limit, and loadPicture picks a decoder from the file's extension. Each test builds
 * its inputs in memory from one 16×8 red image: it encodes the image in a chosen format or
 * rewrites the size in a JPEG's frame header.
 */
#include "content/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes into a QByteArray through an in-memory QBuffer instead of a file.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage sample()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return image;
}

// A small JPEG whose frame header claims width x height; the scan data runs
// out long before, as in a damaged or hostile file.
QByteArray jpegClaiming(int width, int height)
{
    QByteArray bytes = encoded(sample(), "JPG");
    // The baseline frame marker 0xFF 0xC0. It is followed by a two-byte length and a precision
    // byte, then height and width, each two bytes big-endian, at offsets 5 to 8. The marker cannot
    // be at 0, where the image's start marker sits.
    const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
    Q_ASSERT(sof > 0);
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xff);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xff);
    return bytes;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void jpegSize_data()
    {
        // Qt's readers allow 128 MB by default: 4 bytes a pixel.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("as encoded") << 16 << 8 << true;
        // 8192 × 4096 × 4 bytes is exactly 128 MiB. One more row goes 32 KiB over the limit.
        QTest::newRow("at the limit") << 8192 << 4096 << true;
        QTest::newRow("one row over") << 8192 << 4097 << false;
        QTest::newRow("largest a header can claim") << 65535 << 65535 << false;
    }

    void jpegSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, decoded);
        // The rows are set against the default limit, so a different limit would shift the edge
        // they probe.
        QCOMPARE(QImageReader::allocationLimit(), 128);
        const QImage image = decodeJpeg(jpegClaiming(width, height));
        QCOMPARE(!image.isNull(), decoded);
        if (decoded)
            QCOMPARE(image.size(), QSize(width, height));
    }

    void jpegDamaged()
    {
        const QByteArray good = encoded(sample(), "JPG");
        QVERIFY(decodeJpeg(QByteArray()).isNull());
        // The first 20 bytes of a real JPEG stop before any frame data.
        QVERIFY(decodeJpeg(good.left(20)).isNull());
        QVERIFY(decodeJpeg(QByteArray("not a picture")).isNull());
    }

    // The extension chooses the decoder; Qt's readers still recognise their
    // formats by content.
    void byExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("jpg") << "a.JPG" << encoded(sample(), "JPG") << true;
        QTest::newRow("jpeg") << "a.jpeg" << encoded(sample(), "JPG") << true;
        QTest::newRow("png") << "a.png" << encoded(sample(), "PNG") << true;
        QTest::newRow("bmp") << "a.Bmp" << encoded(sample(), "BMP") << true;
        QTest::newRow("ico") << "a.ico" << encoded(sample(), "ICO") << true;
        // Bytes in PNG format decode under a .bmp name but not under a .jpg name. Extensions are
        // matched in any case, and .emf gives no picture.
        QTest::newRow("png named bmp") << "a.bmp" << encoded(sample(), "PNG") << true;
        QTest::newRow("png named jpg") << "a.jpg" << encoded(sample(), "PNG") << false;
        QTest::newRow("emf") << "a.emf" << encoded(sample(), "PNG") << false;
        QTest::newRow("empty png") << "a.png" << QByteArray() << false;
    }

    void byExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decoded);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QImage image = loadPicture(file.fileName());
        QCOMPARE(!image.isNull(), decoded);
        if (decoded)
            QCOMPARE(image.size(), sample().size());
        // A file that does not exist gives a null image rather than an error.
        QVERIFY(loadPicture(dir.filePath(QStringLiteral("missing.png"))).isNull());
    }
};

QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
