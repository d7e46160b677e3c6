/*
 * Serves the animals' outings: it finds play places by index, raises the marker signs for the open
 * board's animal, and pays for an outing that has ended. Camera code reaches it through two
 * CameraHooks callbacks, set in Awake and cleared in OnDestroy. Payment works from the animal's
 * record: the end mark is tested and cleared, the stored mode is read back, and then likability,
 * love, the open board and the tip follow in that order.
 */
#include "world/animals/AnimalPlayController.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalPlayPos.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/PlayInfo.h"
#include "world/animals/ReplacementChooseNextDialog.h"
#include "world/camera/CameraHooks.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalPlayController, "AnimalPlayController");

void AnimalPlayController::Serialize(engine::Fields& f) {
    f("centerland", centerland);
    f("animalPlayPos", animalPlayPos);
}

void AnimalPlayController::Awake() {
    ::Singleton<AnimalPlayController>::Awake();
    // The instance is looked up at each call instead of being captured, so the hook does not hold
    // on to a destroyed object.
    CameraHooks::GenThreePlayPlaces = [] {
        if (AnimalPlayController* plays = Ins()) plays->GenThreePlayPlaces();
    };
    CameraHooks::ReplaceAnimalNextOpen = [] { return ReplacementChooseNextDialog::IsOpen(); };
}

void AnimalPlayController::OnDestroy() {
    // The hooks are shared statics, so an instance that is not the registered one must leave them
    // alone.
    if (Ins() == this) {
        CameraHooks::GenThreePlayPlaces = nullptr;
        CameraHooks::ReplaceAnimalNextOpen = nullptr;
    }
    ::Singleton<AnimalPlayController>::OnDestroy();
}

AnimalPlayPos* AnimalPlayController::Place(int index) const {
    if (index < 0 || index >= static_cast<int>(animalPlayPos.size())) return nullptr;
    return animalPlayPos[static_cast<size_t>(index)].get();
}

const engine::Transform* AnimalPlayController::PlayPlace(int index) const {
    AnimalPlayPos* place = Place(index);
    return place ? place->transform() : nullptr;
}

void AnimalPlayController::GenThreePlayPlaces() {
    InteractiveBoard* board = InteractiveBoard::Ins();
    // A play_left_time of 0 or -1 counts as not being out, so no signs appear for it.
    if (!board || !GlobalData::is_cam_in_higher_pos || !board->cur_info || !(board->cur_info->play_left_time > 0)) return;
    if (AnimalPlayPos* place = Place(board->cur_info->playPlaceIndex)) place->FindOnePlayPlace();
}

// The end mark -1 is compared with a tolerance because the time is a float: -0.995 passes, 0 and
// 12 do not.
bool AnimalPlayController::GetPlayLikabilityReward(const OwnAnimalPtr& record) {
    // Only an outing that ended pays, and only once.
    if (!record || std::fabs(record->play_left_time + 1) >= 0.01f) return false;
    if (ModAnimals* animals = ModAnimals::Ins()) animals->SetOneAnimalPlayOver(*record);
    // Clearing the mark before the mode is read makes a second call fail the test above, even when
    // the JSON does not read.
    record->play_left_time = 0;
    PlayInfo mode;
    try {
        mode = PlayInfo::FromJson(record->_playInfo_json_str);
    } catch (const std::exception& e) {
        engine::Log::Error("[AnimalPlayController] the outing of animal " + std::to_string(record->unique_id) +
                           " does not read (" + e.what() + "); it pays nothing");
        return false;
    }
    record->likability += static_cast<float>(mode.likability);
    const int32_t perMinute = ModAnimals::Ins() ? ModAnimals::Ins()->LoveAmountPerMinute() : 0;
    // With loveHeart 30 and 200 love per minute this adds 6000. The product is taken in
    // BigInteger, so it cannot overflow 32 bits.
    if (GameData* data = GameData::Ins()) data->ChangeLove(BigInteger(mode.loveHeart) * BigInteger(perMinute));
    InteractiveBoard* board = InteractiveBoard::Ins();
    // The open board may belong to another animal, so its value moves only on a matching
    // unique_id.
    if (board && board->cur_info && board->cur_info->unique_id == record->unique_id) {
        board->SetCurLikabilityValue(board->CurLikabilityValue() + static_cast<float>(mode.likability));
        board->ShowLikabilityAddValueText(static_cast<float>(mode.likability));
    }
    CommonTip::Show(InteractiveBoard::GainText(static_cast<float>(mode.likability)));
    return true;
}

}  // namespace UI
