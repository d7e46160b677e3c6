/*
 * Creates a progress bar under the world overlay for one land and moves it with the land on
 * screen. Start makes the bar; if that fails, _progressItem stays empty and the later calls do
 * nothing. LateUpdate then places, updates and scales it each frame.
 */
#include "game/lands/LandProgress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/ui/UIMod.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

namespace Game::Scripts {

ENGINE_REGISTER_COMPONENT(LandProgress, "LandProgress");

void LandProgress::Serialize(engine::Fields& f) { f("landID", landID); }

void LandProgress::Start() {
    UIHUD* hud = UIHUD::Ins();
    if (!hud) {
        engine::Log::Error("LandProgress: no world overlay");
        return;
    }
    engine::GameObject* bar = nullptr;
    try {
        bar = engine::Instantiate(PlumeUI::UIMod<>::LoadTemplate(ProgressItem::kTemplate), hud->transform());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("LandProgress: ") + error.what());
        return;
    }
    _progressItem = bar ? bar->GetComponent<ProgressItem>() : nullptr;
    if (!_progressItem) return;
    Place();
    _progressItem->Init(landID);
}

void LandProgress::Place() {
    if (_progressItem) _progressItem->transform()->SetPosition(CameraController::ToUIPosition(transform()));
}

void LandProgress::LateUpdate() {
    if (!_progressItem) return;
    Place();
    _progressItem->DoUpdate();
    const float f = CameraController::FieldOfView();
    // _fieldOfView starts at 0, so the first frame gets past this test; later, changes under 0.1
    // are ignored.
    if (std::abs(f - _fieldOfView) < 0.1f) return;
    _fieldOfView = f;
    // A field of view of 50 gives scale 1 and 40 gives 1.25; below about 33.3 the scale would pass
    // 1.5.
    const float s = kScaleFieldOfView / f;
    // Zoomed in far: the bar keeps its last size.
    if (s > kMaxScale) return;
    _progressItem->transform()->SetLocalScale({s, s, 1});
}

void LandProgress::OnDestroy() {
    // The bar is a child of the overlay, so it would outlive this object if not destroyed here.
    if (_progressItem) engine::Object::Destroy(_progressItem->gameObject());
}

}  // namespace Game::Scripts
