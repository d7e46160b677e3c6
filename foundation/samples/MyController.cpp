/*
 * Builds a list of random colours once at start and hands it to the SimpleScroller on the same
 * object; without one it logs an error and stops.
 */
#include "foundation/samples/MyController.h"

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/lists/SimpleScroller.h"

ENGINE_REGISTER_COMPONENT(MyController, "MyController");

void MyController::Start() {
    auto* scroller = GetComponent<SimpleScroller>();
    if (!scroller) {
        engine::Log::Error("MyController on \"" + name() + "\": no SimpleScroller on its object");
        return;
    }
    auto colours = std::make_shared<SimpleDataList>();
    engine::Random& random = engine::Random::Default();
    // A count of zero or less still hands over a list, an empty one.
    for (int i = 0; i < count; ++i) {
        // Separate declarators fix the order of the draws as r, g, b; call arguments would leave
        // it unspecified.
        const float r = random.Value(), g = random.Value(), b = random.Value();
        colours->push_back(engine::Color(r, g, b, 1));
    }
    scroller->SetDatas(std::move(colours));
}

void MyController::Serialize(engine::Fields& f) { f("count", count); }
