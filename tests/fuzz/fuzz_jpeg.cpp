// A lesson's background picture decoded by libjpeg-turbo.

#include "FuzzInput.h"

#include "content/Picture.h"

#include <bit>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initialiser sets the picture limit once, on the first input.
    static const bool limited = FuzzInput::smallPictures();
    (void)limited;
    const QImage image = decodeJpeg(FuzzInput::bytes(data, size));
    // Format, depth and the bit widths of the size become coverage features. A width of 640 gives
    // bit_width 10.
    FuzzInput::feature<1>(unsigned(image.format()));
    FuzzInput::feature<2>(unsigned(image.depth()));
    FuzzInput::feature<3>(unsigned(std::bit_width(unsigned(image.width()))));
    FuzzInput::feature<4>(unsigned(std::bit_width(unsigned(image.height()))));
    return 0;
}
