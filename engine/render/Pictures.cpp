#include "engine/render/Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/Fonts.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace engine::render {

namespace {

// SVG pictures and placeholders are made at sizes rounded up to this step, and no larger than the
// cap: a scaling tween reuses a few sizes instead of rasterising every frame.
constexpr int kSizeStep = 32;
constexpr int kMaxSize = 2048;

int Quantize(int pixels) {
    pixels = std::clamp(pixels, 1, kMaxSize);
    return std::min(kMaxSize, (pixels + kSizeStep - 1) / kSizeStep * kSizeStep);
}

// A path relative to the resources folder that stays inside it.
bool IsInsideResources(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Coverage of a rounded rectangle at a pixel centre, for soft edges.
float RoundedCoverage(float x, float y, float w, float h, float radius) {
    const float cx = std::clamp(x, radius, w - radius);
    const float cy = std::clamp(y, radius, h - radius);
    const float d = std::hypot(x - cx, y - cy);
    return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void Desaturate(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + x * 4;
            const auto lum = static_cast<Uint8>(std::lround(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]));
            p[0] = p[1] = p[2] = lum;
        }
    }
    SDL_UnlockSurface(surface);
}

SDL_Color PlaceholderColor(const std::string& name) {
    // FNV-1a: the same name gets the same colour on every run.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = static_cast<float>(h % 360);
    const float s = 0.45f, v = 0.85f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (hue < 60) r = c, g = x;
    else if (hue < 120) r = x, g = c;
    else if (hue < 180) g = c, b = x;
    else if (hue < 240) g = x, b = c;
    else if (hue < 300) r = x, b = c;
    else r = c, b = x;
    auto byte = [m](float f) { return static_cast<Uint8>(std::lround((f + m) * 255)); };
    return SDL_Color{byte(r), byte(g), byte(b), 255};
}

Pictures::Pictures(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

Pictures::~Pictures() {
    for (auto& [key, p] : files_) SDL_DestroyTexture(p.texture);
    for (auto& [key, p] : placeholders_) SDL_DestroyTexture(p.texture);
}

std::filesystem::path Pictures::SpriteFile(const Sprite& sprite) {
    if (!IsInsideResources(sprite.atlas) || !IsInsideResources(sprite.name) ||
        sprite.name.find('/') != std::string::npos)
        return {};
    const std::filesystem::path base = Paths::ResourcesDir() / sprite.atlas;
    std::error_code ec;
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path file = base / (sprite.name + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

const Picture* Pictures::File(const std::filesystem::path& file, const std::string& shownPath, int width, int height,
                              bool grey) {
    const bool svg = IsSvg(file);
    const int w = svg ? Quantize(width) : 0, h = svg ? Quantize(height) : 0;
    const auto key = std::make_tuple(file.string(), w, h, grey);
    if (auto it = files_.find(key); it != files_.end()) return it->second.texture ? &it->second : nullptr;
    Picture& picture = files_[key];
    if (failed_.count(shownPath)) return nullptr;
    SDL_Surface* surface = nullptr;
    if (svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            // Rasterised along the longer drawn side, at the picture's own aspect: the quad that
            // shows it stretches it to the rectangle, as it would a bitmap.
            surface = w >= h ? IMG_LoadSizedSVG_RW(rw, w, 0) : IMG_LoadSizedSVG_RW(rw, 0, h);
            SDL_RWclose(rw);
        }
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
    if (grey) Desaturate(surface);
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.source = SDL_FRect{0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        failed_.insert(shownPath);
        Log::Error("picture \"" + shownPath + "\" cannot become a texture: " + SDL_GetError() + "; drawn as a placeholder");
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    return &picture;
}

const Picture& Pictures::ForSprite(const Sprite& sprite, int pixelWidth, int pixelHeight, bool grey) {
    const std::string key = sprite.key();
    auto found = spriteFiles_.find(key);
    if (found == spriteFiles_.end()) found = spriteFiles_.emplace(key, SpriteFile(sprite)).first;
    if (!found->second.empty()) {
        if (const Picture* p = File(found->second, key, pixelWidth, pixelHeight, grey)) return *p;
    } else if (!sprite.texture.empty()) {
        if (!IsInsideResources(sprite.texture)) {
            if (failed_.insert(sprite.texture).second)
                Log::Error("atlas texture \"" + sprite.texture + "\" refused: it must be inside the resources folder");
        } else {
            const std::filesystem::path file = Paths::ResourcesDir() / sprite.texture;
            if (IsSvg(file)) {
                // A vector picture is the sprite's whole picture, drawn at the size it is shown.
                if (const Picture* p = File(file, sprite.texture, pixelWidth, pixelHeight, grey)) return *p;
            } else if (const Picture* p = File(file, sprite.texture, 0, 0, grey)) {
                Picture& cut = cuts_[{key, grey}];
                cut = *p;
                cut.source = SDL_FRect{sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height};
                if (cut.source.w <= 0 || cut.source.h <= 0) cut.source = p->source;
                return cut;
            }
        }
    }
    return Placeholder(sprite.name, pixelWidth, pixelHeight, grey);
}

const Picture& Pictures::ForTexture(const std::string& path, int pixelWidth, int pixelHeight, bool grey) {
    if (IsInsideResources(path)) {
        std::filesystem::path file = Paths::ResourcesDir() / path;
        std::error_code ec;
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
        if (const Picture* p = File(file, path, pixelWidth, pixelHeight, grey)) return *p;
    } else if (failed_.insert(path).second) {
        Log::Error("texture \"" + path + "\" refused: it must be inside the resources folder");
    }
    return Placeholder(path, pixelWidth, pixelHeight, grey);
}

const Picture& Pictures::Placeholder(const std::string& name, int pixelWidth, int pixelHeight, bool grey) {
    const int w = std::min(Quantize(pixelWidth), 1024), h = std::min(Quantize(pixelHeight), 1024);
    const auto key = std::make_tuple(name, w, h, grey);
    if (auto it = placeholders_.find(key); it != placeholders_.end()) return it->second;
    Picture& picture = placeholders_[key];
    picture.placeholder = true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return picture;
    const SDL_Color fill = PlaceholderColor(name);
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
            p[3] = static_cast<Uint8>(std::lround(cover * 255));
        }
    }
    SDL_UnlockSurface(surface);
    // The name, small, in the middle; shrunk to fit the width.
    int pixels = std::clamp(h / 4, 8, 22);
    if (!name.empty()) {
        while (pixels > 8 && fonts_.Measure(name, pixels, false, false) > w - 4) --pixels;
        if (SDL_Surface* label = fonts_.RenderSurface(name, pixels, SDL_Color{40, 40, 40, 255})) {
            SDL_Rect dst{(w - label->w) / 2, (h - label->h) / 2, label->w, label->h};
            SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(label, nullptr, surface, &dst);
            SDL_FreeSurface(label);
        }
    }
    if (grey) Desaturate(surface);
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = w;
    picture.height = h;
    picture.source = SDL_FRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    SDL_FreeSurface(surface);
    if (picture.texture) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    }
    return picture;
}

}  // namespace engine::render
