/*
 * Fills the love jar and draws its state. Awake fixes capacity and rate from the number of people
 * and the animal buff, OnEnable subscribes to the events and restores the fill, Update adds love
 * once a second, and AddAixinChu applies the amounts that events carry. The content is shared
 * through DataStorage::curAixinChu; both filling paths cap it at Max, derive value and finish in
 * ShowFill, which runs the particles and the shake. Awake has to come first, because FillOf reads
 * a zero Max as a full jar.
 */
#include "world/animals/AixinChuxu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/tweeners/UITweener.h"  // the curve's serialized form
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/Utils.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceInfo.h"
#include "game/produce/ProduceMod.h"
#include "world/animals/AiXinChuDialog.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AixinChuxu, "AixinChuxu");

void AixinChuxu::Serialize(engine::Fields& f) {
    f("Aixins", Aixins);
    f("ps1", ps1);
    f("ps2", ps2);
    f("ro", ro);
    f("roTime", roTime);
    f("curve", curve);
    f("floatingText", floatingText);
}

int64_t AixinChuxu::TempMaxFor(float buff, int32_t people) {
    // People are widened to 64 bits before the multiplication, so a large count cannot overflow an
    // int. With 100 people and a buff of 1.5 the product is 12000 x 1.5 = 18000.
    const float product = buff * static_cast<float>(static_cast<int64_t>(people) * 120);
    // Saturates in 64 bits (a float past the range, or NaN, would not convert).
    int64_t base = 0;
    // NaN is tested first: it fails both range comparisons and would otherwise reach the cast. The
    // limit 9.2e18 lies just under the largest 64-bit value.
    if (std::isnan(product)) base = 0;
    else if (product >= 9.2e18f) base = INT64_MAX;
    else if (product <= -9.2e18f) base = INT64_MIN;
    else base = static_cast<int64_t>(product);
    // Small parks get the floor: 10 people with a buff of 1 make 1200, which becomes 5000.
    return base <= kLeast - 1 ? kLeast : base;
}

BigInteger AixinChuxu::MaxFor(float buff, int32_t people, float limitGain) {
    // The gain is a fraction on top of 1, and a negative one cannot shrink the jar. A gain of 0.5
    // with 100 people and a buff of 1.5 gives 1.5 x 100 x 120 x 1.5 = 27000.
    const double factor = std::max(1.0, static_cast<double>(limitGain) + 1.0);
    const double product = factor * static_cast<double>(people) * 120.0 * static_cast<double>(buff);
    // Past a double's range the factors multiply as big integers.
    BigInteger max = std::isfinite(product)
                         ? BigInteger::FromDouble(product)
                         : BigInteger::FromDouble(factor) * BigInteger(static_cast<long long>(people) * 120) *
                               BigInteger::FromDouble(static_cast<double>(buff));
    return max < BigInteger(static_cast<long long>(kLeast)) ? BigInteger(static_cast<long long>(kLeast)) : max;
}

void AixinChuxu::Awake() {
    const int32_t people = LandMod::Ins() ? LandMod::Ins()->TotalPeople() : 0;
    const float buff = ModAnimals::Ins() ? ModAnimals::Ins()->GetAllAnimalBuff() : 1.0f;
    tempMax = TempMaxFor(buff, people);
    Plume::Security::PlayerPrefsAES::SetLong(kTempMaxKey, tempMax);
    // Integer division drops the remainder: 18000 gives 30 a second, and the floor of 5000 gives
    // 8. Because of that floor the rate cannot drop to zero.
    tempadd = tempMax / kFillSeconds;
    float gain = 0;
    if (ProduceMod* produce = ProduceMod::Ins())
        if (ProduceInfo* limit = produce->Find(ProduceType::TreasureBoxUpperLimit)) gain = limit->GetGain();
    Max = MaxFor(buff, people, gain);
    // The text serves only as a template and stays hidden; FloatText activates its copies.
    if (floatingText) floatingText->SetActive(false);
}

float AixinChuxu::FillOf(const BigInteger& jar) const {
    const double max = Max.ToDouble();
    return max > 0 ? static_cast<float>(jar.ToDouble() / max) : 1.0f;
}

