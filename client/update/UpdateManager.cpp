/*
 * Keeps the update folder in step with the service's patch list and tells ResManager which files
 * in it may be used. Init must come first: it loads the local index, or empties the folder when
 * the index does not belong to this package. CheckUpdate then asks the service, and OnCheckAnswer
 * stores the offer and informs the listener, who starts the download with GotoPatchUpdate. Patches
 * are fetched one after another, and each is recorded in the local index as it completes.
 * FinishDownload renews the trusted set and sends the check again. The local index, the offer and
 * the downloading flag are the state shared by these steps.
 */
#include "client/update/UpdateManager.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "client/net/HttpManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpForm.h"
#include "engine/services/Log.h"
#include "foundation/resources/ResManager.h"
#include "foundation/security/DESUtil.h"
#include "foundation/security/MD5Util.h"

namespace Plume::Update {

namespace Json = Data::Json;
namespace fs = std::filesystem;
using Security::MD5Util;

namespace {

constexpr const char* kPrefix = "[UpdateManager] ";

void LogError(const std::string& text) { engine::Log::Error(kPrefix + text); }
void LogInfo(const std::string& text) { engine::Log::Info(kPrefix + text); }

// Writes beside the target and moves the copy into place, so the target is whole or untouched.
bool WriteWhole(const fs::path& target, std::string_view bytes) {
    // The temporary file sits in the target's own folder, so the rename does not cross file
    // systems. For "a.pak" it is ".a.pak.part"; the leading dot keeps it apart from patch names,
    // which may not start with one.
    fs::path temp = target.parent_path() / ("." + target.filename().string() + ".part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because buffered bytes may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A missing file, or one whose digest cannot be computed, counts as a mismatch, so callers need no
// error handling of their own.
bool FileMatches(const fs::path& file, const std::string& md5) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    try {
        return MD5Util::EqualIgnoreCase(MD5Util::GetMD5ForFile(file), md5);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

UpdateManager* UpdateManager::Ins() {
    if (!ins_) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        engine::Object::DontDestroyOnLoad(go);
        ins_ = go->AddComponent<UpdateManager>();
    }
    return ins_;
}

// With enable false nothing else is touched: the folder, the index and the trusted files stay as
// they were.
void UpdateManager::Init(int32_t versionCode, bool enable) {
    isEnable_ = enable;
    if (!enable) return;
    versionCode_ = versionCode;
    local_.reset();
    const fs::path indexFile = ResManager::UpdateDir() / kIndexFile;
    std::error_code ec;
    if (fs::exists(indexFile, ec)) {
        try {
            const std::optional<std::string> text = ReadWhole(indexFile);
            if (!text) throw std::runtime_error("it cannot be read");
            const std::string json = Security::DESUtil::DefaultDecrypt(*text);
            Json::JTokenPtr parsed = Json::JToken::Parse(json);
            if (!parsed || !parsed->IsObject()) throw std::runtime_error("it is not an object");
            // FromJson may throw for a bad patch name. The handler below takes that like a failed
            // decryption or parse: the index counts as none.
            local_ = PatchIndex::FromJson(parsed, versionCode_);
        } catch (const std::exception& e) {
            LogError(std::string("the local patch index is unusable and counts as none: ") + e.what());
            local_.reset();
        }
    }
    // An index without a "Version" was given versionCode_ as its default, so it passes this test.
    if (!local_ || local_->Version != versionCode_) {
        // Patches of another package (or of no known one) never apply to this one.
        ClearUpdateFolder();
        local_ = PatchIndex{};
    }
    ApplyTrust();
}

bool UpdateManager::ClearUpdateFolder() {
    const fs::path dir = ResManager::UpdateDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool ok = true;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        // remove stands before && ok so that it runs for every regular file, even after an earlier
        // one could not be deleted. Subfolders are left alone.
        if (it->is_regular_file(fileEc)) ok = fs::remove(it->path(), fileEc) && ok;
    }
    if (ec) {
        LogError("the update folder cannot be listed: " + ec.message());
        ok = false;
    }
    return ok;
}

// Computes the digest of each recorded file anew, so a file changed on disk since its download is
// left out.
std::vector<std::string> UpdateManager::TrustedFiles() const {
    std::vector<std::string> names;
    if (!local_) return names;
    const fs::path dir = ResManager::UpdateDir();
    for (const auto& [name, patch] : local_->Patches) {
        if (patch.NeedDelete()) continue;
        if (FileMatches(dir / name, patch.MD5)) {
            names.push_back(name);
        } else {
            LogError("the patch \"" + name + "\" is missing or does not match its digest; it stays unused");
        }
    }
    return names;
}

// Must run again whenever the local index changes for good, as at the end of Init and of
// FinishDownload; ResManager gets a set of names, not a view of the index.
void UpdateManager::ApplyTrust() {
    const std::vector<std::string> names = TrustedFiles();
    ResManager& res = ResManager::Ins();
    res.SetPatchesEnabled(true);
    res.SetTrustedFiles(std::set<std::string, std::less<>>(names.begin(), names.end()));
}

void UpdateManager::CheckUpdate(std::string_view url, const Json::JObjectPtr& customData, IUpdateListener* listener) {
    // SendCheck clears this flag, so a second call does nothing until Init enables it again. The
    // check after a download calls SendCheck directly and is not stopped here.
    if (!isEnable_) return;
    checkUpdateUrl_ = std::string(url);
    customData_ = customData;
    listener_ = listener;
    // A listener that is also an engine component is remembered as one too, so that its lifetime
    // can be told apart from that of a plain object.
    auto* component = dynamic_cast<engine::Behaviour*>(listener);
    listenerIsComponent_ = component != nullptr;
    listenerOwner_ = component;
    SendCheck();
}

void UpdateManager::SendCheck() {
    isEnable_ = false;
    Json::JObjectPtr body = Json::JObject::New();
    body->Set("version", Json::JInt::New(versionCode_));
    body->Set("patchVersion", Json::JInt::New(local_ ? local_->PatchVersion : 0));
    if (customData_) {
        // The values are copied, so the request body shares no nodes with customData_, which is
        // kept for the next check.
        for (std::string_view key : customData_->Keys()) body->Set(key, (*customData_)[key]->Copy());
    }
    engine::HttpForm form;
    form.AddField("P", body->ToString());
    // The answer may come after this component is gone; the handler tests the reference before it
    // uses it.
    engine::Ref<UpdateManager> self(this);
    Http::HttpManager::Post(
        checkUpdateUrl_, form,
        [self](const std::optional<std::string>& error, engine::HttpRequest& www) {
            if (self) self->OnCheckAnswer(error, www.text());
        },
        {}, 0);
}

// An "E" string ends the check as an error, even when a "P" is present. Otherwise "P" carries the
// offer and its "Type" selects the case. A type not handled below is stored, but the listener
// hears nothing.
void UpdateManager::OnCheckAnswer(const std::optional<std::string>& error, const std::string& text) {
    IUpdateListener* l = listener();
    auto onError = [&](const std::string& e) {
        if (l) l->OnError(e);
    };
    if (error) return onError(*error);
    Json::JTokenPtr answer = Json::JToken::OptParse(text, nullptr);
    if (!answer || !answer->IsObject()) {
        // Not logged whole: the answer may hold anything.
        LogError("the update check's answer is not a JSON object (" + std::to_string(text.size()) + " bytes)");
        return onError("the update answer is not JSON");
    }
    if (Json::JTokenPtr e = (*answer)["E"]; e->IsString()) return onError(e->OptString());
    Json::JTokenPtr p = (*answer)["P"];
    if (!p->IsObject()) p = Json::JObject::New();
    const int32_t type = p->IsObject() ? (*p)["Type"]->OptInt(0) : 0;
    answered_ = true;
    patchesOffered_ = false;
    lastType_ = static_cast<UpdateType>(type);
    try {
        switch (type) {
            case static_cast<int32_t>(UpdateType::Patch):
                new_ = PatchIndex::FromJson(p, versionCode_);
                // Set before the listener is called, so that it may call GotoPatchUpdate from
                // inside OnFindPatchUpdate.
                patchesOffered_ = true;
                if (l) l->OnFindPatchUpdate(new_->PatchInfo, new_->TotalPatchSize);
                break;
            case static_cast<int32_t>(UpdateType::MainPak):
                main_ = MainPakIndex::FromJson(p, versionCode_);
                if (l) l->OnFindMainUpdate(main_->Info);
                break;
            case static_cast<int32_t>(UpdateType::NoUpdate):
                // The list is read even though there is no update: its address pattern and notice
                // are needed if VerifyLocal finds files to fetch again.
                new_ = PatchIndex::FromJson(p, versionCode_);
                if (l) l->OnVerifyStart();
                if (!VerifyLocal()) {
                    if (l) l->OnVerifyFail();
                } else {
                    if (l) l->OnVerifySuccess();
                    if (l) l->OnPassUpdate();
                }
                break;
            default: break;
        }
    } catch (const UnsafePatchName& e) {
        // The offer is dropped whole, so GotoPatchUpdate has nothing to start from.
        new_.reset();
        patchesOffered_ = false;
        LogError(e.what());
        onError(e.what());
    }
}

// Checks the files on disk against the local index: a patch must match its digest, a removal must
// still be absent. What fails replaces the patch list in new_ and is offered like an update, so
// the listener gets OnFindPatchUpdate before OnVerifyFail. With no local index or no answer there
// is nothing to compare, which counts as success.
bool UpdateManager::VerifyLocal() {
    if (!local_ || !new_) return true;
    const fs::path dir = ResManager::UpdateDir();
    std::map<std::string, Patch> failed;
    for (const auto& [name, patch] : local_->Patches) {
        std::error_code ec;
        const bool ok = patch.NeedDelete() ? !fs::exists(dir / name, ec) : FileMatches(dir / name, patch.MD5);
        if (!ok) failed[name] = patch;
    }
    if (failed.empty()) return true;
    new_->Patches = std::move(failed);
    new_->ComputeTotalSize();
    patchesOffered_ = true;
    if (IUpdateListener* l = listener()) l->OnFindPatchUpdate(new_->PatchInfo, new_->TotalPatchSize);
    return false;
}

void UpdateManager::GoToMainUpdate() {
    if (!answered_ || lastType_ != UpdateType::MainPak || !main_) return;
    engine::Application::OpenURL(main_->URL);
}

void UpdateManager::GotoPatchUpdate() {
    if (!patchesOffered_ || !local_ || !new_ || downloading_) return;
    std::vector<std::string> names;
    // After a failed verification the names in new_ are the damaged local patches with their
    // recorded versions. The version test below would drop them all, so each one is taken.
    if (lastType_ == UpdateType::NoUpdate) {
        for (const auto& [name, patch] : new_->Patches) names.push_back(name);
    } else {
        for (const auto& [name, patch] : new_->Patches) {
            auto old = local_->Patches.find(name);
            // A patch recorded locally as version 3 is skipped when 3 is offered and fetched when
            // 4 is. Removals are queued whatever the recorded version.
            if (old == local_->Patches.end() || patch.NeedDelete() || patch.Version > old->second.Version)
                names.push_back(name);
        }
    }
    // Blocks a second run until FinishDownload or a failure clears it. After a failure
    // patchesOffered_ stays set, so the listener may start again.
    downloading_ = true;
    DownloadNext(std::move(names), 0);
}

// Handles the name at this position and calls itself for the next, so there is one download at a
// time. An empty list goes straight to FinishDownload.
void UpdateManager::DownloadNext(std::vector<std::string> names, size_t at) {
    if (at >= names.size()) return FinishDownload();
    // Name and patch are copied because names is moved into the completion handler below.
    const std::string name = names[at];
    const Patch patch = new_->Patches.at(name);
    const int current = static_cast<int>(at) + 1, total = static_cast<int>(names.size());
    const fs::path dir = ResManager::UpdateDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (patch.NeedDelete()) {
        // A file that is already gone is no error here; the removal is recorded all the same.
        fs::remove(dir / name, ec);
        if (IUpdateListener* l = listener()) l->OnPatchDownloadProgress(name, 1, current, total);
        Record(name, patch);
        return DownloadNext(std::move(names), at + 1);
    }
    engine::Ref<UpdateManager> self(this);
    Http::HttpManager::Get(
        new_->DownloadUrl(name, patch),
        [self, names = std::move(names), at, name, patch, current, total](const std::optional<std::string>& error,
                                                                          engine::HttpRequest& www) mutable {
            if (!self) return;
            auto fail = [&](const std::string& why) {
                self->downloading_ = false;
                if (IUpdateListener* l = self->listener()) l->OnPatchDownloadFail(why);
            };
            if (error) return fail(*error);
            const std::string& bytes = www.text();
            // The digest is tested before anything is written, so a damaged download never
            // replaces the file in place.
            if (!MD5Util::EqualIgnoreCase(MD5Util::GetMD5(std::string_view(bytes)), patch.MD5)) {
                LogError("the download of patch \"" + name + "\" does not match its digest; the old file is kept");
                return fail("the patch \"" + name + "\" does not match its digest");
            }
            if (!WriteWhole(ResManager::UpdateDir() / name, bytes)) {
                LogError("the patch \"" + name + "\" cannot be written");
                return fail("the patch \"" + name + "\" cannot be written");
            }
            if (IUpdateListener* l = self->listener()) l->OnPatchDownloadProgress(name, 1, current, total);
            // Recorded after the file is in place, so the index does not claim a patch that was
            // not written.
            self->Record(name, patch);
            self->DownloadNext(std::move(names), at + 1);
        },
        [self, name, current, total](float progress) {
            // The queue reports once more after the completion, which has said what became of it.
            if (!self || progress >= 1) return;
            if (IUpdateListener* l = self->listener()) l->OnPatchDownloadProgress(name, progress, current, total);
        },
        0);
}

// Removals are stored as well; VerifyLocal uses them to check that the file stays gone.
void UpdateManager::Record(const std::string& name, const Patch& patch) {
    local_->Patches[name] = patch;
    local_->ComputeTotalSize();
    WriteLocalIndex();
}

bool UpdateManager::WriteLocalIndex() {
    if (!local_) return false;
    const fs::path dir = ResManager::UpdateDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string text = Security::DESUtil::DefaultEncrypt(local_->ToJson()->ToString());
    if (!WriteWhole(dir / kIndexFile, text)) {
        LogError("the local patch index cannot be written");
        return false;
    }
    return true;
}

void UpdateManager::FinishDownload() {
    downloading_ = false;
    patchesOffered_ = false;
    // A fresh index has Version -1. Until the package version is set and written here, the next
    // Init would take the folder for another package's and clear it.
    local_->Version = versionCode_;
    local_->PatchVersion = new_->PatchVersion;
    WriteLocalIndex();
    ApplyTrust();
    LogInfo("patches downloaded");
    if (IUpdateListener* l = listener()) l->OnPatchDownloadFinish();
    // Asks again with the new PatchVersion. If the answer is that there is no update, the files
    // are verified and the listener gets OnPassUpdate.
    SendCheck();
}

void UpdateManager::OnDestroy() {
    // Cleared so that the next Ins() creates a new object; the test keeps another instance from
    // clearing the current one.
    if (ins_ == this) ins_ = nullptr;
}

}  // namespace Plume::Update
