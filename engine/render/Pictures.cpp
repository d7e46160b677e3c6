/*
 * Turns sprites, resource paths and run-time textures into SDL textures and keeps them in maps
 * until they fall out of use. A request first settles which file or pixels to use, then looks in a
 * cache keyed by that source plus size and grey flag, and on a miss decodes to an RGBA surface,
 * greys it if asked and uploads it. Where no picture results, the sprite and texture lookups fall
 * back to a placeholder. Results are stamped with the current frame number, which EndFrame
 * advances and compares when it sweeps old entries. The returned references point into the maps,
 * so they should be used before the EndFrame that may erase them, and the renderer must outlive
 * the object.
 */
#include "engine/render/Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace engine::render {

namespace {

// SVG pictures are made at the size they are drawn (no larger than the cap), so that a frame copies
// them without scaling; sizes not drawn for a while are dropped. Placeholders are made at sizes
// rounded up to a step and stretched: they are not worth a picture per size.
constexpr int kMaxSize = 2048;
constexpr int kPlaceholderStep = 32;
// Compared with lastUsed in EndFrame. The sweep runs on multiples of 60 frames, so a picture last
// used in frame 1 survives frame 300 (299 unused) and goes at frame 360.
constexpr uint64_t kUnusedFrames = 300;

// Also lifts zero and negative sizes to 1, so a collapsed element still asks for a picture that
// can be made.
int Exact(int pixels) { return std::clamp(pixels, 1, kMaxSize); }

// Rounds up to the next step: 33 gives (33 + 31) / 32 * 32 = 64, while 32 stays 32. A size of 0
// counts as 1 and gives 32.
int Quantize(int pixels) {
    pixels = std::clamp(pixels, 1, kMaxSize);
    return std::min(kMaxSize, (pixels + kPlaceholderStep - 1) / kPlaceholderStep * kPlaceholderStep);
}

// A path relative to the resources folder that stays inside it.
bool IsInsideResources(std::string_view path) {
    // A leading slash matters because joining an absolute path with operator/ would discard the
    // resources folder altogether. Backslashes and colons are refused because Windows reads them
    // as separators and drive marks.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    // Checks the parts between slashes. The test is <= so that the empty part after a trailing
    // slash is seen: "a/" yields "a", then "" at start 2, and is refused, while "a/b" ends with
    // start at 4, past its size of 3.
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The extension is compared in lower case, so "Icon.SVG" counts too. The lambda takes unsigned
// char because tolower is undefined for negative char values.
bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Takes ownership of the surface: the caller keeps just the result, which may be the same surface,
// a converted copy, or null when the conversion failed. In each case the input must not be used or
// freed afterwards. Desaturate relies on this layout, whose bytes lie in memory as R, G, B, A on
// either byte order.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Coverage of a rounded rectangle at a pixel centre, for soft edges.
float RoundedCoverage(float x, float y, float w, float h, float radius) {
    // Moves the point to the nearest one in the rectangle shrunk by the radius; the distance
    // between the two decides the coverage. With w = h = 32 and radius 4.8, the corner pixel (0.5,
    // 0.5) is about 6.08 away from (4.8, 4.8) and gets 0, while (0.5, 16.5) is 4.3 away and gets
    // 1, so straight edges stay opaque. The radius must not exceed half of either side, or the
    // clamp bounds would cross.
    const float cx = std::clamp(x, radius, w - radius);
    const float cy = std::clamp(y, radius, h - radius);
    const float d = std::hypot(x - cx, y - cy);
    return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

// A texture of a surface, in the layout the software renderer blends fastest; null when it cannot.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    // The surface stays the caller's to free; just the converted copy is freed here. If the
    // conversion fails, the surface is uploaded in its own layout instead.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb ? argb : surface);
    if (argb) SDL_FreeSurface(argb);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

// Climbs the parents and puts each name in front, so the root ends up first.
std::string NodePath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// Works on RGBA32 surfaces and silently leaves null or other layouts alone, so callers convert
// with ToRgba first. Rows are stepped by pitch, which may be wider than w * 4.
void Desaturate(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + x * 4;
            // The weights add up to 1, so the result fits a byte. The placeholder colour (200,
            // 200, 204) gives 59.8 + 117.4 + 23.256 = 200.456, hence 200 in all three channels.
            const auto lum = static_cast<Uint8>(std::lround(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]));
            p[0] = p[1] = p[2] = lum;
        }
    }
    SDL_UnlockSurface(surface);
}

