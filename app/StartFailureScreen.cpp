#include "app/StartFailureScreen.h"

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/LString.h"
#include "game/boot/ModMenuBoot.h"

namespace app {
namespace {

using Plume::Localization::Localization;
using Plume::Localization::LocalizedUtil;

// Above every canvas the game may have made before it stopped.
constexpr int kSortingOrder = 32000;

engine::RectTransform* Node(engine::Transform* parent, const char* name) {
    return static_cast<engine::RectTransform*>(engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
}

engine::Text* Label(engine::RectTransform* rt, const std::string& text, int size, engine::TextAnchor alignment) {
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetSupportRichText(false);  // the reason may hold a path with any characters
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(engine::Color::white);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

StartFailureScreen::StartFailureScreen(const std::string& reason) {
    // The saved game, which holds the player's own choice of language, is what could not be read:
    // the device's language chooses, as it does on a first start.
    Localization::Init(UI::ModMenuBoot::ChooseLanguage("", Localization::SystemLang()));
    Plume::Localization::LocalizedDict::UnLoad();
    Plume::Localization::LString::Load_UIPrefabText();

    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(kRoot);
    root_ = go;
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* page = static_cast<engine::RectTransform*>(go->transform());

    // A plain backdrop that takes every tap, so nothing under it reacts.
    engine::RectTransform* back = Node(page, "Back");
    back->SetAnchors({0, 0}, {1, 1});
    back->SetSizeDelta({0, 0});
    back->gameObject()->AddComponent<engine::Image>()->SetColor(*engine::Color::FromHex("#3A3A46"));

    engine::RectTransform* title = Node(page, "Title");
    title->SetSizeDelta({900, 140});
    title->SetAnchoredPosition({0, 420});
    Label(title, LocalizedUtil::T("UI_STARTFAILURE_TITLE"), 64, engine::TextAnchor::MiddleCenter);

    engine::RectTransform* message = Node(page, "Message");
    message->SetSizeDelta({900, 560});
    message->SetAnchoredPosition({0, 20});
    // The reason is the line standard error prints after "park: ", here a sentence of its own.
    std::string sentence = reason;
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    Label(message, sentence, 44, engine::TextAnchor::UpperCenter);

    engine::RectTransform* ok = Node(page, "OkBtn");
    ok->SetSizeDelta({480, 140});
    ok->SetAnchoredPosition({0, -440});
    ok->gameObject()->AddComponent<engine::Image>()->SetColor(*engine::Color::FromHex("#76B86C"));
    ok->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { pressed_ = true; });
    engine::RectTransform* okText = Node(ok, "Text");
    okText->SetAnchors({0, 0}, {1, 1});
    okText->SetSizeDelta({0, 0});
    Label(okText, LocalizedUtil::T("UI_COMMON_OK"), 56, engine::TextAnchor::MiddleCenter);
}

StartFailureScreen::~StartFailureScreen() {
    if (root_) engine::Object::DestroyImmediate(root_.get());
    Plume::Localization::LocalizedDict::UnLoad();
}

bool StartFailureScreen::done() const {
    return pressed_ || engine::Input::GetKeyDown(engine::Input::kBackKey) ||
           engine::Input::GetKeyDown(engine::KeyCode::Return);
}

}  // namespace app
