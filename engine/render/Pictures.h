#pragma once
// Pictures as textures, made once and kept. A sprite is drawn from, in this order:
//   - its own picture file in the resources folder, "<atlas path>/<sprite name>.svg" or ".png", else
//     in the generated folder (the icons the build writes from the icon table);
//   - its texture file (its own, or its atlas's): a PNG cut by the sprite's rectangle (pixels from the
//     top left), an SVG drawn whole;
//   - else a placeholder: a neutral grey rounded rectangle of its size, with nothing written in it
//     (a name over a real label reads as part of the screen), so that nothing is invisible; the
//     drawing places report each such sprite once, with the node that asked for it.
// SVG pictures are rasterised at the size they are drawn, so frames copy them without scaling, and
// dropped when that size is not drawn for a while. A grey copy (the UI's grey material) is desaturated once from the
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
#include "engine/resources/Texture2D.h"

namespace engine {
class GameObject;
}

namespace engine::render {


struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;   // texture size in pixels
    int height = 0;
    SDL_FRect source{0, 0, 0, 0};  // the part drawn, in texture pixels
    bool placeholder = false;
    bool sized = false;      // made for one drawn size (dropped when that size is not drawn for a while)
    uint64_t lastUsed = 0;   // frame
};

class Pictures {
public:
    explicit Pictures(SDL_Renderer* renderer);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The picture of a sprite drawn at about `pixelWidth` x `pixelHeight` pixels; never null.
    const Picture& ForSprite(const Sprite& sprite, int pixelWidth, int pixelHeight, bool grey);
    // A texture by its resource path (a raw image's texture); the placeholder of its name when
    // it cannot be read.
    const Picture& ForTexture(const std::string& path, int pixelWidth, int pixelHeight, bool grey);
    // A texture made at run time (pixels, or a downloaded picture decoded here), uploaded again when
    // its revision changes; the placeholder of its name when it cannot be decoded.
    const Picture& ForTexture(const Texture2D& texture, int pixelWidth, int pixelHeight, bool grey);
    // The placeholder drawn for a name (the name only keys the cache).
    const Picture& Placeholder(const std::string& name, int pixelWidth, int pixelHeight, bool grey);
    // Logs, once per sprite, that it has no picture and which node asked for it; true the first time.
    bool ReportMissing(const Sprite& sprite, const std::string& asker);
    // The sprites reported missing.
    const std::set<std::string>& missing() const { return missing_; }

    // A sliced (nine-patch) picture composed once at width x height pixels from `base`: the parts
    // between xs, ys (pixels of the result, top down) taken from between us, vs (the base's texture
    // pixels, top down). Null when the target cannot compose (the caller draws the parts itself).
    // The renderer's target and clip are changed: the caller flushes before and restores after.
    const Picture* Sliced(const std::string& key, const Picture& base, int width, int height, const float xs[4],
                          const float ys[4], const float us[4], const float vs[4], bool grey);

    // A rectangle of one translucent colour as a picture of exactly width x height pixels: the
    // software renderer copies such a picture about twice as fast as it blends a fill.
    const Picture& Solid(int width, int height, SDL_Color color);

    // Whether the renderer draws in software (where such tricks pay).
    bool softwareTarget() const { return software_; }

    // A white disc with a rim of 60 % grey, filling its square, for markers tinted by their colour.
    const Picture& Disc();

    // Counts a frame; every so often drops pictures made for sizes no longer drawn.
    void EndFrame();

    // Paths that failed to load (each logged once).
    const std::set<std::string>& failures() const { return failed_; }
    size_t textureCount() const { return files_.size() + placeholders_.size(); }

    // The file a sprite's own picture would be read from, if there is one: in the resources folder,
    // else in the generated folder.
    static std::filesystem::path SpriteFile(const Sprite& sprite);
    // The folder of the pictures the build writes (the icons the icon table maps): "generated" beside
    // the resources folder, as an installed game carries it, else the build's own; empty when neither.
    static std::filesystem::path GeneratedDir();

private:
    // A file's picture at a size (the size counts for SVG only); null texture when unreadable.
    const Picture* File(const std::filesystem::path& file, const std::string& shownPath, int width, int height, bool grey);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int, bool>, Picture> files_;
    std::map<std::tuple<std::string, int, int, bool>, Picture> placeholders_;
    std::map<std::pair<std::string, bool>, Picture> cuts_;  // sprites cut from atlas textures (not owned)
    // Where a sprite's picture comes from, worked out once (the resources folder is looked up anew on
    // every call of Paths).
    struct Source {
        std::filesystem::path file;  // empty: none
        std::string shownPath;       // for the log
        bool whole = false;          // the whole file, drawn at the shown size; else cut by the rect
    };
    const Source& SourceOf(const Sprite& sprite);
    std::map<std::string, Source> sources_;                       // by sprite key
    std::map<std::string, std::filesystem::path> textureFiles_;   // raw image textures by path
    std::set<std::string> failed_;
    std::set<std::string> missing_;
    std::map<std::tuple<std::string, int, int, bool>, Picture> composites_;
    std::map<std::tuple<int, int, uint32_t>, Picture> solids_;
    struct RuntimePicture {
        Picture picture;
        uint64_t revision = 0;
    };
    std::map<std::pair<uint64_t, bool>, RuntimePicture> runtime_;  // by texture id
    uint64_t frame_ = 1;
    bool software_ = false;
    Picture disc_;
};

// A node's path from its root ("Root/Child/Node"), naming the node that asked for a picture in the log.
std::string NodePath(const GameObject& object);

// Makes a surface grey in place (luminance, alpha kept).
void Desaturate(SDL_Surface* surface);
// The placeholder's colour.
inline constexpr SDL_Color kPlaceholderColor{200, 200, 204, 255};

}  // namespace engine::render
