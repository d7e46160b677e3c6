/*
 * Holds what visible UI elements compute about themselves: shown colour, rich text runs, estimated
 * text sizes and meshes, sprite placement and mask areas. Text goes from the raw string through
 * RichText::Parse into styled runs, which both the measuring and the mesh code consume. Widths are
 * not read from a font: a character takes a full or a half font size, and both paths must use the
 * same rule to agree. Line widths are cached until the text, font size or rich text flag changes;
 * the other results are worked out at each call.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at `i` (a broken byte counts as one character).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the number of continuation bytes; 9 marks a byte that
    // cannot start a sequence. The caller must pass i < s.size().
    const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
    // A sequence cut off by the end of the text is treated like a broken byte: i moves by one, so
    // callers' loops always advance.
    if (extra == 0 || extra == 9 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    // Keeps the payload bits of the lead byte; the loop then adds six bits per continuation byte.
    // E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC, the euro sign.
    uint32_t cp = extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

bool IsWide(uint32_t cp) {
    // Blocks of mostly East Asian characters and emoji, which take a full font size in width where
    // others take half.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || cp >= 0x20000;
}

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        const char* name;
        Color color;
    };
    // Names match exactly and in lower case only. "green" is the half-bright one, as in HTML,
    // while "lime" maps to Color::green.
    static const Named kNames[] = {
        {"red", Color::red},       {"green", Color(0, 0.5f, 0)}, {"lime", Color::green},
        {"blue", Color::blue},     {"white", Color::white},      {"black", Color::black},
        {"yellow", Color(1, 1, 0)}, {"cyan", Color::cyan},       {"aqua", Color::cyan},
        {"magenta", Color::magenta}, {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)},
        {"orange", Color(1, 0.65f, 0)}, {"brown", Color(0.65f, 0.16f, 0.16f)}, {"purple", Color(0.5f, 0, 0.5f)},
        {"clear", Color::clear},
    };
    for (const Named& n : kNames) {
        if (name == n.name) return n.color;
    }
    return std::nullopt;
}

struct Style {
    enum Kind { ColorTag, Bold, Italic, Size } kind;
    Color color;
    int size = 0;
};

// Reads a tag starting at text[i] == '<'; fills `name` and `value` and the length.
bool ReadTag(std::string_view text, size_t i, std::string_view& name, std::string_view& value, size_t& length) {
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(i + 1, close - i - 1);
    // A second '<' before the '>' means this one is plain text. In "1 < 2 <b>x</b>" the first '<'
    // is rejected here, and the scan reaches the real tag later.
    if (body.empty() || body.find('<') != std::string_view::npos) return false;
    const size_t eq = body.find('=');
    name = body.substr(0, eq);
    value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    // Strips one matching pair of quotes, so color="red" and color=red read the same. Name and
    // value are views into the caller's text and must not outlive it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    length = close - i + 1;
    return true;
}

}  // namespace

// --- Graphic ---

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
    // Takes effect at once, as the unnamed parameters are not used. Without useAlpha the current
    // tint alpha is kept.
    tint_ = useAlpha ? target : Color(target.r, target.g, target.b, tint_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

Color Graphic::shownColor() const {
    Color c = color_ * tint_;
    // Group alpha is applied only here, so color_ and tint_ stay independent of the place in the
    // tree.
    c.a *= CanvasGroup::CombinedAlpha(gameObject());
    return c;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

// --- RichText ---

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& base) {
    std::vector<TextRun> runs;
    std::vector<Style> stack;
    auto current = [&] {
        TextRun run;
        run.color = base;
        // The stack runs from the outermost tag to the innermost, so for colour and size the
        // innermost open tag wins, while bold and italic add up.
        for (const Style& s : stack) {
            switch (s.kind) {
                case Style::ColorTag: run.color = s.color; break;
                case Style::Bold: run.bold = true; break;
                case Style::Italic: run.italic = true; break;
                case Style::Size: run.size = s.size; break;
            }
        }
        return run;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun style = current();
        // Joins pieces of equal style, so "a<b></b>c" gives one run "ac" and not two.
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().italic == style.italic && runs.back().size == style.size) {
            runs.back().text += piece;
            return;
        }
        style.text = std::string(piece);
        runs.push_back(std::move(style));
    };
    // The start index marks the first character not yet emitted. It moves only when a tag is
    // accepted, so unknown or malformed tags remain in the text as written.
    size_t start = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view name, value;
        size_t length = 0;
        bool tag = ReadTag(text, i, name, value, length);
        if (tag) {
            std::optional<Style> open;
            std::optional<Style::Kind> closing;
            if (name == "color" && !value.empty()) {
                std::optional<Color> c = value.front() == '#' ? Color::FromHex(value) : NamedColor(value);
                // A colour that cannot be read leaves open empty, and the tag shows as text.
                if (c) open = Style{Style::ColorTag, *c, 0};
            } else if (name == "b" && value.empty()) {
                open = Style{Style::Bold, Color(), 0};
            } else if (name == "i" && value.empty()) {
                open = Style{Style::Italic, Color(), 0};
            } else if (name == "size" && !value.empty()) {
                int n = 0;
                bool digits = true;
                for (char ch : value) {
                    // The limit is tested before each digit is added, so n never exceeds 100009
                    // and cannot overflow. "123456" fails at its sixth digit, as 12345 is already
                    // above 10000, and the tag shows as text.
                    if (ch < '0' || ch > '9' || n > 10000) digits = false;
                    else n = n * 10 + (ch - '0');
                }
                if (digits) open = Style{Style::Size, Color(), n};
            } else if (value.empty() && (name == "/color" || name == "/b" || name == "/i" || name == "/size")) {
                closing = name == "/color" ? Style::ColorTag : name == "/b" ? Style::Bold : name == "/i" ? Style::Italic : Style::Size;
            }
            if (open || closing) {
                if (closing) {
                    // Searches from the innermost tag outwards and removes the nearest of that
                    // kind, even if others were opened after it. In "<b><i>x</b>y</i>", x is bold
                    // and italic and y is italic only.
                    auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Style& s) { return s.kind == *closing; });
                    if (it == stack.rend()) tag = false;  // a stray closing tag shows as text
                    else {
                        // The pending text is emitted before the stack changes, since append takes
                        // its style from the stack.
                        append(text.substr(start, i - start));
                        // The base of a reverse iterator points one past its element, so it is
                        // advanced first to erase the element that was found.
                        stack.erase(std::next(it).base());
                    }
                } else {
                    append(text.substr(start, i - start));
                    stack.push_back(*open);
                }
                if (tag) {
                    i += length;
                    start = i;
                    continue;
                }
            }
        }
        ++i;
    }
    append(text.substr(start));
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // The base colour does not matter here, as only the text of the runs is used.
    for (const TextRun& run : Parse(text, Color::white)) out += run.text;
    return out;
}

size_t RichText::VisibleLength(std::string_view text) {
    const std::string plain = Strip(text);
    size_t n = 0;
    for (size_t i = 0; i < plain.size();) {
        // Called only to move i on. Characters are counted, not bytes, and a line break counts as
        // one.
        NextCodePoint(plain, i);
        ++n;
    }
    return n;
}

// --- Text ---

std::string Text::shownText() const { return richText_ ? RichText::Strip(text_) : text_; }

std::vector<TextRun> Text::runs() const {
    // The base colour is the graphic's own, without tint or group alpha; those come in through
    // shownColor.
    if (richText_) return RichText::Parse(text_, color());
    TextRun run;
    run.text = text_;
    run.color = color();
    return {run};
}

float Text::EstimateWidth(std::string_view plain, int fontSize) {
    float width = 0;
    for (size_t i = 0; i < plain.size();) {
        const uint32_t cp = NextCodePoint(plain, i);
        // At size 20, two Latin letters and one Hangul syllable give 10 + 10 + 20 = 40.
        width += IsWide(cp) ? static_cast<float>(fontSize) : fontSize * 0.5f;
    }
    return width;
}

namespace {

// Widths of the lines of a text, each run at its own size.
std::vector<float> LineWidths(const std::vector<TextRun>& runs, int fontSize) {
    // Starts with one line, so the result is never empty, even without runs; preferredWidth relies
    // on this when it dereferences the maximum.
    std::vector<float> lines(1, 0.0f);
    for (const TextRun& run : runs) {
        // A run size of 0 means that no size tag applies, so the text's own size is used.
        const int size = run.size > 0 ? run.size : fontSize;
        std::string_view rest = run.text;
        for (;;) {
            const size_t nl = rest.find('\n');
            // Adds to the current line, because a line can span several runs; only a line break
            // starts a new entry.
            lines.back() += Text::EstimateWidth(rest.substr(0, nl), size);
            if (nl == std::string_view::npos) break;
            lines.push_back(0.0f);
            rest.remove_prefix(nl + 1);
        }
    }
    return lines;
}

}  // namespace

const std::vector<float>& Text::lineWidths() const {
    // The cache key holds what the widths depend on: text, size and the rich text flag. Colour is
    // left out, as it cannot change a width. Anything new that affects widths must be added here.
    // The returned reference shows new values after the next re-measure.
    if (measuredSize_ != fontSize_ || measuredRich_ != richText_ || measuredText_ != text_) {
        lineWidths_ = LineWidths(runs(), fontSize_);
        measuredText_ = text_;
        measuredSize_ = fontSize_;
        measuredRich_ = richText_;
    }
    return lineWidths_;
}

float Text::preferredWidth() const {
    if (text_.empty()) return 0;
    const auto& lines = lineWidths();
    return *std::max_element(lines.begin(), lines.end());
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0;
    const auto& lines = lineWidths();
    float count = 0;
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->size().x : 0;
    for (float w : lines) {
        if (horizontalOverflow_ == HorizontalWrapMode::Wrap && width > 0 && w > width) {
            count += std::ceil(w / width);
        } else {
            count += 1;
        }
    }
    // Each line counts at the text's own font size, also when size tags apply. Three lines at size
    // 20 and spacing 1 give 3 * 20 * 1.2 = 72.
    return count * fontSize_ * 1.2f * lineSpacing_;
}

TextMesh Text::GenerateMesh() {
    TextMesh mesh;
    const RectTransform* rt = rectTransform();
    const Rect area = rt ? rt->rect() : Rect{};
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && area.width > 0;
    const float lineHeight = fontSize_ * 1.2f * lineSpacing_;
    float x = 0;
    int line = 0;
    // Line starts are indices into mesh.characters, not into the bytes of the text; the first line
    // starts at 0.
    mesh.lineStarts.push_back(0);
    for (const TextRun& run : runs()) {
        const float size = static_cast<float>(run.size > 0 ? run.size : fontSize_);
        for (size_t i = 0; i < run.text.size();) {
            const uint32_t cp = NextCodePoint(run.text, i);
            TextMesh::Character c;
            c.codePoint = cp;
            if (cp == '\n') {
                // A line break gets a character entry but no quad, so characters and vertices do
                // not advance in step; use each character's vertex index to find its quad.
                mesh.characters.push_back(c);
                mesh.lineStarts.push_back(static_cast<int>(mesh.characters.size()));
                ++line;
                x = 0;
                continue;
            }
            const float w = IsWide(cp) ? size : size * 0.5f;
            // Breaks between any two characters, not at words. At size 20 in an area 50 wide, five
            // half-width letters fill the line (40 + 10 is not above 50) and the sixth moves down.
            // The x > 0 test keeps a character wider than the area from starting an extra empty
            // line.
            if (wrap && x > 0 && x + w > area.width) {
                mesh.lineStarts.push_back(static_cast<int>(mesh.characters.size()));
                ++line;
                x = 0;
            }
            const float left = area.xMin() + x;
            const float top = area.yMax() - line * lineHeight;
            c.vertex = static_cast<int>(mesh.vertices.size());
            // Four corners per character, clockwise from the top left.
            mesh.vertices.insert(mesh.vertices.end(), {Vector3(left, top, 0), Vector3(left + w, top, 0),
                                                       Vector3(left + w, top - size, 0), Vector3(left, top - size, 0)});
            mesh.characters.push_back(c);
            x += w;
        }
    }
    // Runs last, so it receives the complete mesh and its changes are part of the result.
    PopulateMesh(mesh);
    return mesh;
}

// --- Image ---

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f); }

std::optional<Vector2> Image::spriteSize() const {
    if (!sprite_) return std::nullopt;
    return sprite_->size;
}

void Image::SetNativeSize() {
    const auto size = spriteSize();
    RectTransform* rt = rectTransform();
    if (!size || !rt) return;
    // With both anchors on one point the parent's size no longer contributes, so the size delta is
    // the full size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*size);
}

Rect Image::drawnRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const auto size = spriteSize();
    // Without a usable ratio on both sides, the full rect is drawn; this also keeps zero out of
    // the divisions below.
    if (!preserveAspect_ || !size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = size->x / size->y;
    const float rectRatio = r.width / r.height;
    // The sprite is relatively wider than the rect, so the width is kept and the height shrinks. A
    // 200x100 sprite in a 100x100 rect is drawn 100x50, and with a pivot y of 0.5 the spare 50
    // splits into 25 below and 25 above.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        return Rect(r.x, r.y + (r.height - h) * rt->pivot().y, r.width, h);
    }
    const float w = r.height * spriteRatio;
    return Rect(r.x + (r.width - w) * rt->pivot().x, r.y, w, r.height);
}

float Image::preferredWidth() const {
    // Sliced and tiled images can fill any size, so they ask the layout for none.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return 0;
    const auto size = spriteSize();
    return size ? size->x : 0;
}

float Image::preferredHeight() const {
    if (type_ == Type::Sliced || type_ == Type::Tiled) return 0;
    const auto size = spriteSize();
    return size ? size->y : 0;
}

// --- serialized fields ---

std::shared_ptr<Material> Graphic::GetMaterial() const { return Material::Shared(material_); }

void Graphic::Serialize(Fields& f) {
    f("color", color_);
    f("raycastTarget", raycastTarget_);
    f("material", material_);
}

void Text::Serialize(Fields& f) {
    // The base fields come first, so all graphics share the same leading fields.
    Graphic::Serialize(f);
    f("text", text_);
    f("font", font_);
    f("fontSize", fontSize_);
    f("fontStyle", fontStyle_);
    f("alignment", alignment_);
    f("richText", richText_);
    f("lineSpacing", lineSpacing_);
    f("horizontalOverflow", horizontalOverflow_);
    f("verticalOverflow", verticalOverflow_);
}

void Image::Serialize(Fields& f) {
    Graphic::Serialize(f);
    f("sprite", sprite_);
    f("type", type_);
    f("fillMethod", fillMethod_);
    f("fillAmount", fillAmount_);
    f("fillOrigin", fillOrigin_);
    f("fillClockwise", fillClockwise_);
    f("preserveAspect", preserveAspect_);
    // Puts the value just read through the setter, which limits it to 0 to 1 and turns NaN into 0;
    // std::clamp alone would let NaN pass.
    if (f.reading()) SetFillAmount(fillAmount_);
}

void RawImage::Serialize(Fields& f) {
    Graphic::Serialize(f);
    f("texture", texture_);
    f("uvRect", uvRect_);
}

void Mask::Serialize(Fields& f) { f("showMaskGraphic", showMaskGraphic_); }

// --- Mask ---

bool Mask::Contains(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Rect Mask::canvasRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    const RectTransform* space = nullptr;
    if (Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) {
        space = dynamic_cast<const RectTransform*>(canvas->rootCanvas()->transform());
    }
    // Without a canvas above, or with one whose transform is not a RectTransform, the world rect
    // stands in.
    if (!space) return rt->worldRect();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 lo, hi;
    for (int i = 0; i < 4; ++i) {
        Vector2 local;
        if (!space->ScreenPointToLocal(Vector2(corners[i].x, corners[i].y), local)) return rt->worldRect();
        // The first corner seeds both bounds; starting from zero would wrongly pull the origin
        // into the box.
        if (i == 0) {
            lo = hi = local;
        } else {
            lo = Vector2(std::min(lo.x, local.x), std::min(lo.y, local.y));
            hi = Vector2(std::max(hi.x, local.x), std::max(hi.y, local.y));
        }
    }
    // An axis-aligned box around the four corners in the root canvas's space. For a rotated mask
    // it is larger than the mask itself, so exact point tests belong to Contains.
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

}  // namespace engine
