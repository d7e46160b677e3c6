#pragma once
// The frame as game code can take it: PNG bytes of what the screen shows now. The executable says
// where frames come from (the window's renderer, or the off-screen one a script's screenshot uses);
// without a source, or when the source fails, the answer is a blank image of the screen's size and
// the log says why, so the caller always gets a valid picture.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

class FrameCapture {
public:
    // Draws and reads a frame; none (with `error`) when it cannot.
    using Source = std::function<std::optional<FramePixels>(std::string* error)>;
    static void SetSource(Source source);
    static bool HasSource();

    // The frame now as PNG bytes (blank of the screen's size when no frame can be had).
    static std::vector<uint8_t> CapturePng();
    // The pixels as PNG bytes; empty (with `error`) when they cannot be encoded.
    static std::vector<uint8_t> EncodePng(const FramePixels& frame, std::string* error = nullptr);
};

}  // namespace engine::render
