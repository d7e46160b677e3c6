// The frame as PNG bytes for game code: the executable's source when it gives pixels, else a blank
// picture of the screen's size; never anything but a valid PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/FrameCapture.h"

namespace {

using engine::render::FrameCapture;
using engine::render::FramePixels;

// The width and height a PNG's header gives; none when the bytes are no PNG.
std::optional<std::pair<int, int>> PngSize(const std::vector<uint8_t>& png) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) return std::nullopt;
    if (std::string(png.begin() + 12, png.begin() + 16) != "IHDR") return std::nullopt;
    auto be = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    return std::make_pair(be(16), be(20));
}

class Capture : public ::testing::Test {
protected:
    void TearDown() override { FrameCapture::SetSource(nullptr); }
};

TEST_F(Capture, TheSourcesPixelsOrABlankPictureOfTheScreen) {
    const std::pair<int, int> screen{engine::Screen::width(), engine::Screen::height()};
    struct Case {
        const char* what;
        FrameCapture::Source source;
        std::pair<int, int> size;
    } cases[] = {
        {"no source", nullptr, screen},
        {"pixels", [](std::string*) -> std::optional<FramePixels> {
             FramePixels f;
             f.width = 3;
             f.height = 2;
             f.rgba.assign(3 * 2 * 4, 200);
             return f;
         }, {3, 2}},
        {"a failing source", [](std::string* error) -> std::optional<FramePixels> {
             *error = "no renderer";
             return std::nullopt;
         }, screen},
        {"too few pixels", [](std::string*) -> std::optional<FramePixels> {
             FramePixels f;
             f.width = 10;
             f.height = 10;
             f.rgba.assign(8, 0);
             return f;
         }, screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameCapture::SetSource(c.source);
        EXPECT_EQ(FrameCapture::HasSource(), static_cast<bool>(c.source));
        EXPECT_EQ(PngSize(FrameCapture::CapturePng()), c.size);
    }
}

}  // namespace