Pictures::Pictures(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // Stays false when the renderer's info cannot be read.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Destroys the textures through the maps that own them. The entries of cuts_ are left out because
// they share the textures of files_, and destroying those through both maps would free them twice.
Pictures::~Pictures() {
    if (disc_.texture) SDL_DestroyTexture(disc_.texture);
    for (auto* map : {&files_, &placeholders_, &composites_}) {
        for (auto& [key, p] : *map) {
            if (p.texture) SDL_DestroyTexture(p.texture);
        }
    }
    for (auto& [key, p] : solids_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    for (auto& [key, r] : runtime_) {
        if (r.picture.texture) SDL_DestroyTexture(r.picture.texture);
    }
}

std::filesystem::path Pictures::GeneratedDir() {
    std::error_code ec;
    std::filesystem::path beside = Paths::ResourcesDir().parent_path() / "generated";
    // The error_code overload makes a missing or unreadable folder count as absent instead of
    // throwing. The build's folder below is returned without such a test.
    if (std::filesystem::is_directory(beside, ec)) return beside;
#ifdef PARK_PICTURES_DIR
    return PARK_PICTURES_DIR;
#else
    return {};
#endif
}

std::filesystem::path Pictures::SpriteFile(const Sprite& sprite) {
    // An atlas may lie in subfolders, but a sprite's name must be a single part, so a slash in it
    // means no file.
    if (!IsInsideResources(sprite.atlas) || !IsInsideResources(sprite.name) ||
        sprite.name.find('/') != std::string::npos)
        return {};
    std::error_code ec;
    // The order sets the priority: both extensions in the resources folder come before either in
    // the generated one, and .svg comes before .png within a folder. A generated icon therefore
    // never hides a picture put into the resources.
    for (const std::filesystem::path& root : {Paths::ResourcesDir(), GeneratedDir()}) {
        if (root.empty()) continue;
        const std::filesystem::path base = root / sprite.atlas;
        for (const char* ext : {".svg", ".png"}) {
            std::filesystem::path file = base / (sprite.name + ext);
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return {};
}

// An SVG file at exactly w x h pixels: rasterised at its own aspect large enough to cover the size,
// then stretched once, so the frame copies it without scaling.
static SDL_Surface* RasteriseSvg(const std::filesystem::path& file, int w, int h) {
    auto load = [&](int width, int height) -> SDL_Surface* {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = ToRgba(IMG_LoadSizedSVG_RW(rw, width, height));
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
        // picture could be read.
        SDL_RWclose(rw);
        return s;
    };
    // A zero side lets SDL_image derive it from the picture's aspect. For a 2:1 picture wanted at
    // 100x80, the width gives 100x50, which is too low, so it is drawn again by height at 160x80
    // and then squeezed to 100x80. Shrinking from a covering size keeps the detail that enlarging
    // would blur.
    SDL_Surface* drawn = load(w, 0);
    if (drawn && drawn->h < h) {
        SDL_FreeSurface(drawn);
        drawn = load(0, h);
    }
    if (!drawn || (drawn->w == w && drawn->h == h)) return drawn;
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (exact && SDL_SoftStretchLinear(drawn, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    SDL_FreeSurface(drawn);
    return exact;
}

// Finds or makes the texture of one file, and gives null when there is none to draw. Just the SVG
// branch uses the size; failures are remembered under shownPath, which is also the name in the
// log.
const Picture* Pictures::File(const std::filesystem::path& file, const std::string& shownPath, int width, int height,
                              bool grey) {
    const bool svg = IsSvg(file);
    // Bitmaps get 0x0 in the key, so one texture serves whatever size they are drawn at.
    const int w = svg ? Exact(width) : 0, h = svg ? Exact(height) : 0;
    const auto key = std::make_tuple(file.string(), w, h, grey);
    if (auto it = files_.find(key); it != files_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records an earlier failure, so the file is not read again for
        // it.
        return it->second.texture ? &it->second : nullptr;
    }
    // The entry is inserted before loading, so that each early return below leaves the null
    // texture that the lookup above recognises.
    Picture& picture = files_[key];
    picture.lastUsed = frame_;
    // Another size or grey variant of a path that failed before: no second attempt and no second
    // log line.
    if (failed_.count(shownPath)) return nullptr;
    SDL_Surface* surface = nullptr;
    if (svg) {
        surface = RasteriseSvg(file, w, h);
    } else {
        surface = IMG_Load(file.c_str());
    }
    surface = ToRgba(surface);
    if (!surface) {
        failed_.insert(shownPath);
        Log::Error("picture \"" + shownPath + "\" cannot be read (" + file.string() + "): " + IMG_GetError() +
                   "; drawn as a placeholder");
        return nullptr;
    }
    // Has to happen before the upload, since it changes the surface's pixels.
    if (grey) Desaturate(surface);
    picture.texture = MakeTexture(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.source = SDL_FRect{0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)};
    // Bitmaps stay unsized, so EndFrame does not drop them. The copies in cuts_ depend on this, as
    // they hold the same texture pointers.
    picture.sized = svg;
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        failed_.insert(shownPath);
        Log::Error("picture \"" + shownPath + "\" cannot become a texture: " + SDL_GetError() + "; drawn as a placeholder");
        return nullptr;
    }
    return &picture;
}

// Decides once per sprite key where its picture comes from. The answer, including that there is
// none, is kept as long as this object, so a file added later is not noticed. The reference stays
// valid because std::map does not move its entries.
const Pictures::Source& Pictures::SourceOf(const Sprite& sprite) {
    const std::string key = sprite.key();
    auto found = sources_.find(key);
    if (found != sources_.end()) return found->second;
    Source source;
    source.file = SpriteFile(sprite);
    if (!source.file.empty()) {
        source.whole = true;
    } else if (!sprite.texture.empty()) {
        if (!IsInsideResources(sprite.texture)) {
            // The insert reports whether the path is new, which keeps this to one line however
            // many sprites share the texture. The source keeps an empty file, and ForSprite then
            // draws the placeholder.
            if (failed_.insert(sprite.texture).second)
                Log::Error("atlas texture \"" + sprite.texture + "\" refused: it must be inside the resources folder");
        } else {
            source.file = Paths::ResourcesDir() / sprite.texture;
            // The sprites of one atlas share this path, so an unreadable atlas is logged once and
            // not per sprite.
            source.shownPath = sprite.texture;
            // A vector picture is the sprite's whole picture, drawn at the size it is shown; a
            // bitmap is cut by the sprite's rectangle.
            source.whole = IsSvg(source.file);
        }
    }
    if (source.shownPath.empty()) source.shownPath = key;
    return sources_.emplace(key, std::move(source)).first->second;
}

// Tries the sprite's source, whole or cut, and falls back to a placeholder when there is no file
// or File returns null.
const Picture& Pictures::ForSprite(const Sprite& sprite, int pixelWidth, int pixelHeight, bool grey) {
    const Source& source = SourceOf(sprite);
    if (!source.file.empty()) {
        if (source.whole) {
            if (const Picture* p = File(source.file, source.shownPath, pixelWidth, pixelHeight, grey)) return *p;
        } else if (const Picture* p = File(source.file, source.shownPath, 0, 0, grey)) {
            // A copy is needed because many sprites cut the same texture and each has its own
            // source rectangle. It is refreshed on each call and does not own the texture.
            Picture& cut = cuts_[{sprite.key(), grey}];
            cut = *p;
            cut.source = SDL_FRect{sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height};
            // A sprite without a usable rectangle shows the whole texture.
            if (cut.source.w <= 0 || cut.source.h <= 0) cut.source = p->source;
            return cut;
        }
    }
    return Placeholder(sprite.name, pixelWidth, pixelHeight, grey);
}

// The resolved file is cached by path. An empty one marks a refused path and leads straight to the
// placeholder.
const Picture& Pictures::ForTexture(const std::string& path, int pixelWidth, int pixelHeight, bool grey) {
    auto found = textureFiles_.find(path);
    if (found == textureFiles_.end()) {
        std::filesystem::path file;
        if (IsInsideResources(path)) {
            file = Paths::ResourcesDir() / path;
            std::error_code ec;
            // A path without an extension is tried as .svg, then as .png. When neither exists it
            // stays as it is, and File reports the failure if it cannot be read.
            if (!file.has_extension()) {
                for (const char* ext : {".svg", ".png"}) {
                    std::filesystem::path withExt = file;
                    withExt += ext;
                    if (std::filesystem::is_regular_file(withExt, ec)) {
                        file = withExt;
                        break;
                    }
                }
            }
        } else if (failed_.insert(path).second) {
            Log::Error("texture \"" + path + "\" refused: it must be inside the resources folder");
        }
        found = textureFiles_.emplace(path, file).first;
    }
    if (!found->second.empty()) {
        if (const Picture* p = File(found->second, path, pixelWidth, pixelHeight, grey)) return *p;
    }
    return Placeholder(path, pixelWidth, pixelHeight, grey);
}

// Keyed by the texture's id and the grey flag, so both variants can exist side by side. The
// requested size matters just for the placeholder, as the pixels are uploaded at their own size.
const Picture& Pictures::ForTexture(const Texture2D& texture, int pixelWidth, int pixelHeight, bool grey) {
    const auto key = std::make_pair(texture.id(), grey);
    auto it = runtime_.find(key);
    // A matching revision without a texture means these contents failed already: the placeholder
    // is drawn without decoding them again until the revision changes or the entry is swept.
    if (it != runtime_.end() && it->second.revision == texture.revision()) {
        it->second.picture.lastUsed = frame_;
        if (it->second.picture.texture) return it->second.picture;
        return Placeholder(texture.name(), pixelWidth, pixelHeight, grey);
    }
    if (it == runtime_.end()) it = runtime_.emplace(key, RuntimePicture{}).first;
    RuntimePicture& entry = it->second;
    // The contents changed, so the old texture goes first; overwriting the entry would lose the
    // pointer to it.
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    entry.picture = Picture{};
    entry.revision = texture.revision();
    entry.picture.lastUsed = frame_;
    entry.picture.sized = true;  // dropped when no longer drawn
    SDL_Surface* surface = nullptr;
    if (texture.isEncoded()) {
        SDL_RWops* rw = SDL_RWFromConstMem(texture.encoded().data(), static_cast<int>(texture.encoded().size()));
        // The 1 makes SDL_image close the stream, on failure as well.
        surface = rw ? ToRgba(IMG_Load_RW(rw, 1)) : nullptr;
        if (!surface) Log::Error("picture \"" + texture.name() + "\" cannot be decoded: " + IMG_GetError());
    } else if (texture.width() > 0 && texture.height() > 0) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_LockSurface(surface);
            const size_t rowBytes = static_cast<size_t>(texture.width()) * 4;
            // The texture keeps its bottom row first; a surface its top row.
            for (int y = 0; y < texture.height(); ++y) {
                // Copied by rows to flip them and because the surface's pitch may exceed rowBytes.
                // With a height of 4, surface row 0 comes from texture row 3 and row 3 from row 0.
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                            texture.pixels().data() + static_cast<size_t>(texture.height() - 1 - y) * rowBytes, rowBytes);
            }
            SDL_UnlockSurface(surface);
        }
    }
    if (surface) {
        if (grey) Desaturate(surface);
        entry.picture.texture = MakeTexture(renderer_, surface);
        entry.picture.width = surface->w;
        entry.picture.height = surface->h;
        entry.picture.source = SDL_FRect{0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)};
        // Made pictures are mostly codes of square modules: kept sharp when scaled.
        if (entry.picture.texture && !texture.isEncoded()) SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeNearest);
        SDL_FreeSurface(surface);
    }
    if (entry.picture.texture) return entry.picture;
    return Placeholder(texture.name(), pixelWidth, pixelHeight, grey);
}

