/*
 * Opens the font file once per size and style, and caches both text widths and rendered textures.
 * Measuring and rendering go through Font, which first asks available() to start the library and
 * prove that the file opens. Texts, clamped sizes and style bits form the cache keys. EndFrame
 * must be called once per frame, because its counter dates the textures and decides when they are
 * dropped.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <functional>

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace engine::render {

namespace {

Setting<std::string> kFont{"render.font", "",
                           "Font file for every text (empty: the CJK font installed with the game's packages)"};

// Where Debian installs the fonts the game can use, the CJK one first.
const char* const kKnownFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Sizes beyond these are clamped: a broken template must not ask for a gigantic glyph surface.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;

// Requests outside the range share the nearest limit: 2 becomes 4 and 1000 becomes 400.
int ClampPixels(int pixels) { return pixels < kMinPixels ? kMinPixels : pixels > kMaxPixels ? kMaxPixels : pixels; }

}  // namespace

size_t Fonts::KeyHash::operator()(const Key& k) const {
    // Style uses two bits (bold 1, italic 2), moved up to bits 29 and 30. Colliding hashes do no
    // harm, as Key compares all three parts.
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.pixels) * 2654435761u) ^
           (static_cast<size_t>(k.style) << 29);
}

Fonts::Fonts(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer still exists, since destroying an SDL renderer also frees its
// textures. Fonts are closed before the library quits.
Fonts::~Fonts() {
    for (auto& [key, piece] : pieces_) SDL_DestroyTexture(piece.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (triedOpen_ && !failed_) TTF_Quit();
}

std::filesystem::path Fonts::FontFile() {
    const std::string set = kFont.Get();
    // The configured path is returned unchecked; a wrong one shows up when available() tries to
    // open it.
    if (!set.empty()) return set;
    std::error_code ec;
    for (const char* path : kKnownFonts) {
        // With the error code passed in, a path that cannot be examined counts as not installed
        // instead of throwing.
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

bool Fonts::available() {
    // The outcome of the first try is kept, so a failure is logged once and a font installed later
    // goes unnoticed by this object.
    if (!triedOpen_) {
        triedOpen_ = true;
        if (TTF_Init() != 0) {
            Log::Error(std::string("fonts: cannot start the font library: ") + TTF_GetError());
            failed_ = true;
            return false;
        }
        file_ = FontFile();
        TTF_Font* probe = file_.empty() ? nullptr : TTF_OpenFont(file_.c_str(), 16);
        if (!probe) {
            Log::Error("fonts: cannot open the font \"" + file_.string() + "\"" +
                       (file_.empty() ? std::string(" (none installed; set render.font)") : ": " + std::string(TTF_GetError())) +
                       "; texts are not drawn");
            failed_ = true;
            // Balances TTF_Init here; failed_ keeps the destructor from quitting a second time.
            TTF_Quit();
            return false;
        }
        // The probe is kept as the plain 16-pixel font, so that size is not opened again.
        fonts_[{16, false, false}] = probe;
    }
    return !failed_;
}

TTF_Font* Fonts::Font(int pixels, bool bold, bool italic) {
    if (!available()) return nullptr;
    pixels = ClampPixels(pixels);
    const auto key = std::make_tuple(pixels, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pixels);
    if (!font) {
        Log::Error("fonts: cannot open \"" + file_.string() + "\" at " + std::to_string(pixels) + " px: " + TTF_GetError());
        // From here on available() is false, so Font returns null for every size, even those
        // already open.
        failed_ = true;
        return nullptr;
    }
    // The CJK font has no bold or italic faces: the font library emboldens and slants it.
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int Fonts::Measure(std::string_view text, int pixels, bool bold, bool italic) {
    if (text.empty()) return 0;
    // The key's string also supplies the terminating zero that SDL_ttf needs and a string_view may
    // lack.
    Key key{std::string(text), ClampPixels(pixels), (bold ? 1 : 0) | (italic ? 2 : 0)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = Font(pixels, bold, italic);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0) w = 0;
    // A failed measurement is stored too, as width 0, and is not retried while the entry stays.
    widths_.emplace(std::move(key), w);
    return w;
}

int Fonts::LineSkip(int pixels) {
    TTF_Font* font = Font(pixels, false, false);
    // Without a font the clamped pixel size serves as line height, so layout can go on.
    return font ? TTF_FontLineSkip(font) : ClampPixels(pixels);
}

const Fonts::Piece* Fonts::Render(std::string_view text, int pixels, bool bold, bool italic) {
    if (text.empty()) return nullptr;
    Key key{std::string(text), ClampPixels(pixels), (bold ? 1 : 0) | (italic ? 2 : 0)};
    auto it = pieces_.find(key);
    if (it == pieces_.end()) {
        TTF_Font* font = Font(pixels, bold, italic);
        if (!font) return nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
        Piece piece;
        if (surface) {
            piece.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            piece.width = surface->w;
            piece.height = surface->h;
            SDL_FreeSurface(surface);
            if (piece.texture) SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
        }
        // A piece whose rendering failed is stored with a null texture, so it is not attempted
        // again on each call. The map keeps its elements in place when it grows, so a returned
        // pointer holds until EndFrame drops the piece.
        it = pieces_.emplace(std::move(key), piece).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

SDL_Surface* Fonts::RenderSurface(std::string_view text, int pixels, SDL_Color color) {
    TTF_Font* font = text.empty() ? nullptr : Font(pixels, false, false);
    return font ? TTF_RenderUTF8_Blended(font, std::string(text).c_str(), color) : nullptr;
}

void Fonts::EndFrame(uint64_t frames) {
    ++frame_;
    // Sweeping every 60 frames keeps this cheap; with the default of 120, a piece goes 121 to 180
    // frames after its last use.
    if (frame_ % 60 != 0) return;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture);
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
    // Widths carry no last use, so the whole cache is emptied once it passes 20000 entries and
    // refills on demand.
    if (widths_.size() > 20000) widths_.clear();
}

}  // namespace engine::render
