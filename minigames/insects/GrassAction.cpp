/*
 * Handles a tile's stir and its answer to taps. AutoChangeMaterial opens the catch window by
 * setting canClick, and the ChangeMaterial routine closes it. Tap turns the first hit in the
 * window into a catch through GetOne, then goes on to BuZhuo for the net, the squash and the end
 * of the wave. Outside the dialog's Gaming state a tap does nothing.
 */
#include "minigames/insects/GrassAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "minigames/insects/BuChongGameDialog.h"
#include "minigames/insects/BuWangAction.h"
#include "minigames/insects/WaveAction.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(GrassAction, "GrassAction");

void GrassAction::Serialize(engine::Fields& f) { f("gameDialog", gameDialog); }

void GrassAction::FindPictures() {
    // Looked up once and kept, because the net later joins the tile as child 1 and shifts the
    // indexes. defaultMat also has to be read before a stir replaces the material.
    if (imaMain) return;
    engine::Transform* t = transform();
    auto pictureAt = [t](size_t i) -> engine::Image* {
        return i < t->childCount() ? t->GetChild(i)->gameObject()->GetComponent<engine::Image>() : nullptr;
    };
    imaMain = pictureAt(0);
    ima1 = pictureAt(1);
    ima2 = pictureAt(2);
    if (imaMain) defaultMat = imaMain->material();
}

void GrassAction::Start() { FindPictures(); }

void GrassAction::OnPointerClick(engine::PointerEventData&) { Tap(); }

void GrassAction::Tap() {
    BuChongGameDialog* dialog = gameDialog.get();
    if (!dialog || dialog->GameState() != Gamestate::Gaming) return;
    if (canClick) {
        canClick = false;
        dialog->GetOne(transform());
    }
    BuZhuo();
}

void GrassAction::BuZhuo() {
    FindPictures();
    BuChongGameDialog* dialog = gameDialog.get();
    engine::Transform* main = imaMain ? imaMain->transform() : nullptr;
    // Back to full size first, so quick taps each squash from 1 to 0.7 and do not add up.
    if (main) main->SetLocalScale(engine::Vector3(1, 1, 1));
    if (dialog && dialog->buwang) dialog->buwang->Action(transform());
    if (hasScaleTweener_) scaleTweener.Kill();
    if (main) {
        scaleTweener = engine::Tweens::Scale(main, engine::Vector3(1, 0.7f, 1), 0.5f);
        if (dialog && !dialog->CGrassBu.keys().empty()) scaleTweener.SetEase(dialog->CGrassBu);
        hasScaleTweener_ = true;
    }
    if (dialog && dialog->waveAction) dialog->waveAction->Finish();
}

void GrassAction::AutoChangeMaterial(const engine::MaterialRef& m1, const engine::MaterialRef& m2,
                                     const engine::MaterialRef& m3, float time) {
    FindPictures();
    const float now = static_cast<float>(engine::Time::time());
    engine::Image* pictures[3] = {ima1.get(), ima2.get(), imaMain.get()};
    const engine::MaterialRef* materials[3] = {&m1, &m2, &m3};
    for (int i = 0; i < 3; ++i) {
        const engine::MaterialRef& m = *materials[i];
        if (m) m->SetFloat(kTimePass, now);
        if (pictures[i]) pictures[i]->SetMaterial(m ? m->sharedName() : std::string());
    }
    canClick = true;
    ShowState(2);
    // A routine left from an earlier stir would otherwise close this one's window early.
    StopRoutine("stir");
    StartRoutine(ChangeMaterial(time), "stir");
}

void GrassAction::ShowState(int state) {
    BuChongGameDialog* dialog = gameDialog.get();
    if (state == 2 && dialog && dialog->waveAction) dialog->waveAction->Action(transform()->position());
}

engine::Routine GrassAction::ChangeMaterial(float time) {
    // For a time of 0.7 s the pictures calm down after 0.56 s, and the insect can still be caught
    // for the last 0.14 s.
    co_await engine::Wait(time * 0.8);
    for (engine::Image* picture : {ima1.get(), ima2.get(), imaMain.get()})
        if (picture) picture->SetMaterial(defaultMat);
    co_await engine::Wait(time * 0.2);
    canClick = false;
}

}  // namespace UI
