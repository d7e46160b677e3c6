#pragma once
// Checks the update service for a newer package or resource patches, downloads patches into the
// update folder ("Update/" under the writable data folder), checks each against its MD5 digest and
// keeps the local patch index, DES-encrypted, as ".patchIndex" there. The resource loader uses a
// patch only when the local index records it with a digest its file matches.
//
// Switched off (how the game boots it) the manager keeps the flag and nothing else: no index is read,
// no check is sent, and the patch version code is -1.
//
// A download goes to a temporary file first and replaces the old file only once its digest matches;
// the index is written through a temporary file too, so neither is ever left half written. Patch
// names are plain file names: an answer naming another path is an error and touches nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/update/PatchIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "json/JToken.h"

namespace Plume::Update {

enum class UpdateType { NoUpdate = 0, MainPak = 1, Patch = 2 };

class IUpdateListener {
public:
    virtual ~IUpdateListener() = default;
    virtual void OnPassUpdate() {}
    virtual void OnFindMainUpdate(const std::string& /*info*/) {}
    virtual void OnFindPatchUpdate(const std::string& /*info*/, float /*size*/) {}
    virtual void OnPatchDownloadProgress(const std::string& /*patchName*/, float /*progress*/, int /*currentPatch*/,
                                         int /*totalPatch*/) {}
    virtual void OnPatchDownloadFail(const std::string& /*error*/) {}
    virtual void OnPatchDownloadFinish() {}
    virtual void OnVerifyStart() {}
    virtual void OnVerifyFail() {}
    virtual void OnVerifySuccess() {}
    virtual void OnError(const std::string& /*error*/) {}
};

class UpdateManager final : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "UpdateManager(AUTO)";
    static constexpr const char* kIndexFile = ".patchIndex";

    // The manager, made on first use on its own persistent object.
    static UpdateManager* Ins();

    // Keeps the flag; switched on, also loads the local index (a stored index of another package
    // version, or none, clears the update folder) and lets the resource loader use the patches whose
    // files match their digests.
    void Init(int32_t versionCode, bool enable);
    // Switched off: nothing. Otherwise keeps the three values and sends the check, which clears
    // isEnable (so a second call sends nothing).
    void CheckUpdate(std::string_view url, const Plume::Data::Json::JObjectPtr& customData, IUpdateListener* listener);
    // Opens the main package's page: only when the last answer offered a new package.
    void GoToMainUpdate();
    // Downloads the pending patches: only when the last answer (or the check of the local files)
    // offered patches.
    void GotoPatchUpdate();

    // The local index's patch version, or -1 when there is none (always while switched off).
    int32_t PatchVersionCode() const { return local_ ? local_->PatchVersion : -1; }
    bool isEnable() const { return isEnable_; }
    int32_t VersionCode() const { return versionCode_; }
    const std::optional<PatchIndex>& LocalIndex() const { return local_; }
    const std::optional<PatchIndex>& NewIndex() const { return new_; }
    const std::optional<MainPakIndex>& MainIndex() const { return main_; }
    UpdateType LastType() const { return lastType_; }
    bool downloading() const { return downloading_; }

    void OnDestroy() override;

private:
    void SendCheck();
    void OnCheckAnswer(const std::optional<std::string>& error, const std::string& text);
    // Every patch of the local index against the folder; the failed ones become the new index's.
    bool VerifyLocal();
    void DownloadNext(std::vector<std::string> names, size_t at);
    void FinishDownload();
    void Record(const std::string& name, const Patch& patch);
    bool WriteLocalIndex();
    // The names of the local index's patches whose files match their digests (logged otherwise).
    std::vector<std::string> TrustedFiles() const;
    void ApplyTrust();
    bool ClearUpdateFolder();

    // Null once a listener that is a scene component is destroyed.
    IUpdateListener* listener() const { return listenerIsComponent_ && !listenerOwner_ ? nullptr : listener_; }

    inline static UpdateManager* ins_ = nullptr;
    bool isEnable_ = false;
    int32_t versionCode_ = 0;
    std::string checkUpdateUrl_;
    Plume::Data::Json::JObjectPtr customData_;
    IUpdateListener* listener_ = nullptr;
    engine::Ref<engine::Behaviour> listenerOwner_;
    bool listenerIsComponent_ = false;
    std::optional<PatchIndex> local_;
    std::optional<PatchIndex> new_;
    std::optional<MainPakIndex> main_;
    UpdateType lastType_ = UpdateType::NoUpdate;
    bool answered_ = false;
    bool patchesOffered_ = false;
    bool downloading_ = false;
};

}  // namespace Plume::Update