// The result tells whether this sprite is reported for the first time, even when the log line is
// left out because its file's failure was logged before.
bool Pictures::ReportMissing(const Sprite& sprite, const std::string& asker) {
    const std::string key = sprite.key();
    if (!missing_.insert(key).second) return false;
    // A file that failed to read is logged already, with its path.
    if (!failed_.count(SourceOf(sprite).shownPath))
        Log::Error("sprite \"" + key + "\" has no picture (asked for by " + asker +
                   "); drawn as a plain shape. Add its picture under resources/" + sprite.atlas +
                   "/ or map it to an icon in resources/SpriteIcons.json");
    return true;
}

const Picture& Pictures::Placeholder(const std::string& name, int pixelWidth, int pixelHeight, bool grey) {
    // A request for 40x10 becomes 64x32. The cap of 1024 is below kMaxSize, as a plain shape loses
    // little when stretched further.
    const int w = std::min(Quantize(pixelWidth), 1024), h = std::min(Quantize(pixelHeight), 1024);
    const auto key = std::make_tuple(name, w, h, grey);
    if (auto it = placeholders_.find(key); it != placeholders_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    Picture& picture = placeholders_[key];
    picture.lastUsed = frame_;
    picture.placeholder = true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return picture;
    const SDL_Color fill = kPlaceholderColor;
    const float radius = std::min(w, h) * 0.15f;
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const float cover = RoundedCoverage(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius);
            Uint8* p = row + x * 4;
            p[0] = fill.r;
            p[1] = fill.g;
            p[2] = fill.b;
            // Coverage goes into alpha alone; the colour stays at full strength, so blending the
            // edge does not darken it.
            p[3] = static_cast<Uint8>(std::lround(cover * 255));
        }
    }
    SDL_UnlockSurface(surface);
    if (grey) Desaturate(surface);
    picture.texture = MakeTexture(renderer_, surface);
    picture.width = w;
    picture.height = h;
    picture.source = SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    picture.sized = true;
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace engine::render

