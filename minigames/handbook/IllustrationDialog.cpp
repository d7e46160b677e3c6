/*
 * Drives the handbook screen: lists from DataStorage are wrapped and handed to two scrollers, one
 * for entries and one for tasks. Events from the cells come back through two static listeners,
 * which find the dialog through Current, set in OnUIShow. The task listener lives from show to
 * close, the red-point listener from enable to disable. Back, OnUIClose and OnDestroy can follow
 * one another, so closed_ and listening_ make each release step happen once.
 */
#include "minigames/handbook/IllustrationDialog.h"

#include <algorithm>

#include "client/core/ClientEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/lists/SimpleFitterScroller.h"
#include "foundation/ui/lists/SimpleScroller.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "world/camera/CameraController.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(IllustrationDialog, "IllustrationDialog");

namespace {

// The open dialog (one at a time) and the listeners that reach it.
engine::Ref<IllustrationDialog>& Current() {
    // Set at each OnUIShow; the listeners test it before use, so an event with no dialog does
    // nothing.
    static engine::Ref<IllustrationDialog> current;
    return current;
}

// A claimed task leads here and rebinds the task list. The listener is static so that Register and
// Remove receive the same object.
GameClient::EventListener& FinListener() {
    static GameClient::EventListener listener([](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (IllustrationDialog* dialog = Current().get()) dialog->OnTaskToggleClick(0);
    });
    return listener;
}

GameClient::EventListener& RedPointListener() {
    static GameClient::EventListener listener([](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (IllustrationDialog* dialog = Current().get()) dialog->ShowRedPoint();
    });
    return listener;
}

// The record handles go in unchanged because TujianTaskDataSet::UpdateCell casts each item back to
// exactly TuJianTaskDataPtr.
std::shared_ptr<SimpleDataList> AsList(const std::vector<TuJianTaskDataPtr>& tasks) {
    auto list = std::make_shared<SimpleDataList>();
    for (const auto& t : tasks) list->push_back(t);
    return list;
}

}  // namespace

void IllustrationDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("IllustrationDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void IllustrationDialog::Serialize(engine::Fields& f) {
    f("simpleScroller", simpleScroller);
    f("taskSimpleScroller", taskSimpleScroller);
    f("pannel1", pannel1);
    f("pannel2", pannel2);
    f("task", task);
    f("top", top);
    f("TEfin", TEfin);
    f("TEunfin", TEunfin);
    f("strInBtnBottom", strInBtnBottom);
    f("strInTop", strInTop);
    f("redPoint", redPoint);
    f("tip", tip);
    f("gtip", gtip);
    f("tujian", tujian);
    // The six tab markers are bound under the keys redpoint0 to redpoint5.
    for (size_t i = 0; i < redpoints.size(); ++i) f("redpoint" + std::to_string(i), redpoints[i]);
}

// Highest progress first, so a finished task at 1.0 comes before one at 0.4. Entries must not be
// null, and equal ones may come in either order.
void IllustrationDialog::SortByProgress(std::vector<TuJianTaskDataPtr>& tasks) {
    std::sort(tasks.begin(), tasks.end(), [](const TuJianTaskDataPtr& a, const TuJianTaskDataPtr& b) { return a->pro > b->pro; });
}

void IllustrationDialog::SetCameraInput(bool on) {
    if (CameraController* camera = CameraController::Ins()) camera->SetEnabled(on);
}

void IllustrationDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    closed_ = false;
    // Must be set before the listener is registered below, as the listener reaches the dialog only
    // through it.
    Current() = engine::Ref<IllustrationDialog>(this);
    if (simpleScroller) simpleScroller->Initialize();
    if (strInTop) strInTop->SetText(LocalizedUtil::T("ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK"));
    if (strInBtnBottom) strInBtnBottom->SetText(LocalizedUtil::T("ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK_1"));
    // Tab 3 has no lock, so the first view always has a grid to fill.
    OnToggleClick(3);
    SetCameraInput(false);
    const DataStorage* store = DataStorage::Ins();
    if (redPoint) redPoint->SetActive(store && store->RedPoint4TujianIn);
    // Guards against a second registration when the dialog is shown again without a close between.
    if (!listening_) {
        EventManage::TujianTaskFin.Register(FinListener());
        listening_ = true;
    }
    ShowRedPoint();
}

void IllustrationDialog::Release() {
    if (listening_) {
        EventManage::TujianTaskFin.Remove(FinListener());
        listening_ = false;
    }
    // After Back this is skipped, since the camera has its input already; the listener above is
    // still removed.
    if (!closed_) {
        closed_ = true;
        SetCameraInput(true);
    }
}

void IllustrationDialog::OnUIClose() {
    Release();
    PlumeUI::UIBehaviour::OnUIClose();
}

void IllustrationDialog::OnEnable() { EventManage::tujianbiaoqianhongdian.Register(RedPointListener()); }
void IllustrationDialog::OnDisable() { EventManage::tujianbiaoqianhongdian.Remove(RedPointListener()); }

// Covers a dialog destroyed without OnUIClose; after a normal close it finds both flags settled
// and does nothing.
void IllustrationDialog::OnDestroy() { Release(); }

