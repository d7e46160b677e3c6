#pragma once
// What a canvas draws: coloured graphics on rectangles. Nothing is rendered yet; these hold the state
// the game sets and tests read, answer hit tests, and give layout their preferred sizes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class Fields;
class Material;

class Graphic : public UIBehaviour, public ILayoutElement {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& color) { color_ = color; }
    // Whether it takes part in hit-testing (an invisible graphic with alpha 0 still does).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    const std::string& material() const { return material_; }
    void SetMaterial(std::string name) { material_ = std::move(name); }
    // The material the name stands for: the park's shared material of that name, so every graphic
    // naming it sees one change; null without a name.
    std::shared_ptr<Material> GetMaterial() const;

    // The tint a control lays over the colour (a button's pressed colour, a toggle's hidden check
    // mark); white and opaque by default.
    const Color& tint() const { return tint_; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Colour times tint times the alpha of the canvas groups above.
    Color shownColor() const;

    Canvas* canvas() const;
    // Whether a screen point lands on it (its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Sizes the rectangle to the content (a sprite's own size); nothing by default.
    virtual void SetNativeSize() {}

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return 0; }
    float flexibleHeight() const override { return -1; }
    void Serialize(Fields& f) override;

protected:
    Graphic() : UIBehaviour(kGraphic) {}

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    std::string material_;
    bool raycastTarget_ = true;
};

// Rich text: <color=#rrggbb[aa]> or <color=name> ... </color>, <b>, <i>, <size=n>; unknown or broken
// tags stay as text.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
};
class RichText {
public:
    // The text without its markup.
    static std::string Strip(std::string_view text);
    // The text cut into runs of one style; `base` is the colour outside colour tags.
    static std::vector<TextRun> Parse(std::string_view text, const Color& base);
    // Number of visible characters (code points, markup excluded).
    static size_t VisibleLength(std::string_view text);
};

// The laid-out text as a mesh: every visible character (markup excluded, line breaks included) in
// reading order, with a quad of four vertices (top-left, top-right, bottom-right, bottom-left, in
// the rectangle's local units) for each character that is drawn; a line break has none. Lines are
// those of the estimate behind the preferred size: a break starts one, and so does a character
// that would pass the rectangle's width when the text wraps.
struct TextMesh {
    struct Character {
        uint32_t codePoint = 0;
        int vertex = -1;  // index of its first vertex; -1 without a quad
    };
    std::vector<Character> characters;
    std::vector<Vector3> vertices;
    std::vector<int> lineStarts;  // each line's first character
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    virtual void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value) { richText_ = value; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value) { lineSpacing_ = value; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }

    // The text as shown: markup removed when rich text is on.
    std::string shownText() const;
    std::vector<TextRun> runs() const;

    // An estimate from the text and the font size: half the font size for a narrow character, the
    // whole size for a wide (CJK) one; lines of 1.2 font sizes times the line spacing. Wrapped at the
    // rectangle's width when the horizontal overflow is Wrap.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // Width of one line of visible text.
    static float EstimateWidth(std::string_view plain, int fontSize);
    // The mesh of the text as it is now, after PopulateMesh.
    TextMesh GenerateMesh();
    void Serialize(Fields& f) override;

protected:
    // A step that may move the vertices of the laid-out text; nothing by default.
    virtual void PopulateMesh(TextMesh& /*mesh*/) {}

private:
    // Widths of the lines, kept for the text and size they were measured for.
    const std::vector<float>& lineWidths() const;

    std::string text_;
    mutable std::string measuredText_;
    mutable int measuredSize_ = -1;
    mutable bool measuredRich_ = false;
    mutable std::vector<float> lineWidths_;
    std::string font_ = "Arial";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // Null shows a plain rectangle of the colour.
    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // The sprite's name ("" for none).
    std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    // The sprite's own size in UI units (none without a sprite).
    std::optional<Vector2> spriteSize() const;
    // Sizes the rectangle to the sprite's own size (nothing without a sprite).
    void SetNativeSize() override;
    // The part of the rectangle the sprite covers: the whole rectangle, or with preserveAspect the
    // largest centred one of the sprite's aspect.
    Rect drawnRect() const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    void Serialize(Fields& f) override;

private:
    SpriteRef sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

class RawImage : public Graphic {
public:
    // A texture of the resources folder, by its path.
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }
    // A texture made at run time; drawn in place of the named one while set.
    const Texture2DPtr& runtimeTexture() const { return runtimeTexture_; }
    void SetTexture(Texture2DPtr texture) { runtimeTexture_ = std::move(texture); }
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& rect) { uvRect_ = rect; }
    void Serialize(Fields& f) override;

private:
    std::string texture_;
    Texture2DPtr runtimeTexture_;
    Rect uvRect_{0, 0, 1, 1};
};

// Clips what lies below it (drawing and hit-testing) to its rectangle.
class Mask : public UIBehaviour {
public:
    Mask() : UIBehaviour(kMask) {}
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    // Whether a screen point is inside the clipping rectangle.
    bool Contains(Vector2 screenPoint) const;
    // The clipping rectangle in its root canvas's space (the canvas's pivot at the origin), as the
    // bounds of its corners; in screen units when it lies under no canvas.
    Rect canvasRect() const;
    void Serialize(Fields& f) override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
