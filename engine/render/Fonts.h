#pragma once
// Text through SDL2_ttf: one font file (a CJK font, which also covers Latin text), opened once per
// pixel size and style, and pieces of text rendered white once and kept as textures (tinted when
// drawn), so a text that does not change is never rendered again. Pieces not drawn for a while are
// dropped at the end of a frame, so counting numbers do not pile up.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <SDL.h>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

class Fonts {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    explicit Fonts(SDL_Renderer* renderer);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font file in use: the setting "render.font", else the first installed one of the fonts
    // the game knows; empty when none is found (texts are then not drawn, and that is logged once).
    static std::filesystem::path FontFile();

    // Whether a font could be opened.
    bool available();
    // Width in pixels of a piece of text at a pixel size.
    int Measure(std::string_view text, int pixels, bool bold, bool italic);
    // Distance between the baselines of two lines, in pixels.
    int LineSkip(int pixels);
    // The piece rendered white; null for an empty text or without a font.
    const Piece* Render(std::string_view text, int pixels, bool bold, bool italic);

    // A piece rendered in a colour onto a new surface the caller frees; null without a font.
    SDL_Surface* RenderSurface(std::string_view text, int pixels, SDL_Color color);

    // Drops pieces unused for `frames` frames; counts a frame.
    void EndFrame(uint64_t frames = 120);
    size_t pieceCount() const { return pieces_.size(); }

private:
    TTF_Font* Font(int pixels, bool bold, bool italic);

    SDL_Renderer* renderer_;
    bool triedOpen_ = false;
    bool failed_ = false;
    std::filesystem::path file_;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    struct Key {
        std::string text;
        int pixels;
        int style;
        bool operator==(const Key& o) const { return pixels == o.pixels && style == o.style && text == o.text; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, Piece, KeyHash> pieces_;
    std::unordered_map<Key, int, KeyHash> widths_;
    uint64_t frame_ = 1;
};

}  // namespace engine::render
