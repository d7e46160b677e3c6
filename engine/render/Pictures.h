#pragma once
// Pictures as textures, made once and kept. A sprite is drawn from, in this order:
//   - its own picture file in the resources folder, "<atlas path>/<sprite name>.svg" or ".png";
//   - its texture file (its own, or its atlas's): a PNG cut by the sprite's rectangle (pixels from the
//     top left), an SVG drawn whole;
//   - else a placeholder: a flat rounded rectangle in a colour derived from its name, with the name
//     written small inside, so that nothing is invisible.
// SVG pictures are rasterised at the size they are drawn (rounded up to steps, so a tween does not
// rasterise every frame). A grey copy (the UI's grey material) is desaturated once from the
// picture's pixels. A file that fails to load is logged once with its path and drawn as the
// placeholder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/math/Rect.h"
#include "engine/resources/Sprite.h"

namespace engine::render {

class Fonts;

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;   // texture size in pixels
    int height = 0;
    SDL_FRect source{0, 0, 0, 0};  // the part drawn, in texture pixels
    bool placeholder = false;
};

class Pictures {
public:
    Pictures(SDL_Renderer* renderer, Fonts& fonts);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The picture of a sprite drawn at about `pixelWidth` x `pixelHeight` pixels; never null.
    const Picture& ForSprite(const Sprite& sprite, int pixelWidth, int pixelHeight, bool grey);
    // A texture by its resource path (a raw image's texture); the placeholder of its name when
    // it cannot be read.
    const Picture& ForTexture(const std::string& path, int pixelWidth, int pixelHeight, bool grey);
    // The placeholder of a name.
    const Picture& Placeholder(const std::string& name, int pixelWidth, int pixelHeight, bool grey);

    // Paths that failed to load (each logged once).
    const std::set<std::string>& failures() const { return failed_; }
    size_t textureCount() const { return files_.size() + placeholders_.size(); }

    // The file a sprite's own picture would be read from, if there is one.
    static std::filesystem::path SpriteFile(const Sprite& sprite);

private:
    // A file's picture at a size (the size counts for SVG only); null texture when unreadable.
    const Picture* File(const std::filesystem::path& file, const std::string& shownPath, int width, int height, bool grey);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::map<std::tuple<std::string, int, int, bool>, Picture> files_;
    std::map<std::tuple<std::string, int, int, bool>, Picture> placeholders_;
    std::map<std::pair<std::string, bool>, Picture> cuts_;  // sprites cut from atlas textures (not owned)
    std::map<std::string, std::filesystem::path> spriteFiles_;  // sprite key -> file, "" when none
    std::set<std::string> failed_;
};

// Makes a surface grey in place (luminance, alpha kept).
void Desaturate(SDL_Surface* surface);
// The placeholder colour of a name: a stable, fairly light hue.
SDL_Color PlaceholderColor(const std::string& name);

}  // namespace engine::render
