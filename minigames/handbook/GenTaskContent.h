#pragma once
// The content view under a task cell: each toggle expands it over 0.3 s into one line per required
// item (two items a row; a category task has one line for its rarity-5 items) or collapses it, and
// the list row grows and shrinks with it. Lines are children 1, 2, ... made from the line template.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TuJianConfig.h"

class SimpleFitterScroller;

namespace UI {

class GenTaskContent : public engine::Behaviour {
public:
    static constexpr float kLineHeight = 62;
    static constexpr float kRowBase = 151;
    static constexpr float kRowCollapsed = 153;
    static constexpr float kTime = 0.3f;

    engine::Ref<engine::GameObject> lineTemplate;
    engine::Ref<SimpleFitterScroller> simpleFitterScroller;
    engine::Ref<engine::RectTransform> row;  // the list row that holds this view
    bool large = true;
    TuJianTaskDataPtr _data;

    void InitObj(const TuJianTaskDataPtr& data);
    void GenorRemoveObj();
    engine::Routine CoGenObj(TuJianTaskDataPtr data);
    engine::Routine CoRemoveObj(TuJianTaskDataPtr data);

    void Serialize(engine::Fields& f) override;

private:
    void SetHeight(float height);
    void SetRow(float height);
    engine::GameObject* Line(size_t index);
    std::string Key(const TuJianTaskDataPtr& data) const;
};

}  // namespace UI
