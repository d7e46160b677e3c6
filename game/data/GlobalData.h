#pragma once
// The static tables of the economy and the world: what each land's evolve levels bring, the
// likability bands of the animals, the magical animals' fragment buffs, and the outing's play speed
// and play-mode flag. Nothing is saved but the play speed, which is stored at once.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "foundation/modules/BaseMod.h"

namespace UI {

struct LandEvoGain {
    int32_t level = 0;
    int32_t type = 0;  // 1 unlocks an animal, 2 changes the land's look, 3 raises the capacity
    int32_t animalMaxNum = 0;
    int32_t unlockAnimalId = 0;
    int32_t animalNumAddCount = 0;
};

struct LikabilityContent {
    int32_t id = 0;
    int32_t curLv = 0;
    int32_t likability_v = 0;  // exclusive upper threshold
    int32_t buff_v = 0;        // percent factor on love
    std::string emoji_name;
};

struct FragmentBuff {
    int32_t id = 0;
    int32_t left = 0;   // fragment counts in [left, right)
    int32_t right = 0;
    int32_t Lv = 0;
    float tar = 0;
};

class GlobalData : public BaseMod<GlobalData> {
public:
    static constexpr int kLandCount = 8;
    static constexpr const char* LandPrefix = "Land_";
    static constexpr const char* kPlaySpeedKey = "PlaySpeed";

    // The scene-set text assets (resource paths).
    std::string landEvoGainAsset = "LandEvoGain";
    std::string likabilityAsset = "Likability";

    // A level past a land's table answers its top level; another miss (no such land, an empty
    // table) answers a zero record. Both are logged.
    const LandEvoGain& GetLandEvoGain(int landId, int evo_level) const;
    int32_t GetCurType(int landId, int evo_level) const { return GetLandEvoGain(landId, evo_level).type; }
    int32_t GetCurAnimalId(int landId, int evo_level) const { return GetLandEvoGain(landId, evo_level).unlockAnimalId; }
    int32_t GetCurLandExtraAdd(int landId, int evo_level) const {
        return GetLandEvoGain(landId, evo_level).animalNumAddCount;
    }
    int32_t GetCurLandMaxNum(int landId, int evo_level) const { return GetLandEvoGain(landId, evo_level).animalMaxNum; }

    // The band of a likability value (the first band, logged, when none holds it).
    LikabilityContent GetCurLikabilityContent(float likabilityValue) const;
    engine::SpriteRef GetLikabilityEmoji(float cur_value) const;
    // The value over its band's threshold; 0 for a zero threshold.
    float GetCurLikabilityPro(float cur_value) const;
    int32_t GetCurAnimalLikeBuffV(float likability_v) const { return GetCurLikabilityContent(likability_v).buff_v; }

    // The entry whose range holds the count; the last entry when none does.
    FragmentBuff GetCurFragmentBuff(int fragmentNum) const;
    FragmentBuff GetFirstBuffValue() const;

    static float PlaySpeed();
    static void SetPlaySpeed(float value);
    bool IsInPlayMode() const { return isInPlayMode_; }
    // Broadcasts EnableInteractiveMask with the new value first, then stores it.
    void SetIsInPlayMode(bool value);
    static inline bool is_cam_in_higher_pos = false;
    static inline bool replacement_next = false;

    const std::vector<LikabilityContent>& likabilityBands() const { return bands_; }
    const std::vector<FragmentBuff>& fragmentBuffs() const { return fragments_; }

    void Load() override;
    void Save() override {}

private:
    void LoadLandGains();
    void LoadBands();
    void LoadFragments();

    std::map<int, std::map<int, LandEvoGain>> landGains_;
    std::vector<LikabilityContent> bands_;
    std::vector<FragmentBuff> fragments_;
    bool isInPlayMode_ = false;
};

}  // namespace UI
