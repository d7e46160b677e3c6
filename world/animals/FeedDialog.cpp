/*
 * Shows the two food counts over the board and takes the board out of feeding when the dialog
 * closes. Show overlays the template, OnUIShow fills the texts, and button presses arrive by name
 * in OnEventDelegate. Back merely asks the stack to close the dialog; the board is dealt with in
 * OnUIClose.
 */
#include "world/animals/FeedDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "world/animals/InteractiveBoard.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FeedDialog, "FeedDialog");

void FeedDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FeedDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({kTemplate});
}

void FeedDialog::Serialize(engine::Fields& f) {
    f("fruit", fruit);
    f("guantou", guantou);
}

void FeedDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    DataStorage* storage = DataStorage::Ins();
    // The counts are read once per opening, and zero stands in when there is no storage.
    if (fruit) fruit->SetText(std::to_string(storage ? storage->fruitcount : 0));
    if (guantou) guantou->SetText(std::to_string(storage ? storage->guantou : 0));
}

void FeedDialog::OnUIClose() {
    UIBehaviour::OnUIClose();
    // Closed by its button, the back key or the stack: the board is told each time, so it never
    // stays in feeding with nothing to feed with.
    if (InteractiveBoard* board = InteractiveBoard::Ins(); board && board->curBackType == BackType::ThrowBallBack)
        board->CloseAnimalPlayBall();
}

void FeedDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // Closes the group that holds this object, which need not be the topmost one.
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

void FeedDialog::OnQuestionBtnClick() {
    if (InteractiveBoard* board = InteractiveBoard::Ins()) board->OnQuestionBtnClick();
}

bool FeedDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Back") Back();
    else if (method == "OnQuestionBtnClick") OnQuestionBtnClick();
    else return false;
    return true;
}

}  // namespace UI
