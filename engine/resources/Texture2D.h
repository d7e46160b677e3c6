#pragma once
// A picture made at run time: RGBA32 pixels (one byte a channel), without mipmaps, or a downloaded
// picture whose encoded bytes (PNG, JPEG, ...) are kept as they came and decoded where it is drawn.
// Pixels are addressed as x from the left and y from the bottom; the rows are stored bottom row
// first. Every texture has an id of its own, so a drawer can keep its copy and know when it is stale
// (SetPixel and Apply change the revision).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    static Color32 From(const Color& c);
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D {
public:
    // A texture of transparent black pixels; a side below 1 counts as 0.
    Texture2D(int width, int height);
    // A downloaded picture, kept encoded. Its size is read from its header (PNG, or 0 x 0 when the
    // format is one the header reader does not know: the drawer still decodes it).
    static std::shared_ptr<Texture2D> FromEncoded(std::vector<uint8_t> bytes, std::string name = {});

    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool mipmaps() const { return false; }

    bool isEncoded() const { return !encoded_.empty(); }
    const std::vector<uint8_t>& encoded() const { return encoded_; }

    // Outside the texture (or on an encoded one): clear black, and SetPixel does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Fills the block of w x h pixels whose lower left corner is (x, y), clipped to the texture.
    void FillBlock(int x, int y, int w, int h, Color32 color);
    // RGBA bytes, bottom row first; empty for an encoded texture.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Marks the pixels as changed (drawers upload them again).
    void Apply() { ++revision_; }

    uint64_t id() const { return id_; }
    uint64_t revision() const { return revision_; }

private:
    Texture2D() = default;

    int width_ = 0, height_ = 0;
    std::string name_;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> encoded_;
    uint64_t id_ = 0;
    uint64_t revision_ = 0;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace engine
