// Pictures read through Qt's image readers: a lesson background in BMP, ICO or
// PNG (decodePicture, which leaves the format to the content), and the splash
// picture, a JPEG read by Qt's own reader. The first byte chooses the
// extension; the rest is the file.

#include "FuzzInput.h"

#include "content/Picture.h"

#include <bit>

#include <QImage>
#include <QImageReader>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool limited = FuzzInput::smallPictures();
    (void)limited;
    if (size == 0)
        return 0;
    static const char* const kSuffixes[] = {"bmp", "ico", "png", "jpg"};
    const char* suffix = kSuffixes[data[0] % 4];
    const QByteArray bytes = FuzzInput::bytes(data + 1, size - 1);
    // JPEG through decodePicture is fuzz_jpeg's; here it goes the splash's way.
    const QImage image = data[0] % 4 == 3 ? QImage::fromData(bytes, suffix)
                                          : decodePicture(bytes, QString::fromLatin1(suffix));
    FuzzInput::feature<1>(unsigned(image.format()));
    FuzzInput::feature<2>(unsigned(image.depth()));
    FuzzInput::feature<3>(unsigned(std::bit_width(unsigned(image.width()))));
    FuzzInput::feature<4>(unsigned(std::bit_width(unsigned(image.height()))));
    return 0;
}