namespace engine::render {

// Composes the nine parts into a texture of their own. The cut lines are not part of the cache
// key, so `key` has to differ wherever they or the base do. The grey flag just tells entries
// apart: the base must be grey already.
const Picture* Pictures::Sliced(const std::string& key, const Picture& base, int width, int height, const float xs[4],
                                const float ys[4], const float us[4], const float vs[4], bool grey) {
    if (base.placeholder || !base.texture || width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
        return nullptr;
    const auto id = std::make_tuple(key, width, height, grey);
    if (auto it = composites_.find(id); it != composites_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    // Stored before the attempts below, so a renderer that cannot compose is remembered with a
    // null texture. Asking again refreshes lastUsed, so there is no new attempt while the picture
    // keeps being requested.
    Picture& picture = composites_[id];
    picture.sized = true;
    picture.lastUsed = frame_;
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The nine parts copied as they are, alpha included.
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_NONE);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_FRect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const SDL_Rect src{static_cast<int>(std::lround(us[i])), static_cast<int>(std::lround(vs[j])),
                               static_cast<int>(std::lround(us[i + 1] - us[i])), static_cast<int>(std::lround(vs[j + 1] - vs[j]))};
            // Borders of zero width or height leave empty parts, which are skipped.
            if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) continue;
            SDL_RenderCopyF(renderer_, base.texture, &src, &dst);
        }
    }
    SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_BLEND);
    // The target goes back to what it was before the call, which need not be the window.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    picture.texture = target;
    picture.width = width;
    picture.height = height;
    picture.source = SDL_FRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    return &picture;
}

