/*
 * Three overlay dialogs for entering an animal's name, built on one pattern. The static Show takes
 * what is being named, OnUIShowArgs receives the same values with their types through
 * PLUMEUI_SHOW_ARGS, and OnEventDelegate takes UI events by method name. Two of them work on a
 * shared OwnAnimalPtr, while the magical one holds its info by value.
 */
#pragma once
// The three naming dialogs. A name is at most five characters the word filter leaves unchanged; an
// empty name is stored as the empty text.
//  - ModifyNameDialog: right after an animal is bought or granted.
//  - ModifyNameMagicalDialog: right after a magical animal is unlocked.
//  - ModifyNamePlayModeDialog: the board's rename, for a rewarded video.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "world/animals/MagicalAnimalInfo.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalInfo;

class ModifyNameDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ModifyNameDialog";
    static constexpr int kNameLength = 5;
    static constexpr float kHiddenY = -1000;
    static constexpr float kSlide = 0.3f;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::InputField> InputField;
    // Text state of the dialog itself, separate from the record in cur_animal that other holders
    // share.
    std::string input_str;
    bool first_buy = false;
    float delay_time = 0;
    // Shared with the animal lists and the animal in the park, so a name written here shows
    // wherever the record is read next.
    OwnAnimalPtr cur_animal;
    // A plain pointer that keeps nothing alive: the kind passed to Show has to outlive the
    // dialog's use of it.
    AnimalInfo* animalInfo = nullptr;

    static void Show(AnimalInfo& kind, bool firstBuy, const OwnAnimalPtr& record, float delay);

    // Show takes the kind by reference and this takes a pointer, so the argument types differ
    // between the two. The record comes by value as a shared pointer, which keeps it alive while
    // the dialog holds it.
    void OnUIShowArgs(AnimalInfo* kind, bool firstBuy, OwnAnimalPtr record, float delay);
    PLUMEUI_SHOW_ARGS(ModifyNameDialog)
    void OnConfirmClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool closing_ = false;
};

class ModifyNameMagicalDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ModifyNameMagicalDialog";

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::InputField> InputField;
    std::string input_str;
    float delay_time = 0;
    // A copy, unlike the shared record of the other two dialogs: assigning a member here does not
    // change the object that was given to Show.
    MagicalAnimalInfo animal;

    static void Show(const MagicalAnimalInfo& info, float delay);

    void OnUIShowArgs(MagicalAnimalInfo info, float delay);
    PLUMEUI_SHOW_ARGS(ModifyNameMagicalDialog)
    void OnConfirmClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool closing_ = false;
};

class ModifyNamePlayModeDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ModifyNamePlayModeDialog";

    engine::Ref<engine::Transform> content_block;
    engine::Ref<engine::Image> animalIcon;
    engine::Ref<engine::Text> namingDesText;
    engine::Ref<engine::InputField> InputField;
    OwnAnimalPtr cur_info;

    // The record is enough on its own, since it carries both animal_id and the current
    // animal_name.
    static void Show(const OwnAnimalPtr& record);

    void OnUIShowArgs(OwnAnimalPtr record);
    PLUMEUI_SHOW_ARGS(ModifyNamePlayModeDialog)
    void OnConfirmClick();

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool acted_ = false;
};

}  // namespace UI
