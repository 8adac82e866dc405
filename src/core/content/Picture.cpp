#include "content/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

struct JpegError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void quietJpegMessage(j_common_ptr)
{
}

} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = onJpegError;
    error.mgr.output_message = quietJpegMessage;
    // Only plain C state lives across the jump: the pixels go into a malloc'd
    // buffer that becomes an image once decoding has succeeded.
    unsigned char* volatile pixels = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // The header's size decides the allocations that follow (up to 16 GB for
    // 65535 x 65535): a picture larger than Qt's readers accept is refused
    // before anything is allocated for it.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && qint64(info.image_width) * info.image_height * 4 > limit) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    info.out_color_space = JCS_EXT_RGBX; // libjpeg-turbo writes 32-bit pixels directly
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    const std::size_t stride = std::size_t(width) * 4;
    pixels = static_cast<unsigned char*>(std::malloc(stride * std::size_t(height)));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage image(pixels, width, height, int(stride), QImage::Format_RGBX8888, std::free, pixels);
    return image;
}

QImage decodePicture(const QByteArray& data, const QString& suffix)
{
    const QString ext = suffix.toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return decodeJpeg(data);
    if (ext == QLatin1String("bmp") || ext == QLatin1String("ico") || ext == QLatin1String("png")) {
        // Qt's readers recognise these formats by their content, so a file
        // named for one format but holding another still shows. A reader
        // given a format would try only that one.
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return reader.read();
    }
    return {};
}

QImage loadPicture(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodePicture(file.readAll(), QFileInfo(fileName).suffix());
}