const Picture& Pictures::Solid(int width, int height, SDL_Color color) {
    // Clamped before the key is built, so the key and the surface agree on the size.
    width = Exact(width);
    height = Exact(height);
    // Packs the colour into one key value: (16, 32, 48, 128) becomes 0x10203080. Alpha is
    // included, so two strengths of one colour are separate pictures.
    const uint32_t rgba = (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | color.a;
    const auto key = std::make_tuple(width, height, rgba);
    Picture& picture = solids_[key];
    picture.lastUsed = frame_;
    // An entry whose texture could not be made falls through and is tried again, unlike in File.
    if (picture.texture) return picture;
    picture.sized = true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return picture;
    // SDL_FillRect stores the value without blending, so the alpha reaches the texture unchanged.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    picture.width = width;
    picture.height = height;
    picture.source = SDL_FRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    SDL_FreeSurface(surface);
    return picture;
}

// Made on first use and kept until the destructor, as EndFrame does not sweep it.
const Picture& Pictures::Disc() {
    if (disc_.texture) return disc_;
    constexpr int kSize = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return disc_;
    SDL_LockSurface(surface);
    const float r = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // With r = 32 the rim starts at a distance of 25.6; its shade 153 is 60 % of 255.
            const auto shade = static_cast<Uint8>(d < r * 0.8f ? 255 : 153);
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = shade;
            // Alpha fades over the last pixel: a distance of 31.5 gives 0.5 and so 128, and from
            // 32 outwards it is 0.
            p[3] = static_cast<Uint8>(std::lround(std::clamp(r - d, 0.0f, 1.0f) * 255));
        }
    }
    SDL_UnlockSurface(surface);
    disc_.texture = MakeTexture(renderer_, surface);
    disc_.width = disc_.height = kSize;
    disc_.source = SDL_FRect{0, 0, kSize, kSize};
    SDL_FreeSurface(surface);
    return disc_;
}

// Call it after the frame's batches are flushed, because the sweep destroys textures that waiting
// triangles might still name.
void Pictures::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    auto sweep = [&](auto& map) {
        // The iterator moves on either through erase, which returns the next entry, or by ++, as
        // an erased one must not be advanced.
        for (auto it = map.begin(); it != map.end();) {
            Picture& p = it->second;
            if (p.sized && frame_ - p.lastUsed > kUnusedFrames) {
                if (p.texture) SDL_DestroyTexture(p.texture);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(files_);
    sweep(placeholders_);
    sweep(composites_);
    sweep(solids_);
    // A loop of its own because the picture sits inside a RuntimePicture. Erasing the entry also
    // drops its revision, so a later draw uploads the texture again.
    for (auto it = runtime_.begin(); it != runtime_.end();) {
        if (frame_ - it->second.picture.lastUsed > kUnusedFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = runtime_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