// Without a DataStorage nothing changes, not even the remembered tab. A locked tab is still
// remembered, but its hint replaces the grid.
void IllustrationDialog::OnToggleClick(int tab) {
    DataStorage* store = DataStorage::Ins();
    if (!store) return;
    category = tab;
    // Undoes the hint a locked tab may have left before this one is judged.
    if (gtip) gtip->SetActive(false);
    if (tujian) tujian->SetActive(true);
    const char* locked = nullptr;
    if ((tab == 0 || tab == 1) && !store->CanShowFruit) locked = "ILLUSTRATIONDIALOG_ONTOGGLECLICK";
    else if (tab == 2 && !store->CanShowkunchong) locked = "ILLUSTRATIONDIALOG_ONTOGGLECLICK_1";
    if (locked) {
        if (tujian) tujian->SetActive(false);
        if (gtip) gtip->SetActive(true);
        if (tip) tip->SetText(LocalizedUtil::T(locked));
        return;
    }
    if (!simpleScroller) return;
    auto list = std::make_shared<SimpleDataList>();
    for (const auto& entry : store->GetTuJianDatasbyType(tab)) list->push_back(entry);
    simpleScroller->SetDatas(list);
    simpleScroller->ScrollTo(0, 0.1f);
}

void IllustrationDialog::ShowRedPoint() {
    const DataStorage* store = DataStorage::Ins();
    if (!store) return;
    // Index i here belongs to redpoints[i] and to category i, the same order in which IconInfoSet
    // lowers the counters.
    const int32_t counters[] = {store->redpointshuiguo, store->redpointshucai, store->redpointkunchong,
                                store->redpointyulei,   store->redpointzaolei, store->redpointlaji};
    for (size_t i = 0; i < redpoints.size(); ++i)
        if (redpoints[i]) redpoints[i]->SetActive(counters[i] > 0);
}

// The lists are keyed by the claimed flag: false holds the open tasks, true the claimed ones.
// Sorting works on the stored list itself, so the new order stays in DataStorage; claimed tasks
// keep the order of claiming.
void IllustrationDialog::ShowTasks(bool claimed) {
    DataStorage* store = DataStorage::Ins();
    if (!store || !taskSimpleScroller) return;
    auto& lists = store->GetTuJianTaskDatasbyType();
    if (!claimed) SortByProgress(lists[false]);
    taskSimpleScroller->SetDatas(AsList(lists[claimed]));
}

void IllustrationDialog::AchievementBtnClick() {
    DataStorage* store = DataStorage::Ins();
    if (store) store->RedPoint4TujianIn = false;
    if (redPoint) redPoint->SetActive(false);
    // Flips between 1 and -1, so each press swaps the two panels.
    state = -state;
    if (pannel1) pannel1->SetActive(state == 1);
    if (task) task->SetActive(state == 1);
    if (pannel2) pannel2->SetActive(state == -1);
    const char* bottom = state == 1 ? "ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK" : "ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK_1";
    const char* upper = state == 1 ? "ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK_1" : "ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK";
    if (strInBtnBottom) strInBtnBottom->SetText(LocalizedUtil::T(bottom));
    if (strInTop) strInTop->SetText(LocalizedUtil::T(upper));
    // The task list is filled on the first press only; after that claims and the task switch keep
    // it up to date.
    if (flag) {
        ShowTasks(false);
        flag = false;
    }
}

// 1 the open tasks, 2 the claimed ones (each only when it changes the list shown); 0 after a claim:
// the open list again, sorted, wherever the switch stands.
void IllustrationDialog::OnTaskToggleClick(int togid) {
    if (togid == 0) {
        DataStorage* store = DataStorage::Ins();
        if (!store || !taskSimpleScroller) return;
        SortByProgress(store->GetTuJianTaskDatasbyType()[false]);
        // Binds the list the switch stands on: the open tasks while weiwanc is true, otherwise the
        // claimed ones.
        taskSimpleScroller->SetDatas(AsList(store->GetTuJianTaskDatasbyType()[weiwanc ? false : true]));
        return;
    }
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1);
    const engine::Color white(1, 1, 1, 1);
    if (togid == 2 && weiwanc) {
        ShowTasks(true);
        // A scale of -1 in x mirrors the switch graphic; choosing the open tasks sets it back to
        // 1.
        if (top) top->SetLocalScale(engine::Vector3(-1, 1, 1));
        if (TEunfin) TEunfin->SetColor(grey);
        if (TEfin) TEfin->SetColor(white);
        weiwanc = false;
    } else if (togid == 1 && !weiwanc) {
        ShowTasks(false);
        if (top) top->SetLocalScale(engine::Vector3(1, 1, 1));
        if (TEfin) TEfin->SetColor(grey);
        if (TEunfin) TEunfin->SetColor(white);
        weiwanc = true;
    }
}

// Also called by TujianTaskDataSet when an animal is won. A repeated call returns at once, and the
// camera gets its input back before the stack is looked up, so a missing stack cannot leave it
// disabled.
void IllustrationDialog::Back() {
    if (closed_) return;
    closed_ = true;
    SetCameraInput(true);
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

bool IllustrationDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    // A missing or non-numeric parameter becomes 0, which is the first tab for OnToggleClick and
    // the refresh for OnTaskToggleClick.
    const int arg = parameters.empty() ? 0 : std::atoi(parameters[0].c_str());
    if (method == "OnToggleClick") OnToggleClick(arg);
    else if (method == "AchievementBtnClick") AchievementBtnClick();
    else if (method == "OnTaskToggleClick") OnTaskToggleClick(arg);
    else if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
