/*
 * Holds machines in a list keyed by owner type and name, ticks them each frame and shuts them down
 * before letting them go. State hooks can call back into the manager during a tick or a shutdown,
 * so those walks run over copies that also keep the machines alive.
 */
#include "foundation/halden/fsm/FsmManager.h"

#include "foundation/halden/HaldenException.h"
#include "foundation/halden/Text.h"

namespace NuUtil::Torvo::Scripts::Plugins::FSM {

using Halden::HaldenException;

engine::Routine FsmManager::OnInit() { co_await engine::NextFrame(); }

void FsmManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    m_TempFsms.clear();
    if (m_Fsms.empty()) return;
    for (const auto& [key, fsm] : m_Fsms) m_TempFsms.push_back(fsm);
    // The walk holds its own copy: an update may create or destroy machines, or shut the manager down.
    const std::vector<FsmPtr> walk = m_TempFsms;
    // Walks backwards, so the machine added last updates first. The test reads i before
    // decrementing it: three machines give 2, 1, 0.
    for (size_t i = walk.size(); i-- > 0;) {
        // A machine shut down earlier in this tick is still in the copy, while one created during
        // the tick waits for the next.
        if (walk[i]->IsDestroyed()) continue;
        walk[i]->Update(elapseSeconds, realElapseSeconds);
    }
    // A machine destroyed during the tick is freed now, not at the next one.
    m_TempFsms.clear();
}

void FsmManager::Shutdown() {
    const auto machines = m_Fsms;
    for (const auto& [key, fsm] : machines) fsm->Shutdown();
    m_Fsms.clear();
    m_TempFsms.clear();
}

std::string FsmManager::Key(const Halden::TypeRef& ownerType, std::string_view name) {
    if (!ownerType) throw HaldenException("Owner type is invalid.");
    // An empty name is allowed and leaves the owner type alone as the key.
    return Halden::Utility::Text::GetFullName(ownerType, name);
}

bool FsmManager::HasFsm(const Halden::TypeRef& ownerType, std::string_view name) const {
    return GetFsm(ownerType, name) != nullptr;
}

FsmManager::FsmPtr FsmManager::GetFsm(const Halden::TypeRef& ownerType, std::string_view name) const {
    const std::string key = Key(ownerType, name);
    for (const auto& [k, fsm] : m_Fsms) {
        if (k == key) return fsm;
    }
    return nullptr;
}

std::vector<FsmManager::FsmPtr> FsmManager::GetAllFsms() const {
    std::vector<FsmPtr> out;
    out.reserve(m_Fsms.size());
    for (const auto& [key, fsm] : m_Fsms) out.push_back(fsm);
    return out;
}

bool FsmManager::DestroyKey(const std::string& key) {
    for (auto it = m_Fsms.begin(); it != m_Fsms.end(); ++it) {
        if (it->first != key) continue;
        // Keeps the machine alive through its own Shutdown and identifies it afterwards, when the
        // iterator may no longer be valid.
        FsmPtr fsm = it->second;
        fsm->Shutdown();
        // Shutdown may have changed the list (a state's hook destroying machines): look again.
        for (auto again = m_Fsms.begin(); again != m_Fsms.end(); ++again) {
            // Compared by pointer, not key, because a hook may have registered a new machine under
            // the same key. If a hook already removed this one, nothing is erased and the result
            // is still true.
            if (again->second == fsm) {
                m_Fsms.erase(again);
                break;
            }
        }
        return true;
    }
    return false;
}

bool FsmManager::DestroyFsm(const Halden::TypeRef& ownerType, std::string_view name) {
    return DestroyKey(Key(ownerType, name));
}

bool FsmManager::DestroyFsm(Halden::Fsm::FsmBase* fsm) {
    if (!fsm) throw HaldenException("FSM is invalid.");
    // The pointer only supplies the owner type and name; the result is false when nothing is
    // registered under that key.
    return DestroyKey(Key(fsm->OwnerType(), fsm->Name()));
}

void FsmManager::Add(FsmPtr fsm) {
    const std::string key = Key(fsm->OwnerType(), fsm->Name());
    // Appended without looking for an equal key; GetFsm and DestroyKey take the first match.
    m_Fsms.emplace_back(key, std::move(fsm));
}

}  // namespace NuUtil::Torvo::Scripts::Plugins::FSM
