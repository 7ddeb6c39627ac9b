// An image file (emoji, sprite sheets) as the UI decodes it.
#include <vector>

#include "engine/ui/RgbaImage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RgbaImage image =
        engine::RgbaImage::Decode(std::vector<std::uint8_t>(data, data + size), "fuzz.png");
    fuzz::Require(image.empty() || image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4,
                  "an image whose pixels do not fill its size");
    return 0;
}
