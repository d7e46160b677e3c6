/*
 * Stores a picture either as RGBA bytes that can be read and edited or as encoded bytes that are
 * only carried along. Both ways of making a texture draw a fresh id from one shared counter. Pixel
 * edits all run through FillBlock, which clips them and raises the revision, so a cached copy can
 * be matched by id and revision.
 */
#include "engine/resources/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Atomic, so textures made on different threads still get different ids. Counting starts at 1,
// which leaves 0 for a texture that has not been given an id.
std::atomic<uint64_t> nextId{1};

// Clamps first so the result fits a byte, then rounds to nearest: 0.5 becomes 127.5 and then 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The size in a PNG's header (its IHDR chunk comes first); 0 x 0 for anything else.
void PngSize(const std::vector<uint8_t>& b, int& w, int& h) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    w = h = 0;
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height, big-endian at offsets 16 and 20.
    if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) return;
    auto be32 = [&](size_t at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
    };
    const uint32_t pw = be32(16), ph = be32(20);
    // A zero or huge side counts as an unknown size; the upper limit also keeps the casts to int
    // in range.
    if (pw == 0 || ph == 0 || pw > 1u << 24 || ph > 1u << 24) return;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
}

}  // namespace

Color32 Color32::From(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(nextId++) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::FromEncoded(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<Texture2D> t(new Texture2D());
    t->id_ = nextId++;
    t->name_ = std::move(name);
    // Must come before the bytes are moved away on the next line.
    PngSize(bytes, t->width_, t->height_);
    t->encoded_ = std::move(bytes);
    return t;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // An encoded texture can have a width and height but has no pixels, so the bounds alone would
    // not protect the lookup below.
    if (isEncoded() || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const size_t at = (static_cast<size_t>(y) * width_ + x) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 color) { FillBlock(x, y, 1, 1, color); }

void Texture2D::FillBlock(int x, int y, int w, int h, Color32 color) {
    if (isEncoded()) return;
    // The block is cut to the texture: x = -2 with w = 5 fills columns 0 to 2. A block wholly
    // outside leaves the loops empty.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy) {
        uint8_t* row = pixels_.data() + static_cast<size_t>(yy) * width_ * 4;
        for (int xx = x0; xx < x1; ++xx) {
            uint8_t* p = row + static_cast<size_t>(xx) * 4;
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
    }
    // Raised once per call, however many pixels were written, so one large block costs a drawer
    // less than many SetPixel calls.
    ++revision_;
}

}  // namespace engine
