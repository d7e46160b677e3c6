#pragma once
// The detail of a collected handbook entry: picture, stars, name, times collected, description and
// the category's title; the diamond badge on its first opening, the glow for rarity 5.
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/TuJianConfig.h"

namespace UI {

class IconDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/IconDialog";

    engine::Ref<engine::GameObject> shine;
    engine::Ref<engine::GameObject> xiyoudu;  // five star children
    engine::Ref<engine::Image> photo;
    engine::Ref<engine::Text> roleName;
    engine::Ref<engine::Text> times;
    engine::Ref<engine::Text> intro;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> Diamond;

    static void Show(const TuJianDataPtr& data, const engine::SpriteRef& photo, bool isNew);
    void OnUIShowArgs(TuJianDataPtr data, engine::SpriteRef sprite, bool isNew);
    PLUMEUI_SHOW_ARGS(IconDialog)
    void Back();

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
