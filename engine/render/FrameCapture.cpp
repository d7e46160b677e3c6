/*
 * Asks the installed source for a frame and encodes its RGBA pixels as PNG in memory; if either
 * part fails, it logs the reason and encodes a blank picture instead. The source is one shared
 * function, replaced by SetSource.
 */
#include "engine/render/FrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/services/Log.h"

namespace engine::render {

namespace {

FrameCapture::Source& CurrentSource() {
    // Created on first use and never destroyed, so it can be used during static initialisation and
    // at exit.
    static auto* source = new FrameCapture::Source;
    return *source;
}

}  // namespace

void FrameCapture::SetSource(Source source) { CurrentSource() = std::move(source); }

bool FrameCapture::HasSource() { return static_cast<bool>(CurrentSource()); }

std::vector<uint8_t> FrameCapture::EncodePng(const FramePixels& frame, std::string* error) {
    // Four bytes per pixel are required; a 2 by 2 frame needs at least 16.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() < static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4) {
        if (error) *error = "no pixels to encode";
        return {};
    }
    // The surface borrows the frame's pixels instead of copying them, so the frame must outlive
    // it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.rgba.data()), frame.width,
                                                              frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return {};
    }
    // Room for the pixels stored without compression, a filter byte a row and the chunks around them.
    std::vector<uint8_t> buffer(frame.rgba.size() + static_cast<size_t>(frame.height) * 8 + 65536);
    // This memory stream cannot grow, so the buffer has to be large enough beforehand.
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    // The write position is the PNG's length and must be read before the stream is closed.
    const Sint64 size = out ? SDL_RWtell(out) : -1;
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (!ok || size <= 0) {
        if (error) *error = IMG_GetError();
        return {};
    }
    buffer.resize(static_cast<size_t>(size));
    return buffer;
}

std::vector<uint8_t> FrameCapture::CapturePng() {
    std::string error = "no frame source";
    if (const Source& source = CurrentSource()) {
        if (std::optional<FramePixels> frame = source(&error); frame && !frame->empty()) {
            std::vector<uint8_t> png = EncodePng(*frame, &error);
            if (!png.empty()) return png;
        }
    }
    FramePixels blank;
    // At least one pixel each way, because EncodePng refuses an empty frame.
    blank.width = std::max(Screen::width(), 1);
    blank.height = std::max(Screen::height(), 1);
    // All zeros means transparent black.
    blank.rgba.assign(static_cast<size_t>(blank.width) * static_cast<size_t>(blank.height) * 4, 0);
    Log::Warning("frame capture: " + error + "; a blank " + std::to_string(blank.width) + "x" +
                 std::to_string(blank.height) + " picture instead");
    return EncodePng(blank);
}

}  // namespace engine::render
