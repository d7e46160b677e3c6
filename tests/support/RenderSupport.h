#pragma once
// Small UI trees and pixel checks for the drawing tests.
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline engine::RectTransform* MakeCanvas(const char* name, int order) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return static_cast<engine::RectTransform*>(go->transform());
}

// A node of `size` units, its centre `position` units from its parent's centre.
inline engine::RectTransform* Node(engine::Transform* parent, const char* name, engine::Vector2 size,
                                   engine::Vector2 position) {
    auto* rt = static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// A node with an image of one colour.
inline engine::RectTransform* Box(engine::Transform* parent, const char* name, engine::Vector2 size,
                                  engine::Vector2 position, const engine::Color& color) {
    engine::RectTransform* rt = Node(parent, name, size, position);
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(color);
    return rt;
}

// 0xRRGGBBAA of a colour, as a frame holds it.
inline uint32_t Rgba(const engine::Color& color) {
    const SDL_Color c = engine::render::ToSdl(color);
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

struct Area {
    int x, y, w, h;
};

// Pixels of the area that differ from `color`.
inline int CountNot(const engine::render::FramePixels& frame, Area a, uint32_t color) {
    int n = 0;
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x) n += frame.At(x, y) != color;
    return n;
}

// Pixels of the area within `tolerance` of `color` in every colour channel.
inline int CountColor(const engine::render::FramePixels& frame, Area a, uint32_t color, int tolerance) {
    int n = 0;
    for (int y = a.y; y < a.y + a.h; ++y) {
        for (int x = a.x; x < a.x + a.w; ++x) {
            const uint32_t p = frame.At(x, y);
            bool near = true;
            for (int shift : {24, 16, 8}) {
                near = near && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((color >> shift) & 0xFF)) <= tolerance;
            }
            n += near;
        }
    }
    return n;
}

// A PNG file's pixels (empty when it cannot be read).
inline engine::render::FramePixels LoadPng(const std::filesystem::path& file) {
    engine::render::FramePixels frame;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return frame;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return frame;
    frame.width = rgba->w;
    frame.height = rgba->h;
    frame.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, frame.rgba.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return frame;
}

}  // namespace testing_support
