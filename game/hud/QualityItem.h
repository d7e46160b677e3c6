#pragma once
// A grade button: marks itself when its grade is the current one; a tap sets the grade, switches the
// weather and day-night effects with it and closes its dialog.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/QualityGrade.h"

namespace UI {

class QualityItem : public engine::Behaviour, public IEventReceiver {
public:
    QualityGrade grade = QualityGrade::High;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> currentBg;
    engine::Ref<engine::Text> text;

    void OnClick();

    void Start() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool clicked_ = false;
};

}  // namespace UI