void AixinChuxu::OnEnable() {
    engine::Ref<AixinChuxu> self(this);
    // Both listeners are kept in members because OnDisable must remove the same ones that are
    // registered here.
    addListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
            if (!self || !args || args->empty()) return;
            // The pointer form of any_cast yields null for another type instead of throwing, so an
            // event with a foreign argument is ignored.
            if (const auto* amount = std::any_cast<BigInteger>(&(*args)[0])) self->AddAixinChu(*amount);
        });
    limitListener_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (self) self->RefreshFromLimit();
    });
    EventManage::AddAixinChu.Register(addListener_);
    EventManage::AixinLimitChange.Register(limitListener_);
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    value = std::clamp(FillOf(storage->curAixinChu), 0.0f, 1.0f);
    // Stored love can exceed the present capacity, which is worked out anew for each widget; the
    // surplus is cut here.
    if (value >= 1) storage->curAixinChu = Max;
    ShowFill(value);
}

void AixinChuxu::OnDisable() {
    EventManage::AddAixinChu.Remove(addListener_);
    EventManage::AixinLimitChange.Remove(limitListener_);
}

void AixinChuxu::Update() {
    seconds_ += engine::Time::deltaTime();
    if (seconds_ < 1) return;
    // Subtracting 1 instead of resetting keeps the fraction, so 1.02 leaves 0.02 and the rate does
    // not drift. After a long frame the remaining whole seconds are paid one per frame.
    seconds_ -= 1;
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    storage->curAixinChu = storage->curAixinChu + BigInteger(static_cast<long long>(tempadd));
    value = FillOf(storage->curAixinChu);
    if (value >= 1) {
        storage->curAixinChu = Max;
        value = 1;
    }
    ShowFill(value);
}

void AixinChuxu::AddAixinChu(const BigInteger& amount) {
    DataStorage* storage = DataStorage::Ins();
    if (!storage) return;
    storage->curAixinChu = storage->curAixinChu + amount;
    value = FillOf(storage->curAixinChu);
    if (value >= 1) {
        // The jar is full: what does not fit is lost, without a floating text.
        storage->curAixinChu = Max;
        value = 1;
    } else if (amount > BigInteger(0)) {
        // Negative amounts, such as the one the collect dialog sends, lower the fill without a
        // text.
        FloatText(amount);
    }
    ShowFill(value);
}

// Works out the ratio again against the Max set in Awake; neither the capacity nor the stored love
// changes here.
void AixinChuxu::RefreshFromLimit() {
    if (DataStorage* storage = DataStorage::Ins()) value = FillOf(storage->curAixinChu);
    ShowFill(value);
}

void AixinChuxu::FloatText(const BigInteger& amount) {
    if (!floatingText) return;
    engine::GameObject* copy = engine::Instantiate(*floatingText, transform());
    if (!copy) return;
    if (auto* label = copy->GetComponent<engine::Text>()) label->SetText("+" + Utils::FormatBigInt(amount));
    copy->SetActive(true);
    engine::Ref<engine::GameObject> keep(copy);
    // The copy rises 80 units in one second and is then destroyed. The Ref covers the case where
    // it has gone before the tween completes.
    engine::Tweens::LocalMoveY(copy->transform(), copy->transform()->localPosition().y + 80, 1.0f).OnComplete([keep] {
        if (keep) engine::Object::Destroy(keep.get());
    });
}

void AixinChuxu::ShowFill(float v) {
    if (Aixins) Aixins->SetFillAmount(v);
    if (v >= kGlowAt) {
        // ShowFill runs at least once a second while the jar fills, so the isPlaying tests keep a
        // running effect from being restarted each time.
        if (ps1 && !ps1->isPlaying()) {
            ps1->Play();
            if (!shake_.IsActive()) {
                // The shake loops without end, so it stops only when the branch below kills it. A
                // curve without keys leaves the tween's own easing in place.
                shake_ = engine::Tweens::ShakeRotation(transform(), roTime, ro).SetLoops(-1);
                if (curve.length() > 0) shake_.SetEase(curve);
            }
        }
        if (ps2 && !ps2->isPlaying()) ps2->Play();
        glowing_ = true;
    } else {
        if (ps1) ps1->Stop();
        if (ps2) ps2->Stop();
        if (shake_.IsActive()) shake_.Kill();
        glowing_ = false;
    }
}

bool AixinChuxu::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnAiXinClick") return false;
    OnAiXinClick();
    return true;
}

void AixinChuxu::OnAiXinClick() {
    DataStorage* storage = DataStorage::Ins();
    // Below 10 love the tap does nothing, which also keeps a just emptied jar from opening the
    // dialog.
    if (!storage || storage->curAixinChu < BigInteger(static_cast<long long>(kLeastToOpen))) return;
    AiXinChuDialog::Show(value);
}

}  // namespace UI
