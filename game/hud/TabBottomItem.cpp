/*
 * Switches one tab button between its two looks. SetOrigin stops running tweens and applies the
 * plain look at once, while SetCurrent fades the icons and widens the button over time. Both call
 * Init first, because the sizes they use are measured there.
 */
#include "game/hud/TabBottomItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace UI {
namespace {

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(TabBottomItem, "TabBottomItem");

void TabBottomItem::Serialize(engine::Fields& f) {
    f("icon", icon);
    f("iconWhite", iconWhite);
    f("text", text);
}

void TabBottomItem::Init() {
    // Once the background is cached, later calls leave the first measurements alone, so a widened
    // or lowered button is not measured again.
    if (_btnBg) return;
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    _btnBg = GetComponent<engine::Image>();
    if (_rectTransform) _originSize = _rectTransform->sizeDelta();
    // Only the width grows: 200 by 90 becomes 640 by 90.
    _currentSize = {_originSize.x + kCurrentExtraWidth, _originSize.y};
    _restY = transform()->localPosition().y;
}

void TabBottomItem::SetOrigin() {
    Init();
    if (_btnBg) _btnBg->SetRaycastTarget(true);
    engine::Tweens::Kill(this);
    if (_rectTransform) {
        engine::Tweens::Kill(_rectTransform.get());
        _rectTransform->SetSizeDelta(_originSize);
    }
    if (text) text->SetActive(false);
    if (icon) {
        // A fade still running would go on changing the alpha set below.
        engine::Tweens::Kill(icon.get());
        SetAlpha(*icon, 0);
        icon->gameObject()->SetActive(false);
    }
    if (iconWhite) {
        engine::Tweens::Kill(iconWhite.get());
        SetAlpha(*iconWhite, 1);
        iconWhite->gameObject()->SetActive(true);
    }
}

void TabBottomItem::SetCurrent() {
    Init();
    if (_btnBg) _btnBg->SetRaycastTarget(false);
    if (icon) {
        // SetOrigin leaves the icon inactive with alpha 0, so it must be activated for the fade to
        // show.
        icon->gameObject()->SetActive(true);
        engine::UiTweens::Fade(icon.get(), 1, 0.5f);
    }
    if (iconWhite) {
        engine::Ref<engine::Image> white = iconWhite;
        engine::UiTweens::Fade(iconWhite.get(), 0, 0.5f).OnComplete([white] {
            if (white) white->gameObject()->SetActive(false);
        });
    }
    if (_rectTransform) {
        engine::Ref<engine::GameObject> label = text;
        engine::UiTweens::SizeDelta(_rectTransform.get(), _currentSize, 0.3f).OnComplete([label] {
            if (label) label->SetActive(true);
        });
    }
}

}  // namespace UI
