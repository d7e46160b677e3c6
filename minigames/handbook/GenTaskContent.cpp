/*
 * Runs a task's detail view as a pair of keyed coroutines, one growing it and one shrinking it.
 * InitObj binds a record and must come before GenorRemoveObj, which does nothing without one. The
 * toggle stops the running animation and starts the opposite one. Both coroutines move the view's
 * own height and the list row's height together, frame by frame, and lines are filled only once
 * the view is fully open.
 */
#include "minigames/handbook/GenTaskContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/lists/SimpleFitterScroller.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "minigames/handbook/SetObj.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(GenTaskContent, "GenTaskContent");

void GenTaskContent::Serialize(engine::Fields& f) {
    f("lineTemplate", lineTemplate);
    f("simpleFitterScroller", simpleFitterScroller);
    f("row", row);
}

// The routine name comes from the task's config name, so stopping needs the same record that was
// used to start.
std::string GenTaskContent::Key(const TuJianTaskDataPtr& data) const {
    return "content:" + (data && data->taskConfig ? data->taskConfig->Name : std::string());
}

void GenTaskContent::SetHeight(float height) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, height));
}

void GenTaskContent::SetRow(float height) {
    if (simpleFitterScroller && row) simpleFitterScroller->Change(row.get(), height);
}

// Reuses an existing child before making one, so reopening does not pile up lines; null means
// there is no template to copy.
engine::GameObject* GenTaskContent::Line(size_t index) {
    engine::Transform* t = transform();
    if (index < t->childCount()) return t->GetChild(index)->gameObject();
    if (!lineTemplate) return nullptr;
    engine::GameObject* line = engine::Instantiate(*lineTemplate, t);
    return line;
}

void GenTaskContent::InitObj(const TuJianTaskDataPtr& data) {
    // Binding the same record again leaves its height and animation alone. For another record the
    // old routine is stopped before _data changes, because its key is built from _data.
    if (_data && _data != data) {
        engine::Transform* t = transform();
        for (size_t i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
        SetHeight(0);
        StopRoutine(Key(_data));
    }
    _data = data;
}

void GenTaskContent::GenorRemoveObj() {
    if (!_data) return;
    // A half-finished animation would otherwise keep setting the same heights against the new one.
    StopRoutine(Key(_data));
    if (large) StartRoutine(CoGenObj(_data), Key(_data));
    else StartRoutine(CoRemoveObj(_data), Key(_data));
    large = !large;
}

// The record is taken by value so the coroutine still holds it after each suspension; content
// refers into its config.
engine::Routine GenTaskContent::CoGenObj(TuJianTaskDataPtr data) {
    DataStorage* store = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    if (!data || !data->taskConfig || !store || !config) co_return;
    const std::vector<int32_t>& content = data->taskConfig->Content;
    const size_t n = content.size();
    if (n < 2) co_return;
    float t = 0;
    const bool category = content[0] % 10000 == 0;
    // Rounds up to two items a row: 6 numbers are 3 pairs, giving (3 + 1) / 2 = 2 rows and a full
    // height of 124.
    const int rows = category ? 1 : static_cast<int>((n / 2 + 1) / 2);
    const float full = rows * kLineHeight;
    while (t < kTime) {
        SetHeight(t / kTime * full);
        SetRow(t / kTime * full + kRowBase);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last frame stops short of kTime, so the exact end heights are set here.
    SetHeight(full);
    SetRow(full + kRowBase);
    size_t lines = 0;
    // Content is read as number and required count in turn; an unpaired last number is ignored,
    // and a category task stops after one line.
    for (size_t i = 0; i + 1 < n && !(category && lines == 1); i += 2) {
        engine::GameObject* line = Line(lines + 1);
        if (!line) break;
        line->SetActive(true);
        const int32_t number = content[i];
        const int32_t required = content[i + 1];
        std::string name;
        engine::SpriteRef sprite = config->GetSpriteByNo(number, &name);
        const int32_t count = category ? store->GetTujianTimesByNoAndRarity(number, 5) : store->GetTujianTimesByNo(number);
        const std::string label = category ? name : LocalizedUtil::T(name);
        if (auto* setObj = line->GetComponent<SetObj>())
            setObj->SetObjFunc(sprite, StringFormat::Format("{0} ({1}/{2})", {label, count, required}), count >= required);
        ++lines;
    }
    // Hides lines left from a longer task; child 0 is not a line and is left as it is.
    engine::Transform* tr = transform();
    for (size_t i = lines + 1; i < tr->childCount(); ++i) tr->GetChild(i)->gameObject()->SetActive(false);
}

engine::Routine GenTaskContent::CoRemoveObj(TuJianTaskDataPtr) {
    engine::Transform* tr = transform();
    for (size_t i = 0; i < tr->childCount(); ++i) tr->GetChild(i)->gameObject()->SetActive(false);
    float t = kTime;
    // Starts from the present height, so closing during an expansion does not jump: from 124, half
    // the time left gives 62.
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    const float h = rect ? rect->sizeDelta().y : 0;
    while (t > 0) {
        SetHeight(t * h / kTime);
        t -= engine::Time::deltaTime();
        SetRow(h * t / kTime + kRowBase);
        co_await engine::NextFrame();
    }
    SetHeight(0);
    SetRow(kRowCollapsed);
}

}  // namespace UI
