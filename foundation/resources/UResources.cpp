/*
 * Finds assets and files by trying the patched or cached copy before the shipped or remote one.
 * Load goes from the manager's object cache to the patch file and then to engine::Resources;
 * LoadAsync queues its caller in ResManager and lets one routine run that same Load for the whole
 * queue. File reads, local or over HTTP, end in a finished FileRequest that carries either bytes
 * or an error. Downloads are not cached by loading them: the caller passes the finished request to
 * SaveAsset, and later LoadAsset calls for the same dir and url read that file.
 */
#include "foundation/resources/UResources.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/services/Log.h"
#include "engine/net/Http.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/services/Paths.h"
#include "json/JToken.h"
#include "foundation/resources/ResManager.h"

namespace Plume::Update {

namespace fs = std::filesystem;
using engine::Log;

namespace {

std::string LastSegment(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A relative path that stays inside its folder: no root, no "..", no empty segment tricks.
bool IsInsidePath(std::string_view path) {
    // A backslash separates folders on Windows only, so it is refused everywhere; a zero character
    // would end the path early in the system's file calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    fs::path p{std::string(path)};
    // Also catches Windows drive names such as C:, which do not begin with a slash.
    if (p.has_root_path()) return false;
    for (const fs::path& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadWhole(const fs::path& file, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit of buffer, not of in, so it passes this check and is
    // returned as an empty string rather than as an error.
    if (in.bad()) {
        if (error) *error = "read failed";
        return std::nullopt;
    }
    return std::move(buffer).str();
}

std::string FileUrl(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    // generic_string writes forward slashes on every platform. If the absolute path cannot be had,
    // the path is used as given.
    return "file://" + (ec ? file : absolute).generic_string();
}

std::shared_ptr<FileRequest> ReadRequest(const fs::path& file) {
    auto request = std::make_shared<FileRequest>();
    request->url = FileUrl(file);
    std::string error;
    if (auto bytes = ReadWhole(file, &error)) request->bytes = std::move(*bytes);
    else request->error = "cannot read " + request->url + ": " + error;
    request->isDone = true;
    return request;
}

std::shared_ptr<FileRequest> FailedRequest(std::string url, std::string error) {
    auto request = std::make_shared<FileRequest>();
    request->url = std::move(url);
    request->error = std::move(error);
    request->isDone = true;
    return request;
}

// The file names a patch may hold for an asset, in the order any kind tries them.
struct PatchEntry {
    engine::AssetKind kind;
    const char* extension;
};
// Each extension is appended to the last path segment, so UI/MainBoard is looked up as
// MainBoard.template.json, then MainBoard.atlas.json, MainBoard.json and MainBoard.txt. The order
// is the priority: a text held under both of its names comes from .json.
constexpr PatchEntry kPatchEntries[] = {
    {engine::AssetKind::Template, ".template.json"},
    {engine::AssetKind::Atlas, ".atlas.json"},
    {engine::AssetKind::Text, ".json"},
    {engine::AssetKind::Text, ".txt"},
};

// The kind comes from a kPatchEntries row, so it is never Any here, and whatever is neither text
// nor template is built as an atlas. A new kind in that table needs its own branch. Text is taken
// as it stands, without being parsed, even when its name ends in .json.
UResources::AssetPtr MakeAsset(engine::AssetKind kind, const std::string& path, const fs::path& file,
                               const std::string& text) {
    if (kind == engine::AssetKind::Text) return std::make_shared<engine::TextAsset>(path, file, text);
    std::string error;
    auto value = engine::ParseJson(text, &error);
    if (!value) {
        Log::Error("UResources: " + path + " in the patch " + file.string() + " is not readable: " + error);
        return nullptr;
    }
    if (kind == engine::AssetKind::Template) return engine::Template::FromValue(*value, path, file);
    return engine::SpriteAtlas::FromValue(*value, path, file);
}

// The asset named after the last path segment in a patch file. usable is false when the file cannot
// be read as a patch at all (the shipped resource is taken then).
UResources::AssetPtr LoadFromPatch(std::string_view path, engine::AssetKind kind, const fs::path& file, bool& usable) {
    usable = false;
    std::string error;
    auto bytes = ReadWhole(file, &error);
    if (!bytes) {
        Log::Error("UResources: cannot read the patch " + file.string() + ": " + error);
        return nullptr;
    }
    Data::Json::JObjectPtr pack;
    try {
        Data::Json::JTokenPtr token = Data::Json::JToken::Parse(*bytes);
        if (token) pack = token->GetObject();
    } catch (const std::exception& e) {
        Log::Error("UResources: the patch " + file.string() + " is not readable: " + e.what());
        return nullptr;
    }
    if (!pack) {
        Log::Error("UResources: the patch " + file.string() + " is not a JSON object");
        return nullptr;
    }
    // From here on the patch alone decides: when it lacks the asset, or the entry cannot be built,
    // the result is null and Load does not go on to the shipped resource.
    usable = true;
    std::string name = LastSegment(path);
    for (const PatchEntry& entry : kPatchEntries) {
        if (kind != engine::AssetKind::Any && kind != entry.kind) continue;
        auto text = (*pack)[name + entry.extension]->GetString();
        if (!text) continue;
        // The first entry with a text ends the search, even when MakeAsset returns null for it;
        // later extensions are not tried.
        return MakeAsset(entry.kind, std::string(path), file, *text);
    }
    return nullptr;  // not in this patch
}

// The kind is part of the key, so a load of a path as a text and one of the same path as any kind
// wait in separate queues, since their results may differ.
std::string QueueKey(std::string_view path, engine::AssetKind kind) {
    std::string key(path);
    key += '\n';
    key += std::to_string(static_cast<int>(kind));
    return key;
}

// The strings are taken by value because the routine resumes after its caller has returned; a view
// or reference could be dangling by then.
engine::Routine LoadLater(std::string path, engine::AssetKind kind, std::string key) {
    co_await engine::NextFrame();
    UResources::AssetPtr result;
    // An exception must not leave the routine here: the queue would stay in the manager, and later
    // calls for this key would join it without ever being answered. After a failure the waiters
    // receive null.
    try {
        result = UResources::Load(path, kind);
    } catch (const std::exception& e) {
        Log::Error("UResources: loading " + path + " failed: " + e.what());
    }
    for (auto& waiter : ResManager::Ins().TakeQueue(key)) {
        // Caught for each waiter, so one failing callback does not keep the result from those
        // behind it.
        try {
            if (waiter) waiter(result);
        } catch (const std::exception& e) {
            Log::Error("UResources: a callback of the load of " + path + " failed: " + e.what());
        }
    }
}

// Only the start is put off by a frame. The read itself still blocks the frame in which it runs.
engine::Routine RequestLater(std::function<std::shared_ptr<FileRequest>()> read, UResources::RequestDone onDone) {
    co_await engine::NextFrame();
    auto request = read();
    if (onDone) onDone(std::move(request));
}

void StartRoutine(engine::Routine routine) { ResManager::Ins().Host()->StartRoutine(std::move(routine)); }

}  // namespace

// No extension is added, and FindFile compares whole file names, so a patch file must be named by
// the bare key.
std::string UResources::PatchKey(std::string_view path) {
    std::string key;
    for (char c : path) {
        if (c == '/') key += "_!_";
        else key += c;
    }
    return key;
}

void UResources::WrongKind(std::string_view path) {
    Log::Error("UResources: the resource " + std::string(path) + " is not of the kind asked for");
}

UResources::AssetPtr UResources::Load(std::string_view path, engine::AssetKind kind) {
    ResManager& manager = ResManager::Ins();
    if (AssetPtr cached = manager.FindCached(path, kind)) return cached;
    if (const fs::path* file = manager.FindFile(PatchKey(path))) {
        bool usable = false;
        AssetPtr found = LoadFromPatch(path, kind, *file, usable);
        if (usable) {
            // Cache ignores null, so an asset missing from a usable patch is looked up in the file
            // again at each load.
            manager.Cache(path, found);
            return found;
        }
    }
    // The shipped resource; engine::Resources refuses paths that leave the resource folder.
    return engine::Resources::Load(path, kind);
}

engine::SpriteRef UResources::LoadSprite(std::string_view key) {
    // The last colon splits the key, so the atlas path may hold colons but the sprite name may
    // not: UI/Icons:star is the sprite star of the atlas UI/Icons.
    size_t colon = key.rfind(':');
    if (colon == std::string_view::npos) return nullptr;
    auto atlas = Load<engine::SpriteAtlas>(key.substr(0, colon));
    return atlas ? atlas->GetSprite(key.substr(colon + 1)) : nullptr;
}

void UResources::LoadAsync(std::string_view path, engine::AssetKind kind, Done onDone) {
    ResManager& manager = ResManager::Ins();
    if (AssetPtr cached = manager.FindCached(path, kind)) {
        // Called before LoadAsync returns, unlike the queued case, so callers must be ready for
        // the callback to run inside their own call.
        if (onDone) onDone(cached);
        return;
    }
    manager.Host();  // first: a host made again drops the queues of routines that died with the old one
    std::string key = QueueKey(path, kind);
    // True means a routine for this key is already due and will answer this caller too; only the
    // maker of a queue starts one.
    if (manager.JoinQueue(key, std::move(onDone))) return;
    StartRoutine(LoadLater(std::string(path), kind, key));
}

std::shared_ptr<FileRequest> UResources::LoadStreamingAsset(std::string_view path) {
    ResManager& manager = ResManager::Ins();
    if (manager.PatchesEnabled()) {
        // Only the stem counts, without folder or last extension: config/levels.json is replaced
        // by a downloaded levels.txt. When several files share the stem, the first in name order
        // is read.
        std::string stem = fs::path(std::string(path)).stem().string();
        for (const auto& [name, file] : manager.DownloadedFiles()) {
            if (fs::path(name).stem().string() == stem) return ReadRequest(file);
        }
    }
    if (!IsInsidePath(path)) {
        return FailedRequest(std::string(path), "the path " + std::string(path) + " leaves the data folder");
    }
    return ReadRequest(engine::Paths::ResourcesDir() / std::string(path));
}

void UResources::LoadStreamingAssetAsync(std::string_view path, RequestDone onDone) {
    // Copied because the view's text may be gone when the read runs on a later frame.
    std::string p(path);
    StartRoutine(RequestLater([p] { return LoadStreamingAsset(p); }, std::move(onDone)));
}

std::optional<fs::path> UResources::ReqFile(std::string_view name) {
    if (const fs::path* file = ResManager::Ins().FindFile(name)) return *file;
    return std::nullopt;
}

bool UResources::ReqScene(std::string_view) { return false; }

void UResources::ReqSceneAsync(std::string_view, std::function<void(bool)> onDone) {
    if (onDone) onDone(false);
}

int32_t UResources::AddressHash(std::string_view url) {
    uint32_t hash = 2166136261u;
    // Read as unsigned char so that bytes above 127 hash alike whether plain char is signed or
    // not. The product wraps modulo 2^32, which is well defined for uint32_t.
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

fs::path UResources::AssetCachePath(std::string_view dir, std::string_view url) {
    // dir is a plain prefix, with no separator added: the address "a" hashes to -468965076, so the
    // dir "Cache/" gives Cache/-468965076 while "Cache" gives the file Cache-468965076.
    fs::path file{std::string(dir) + std::to_string(AddressHash(url))};
    if (file.is_relative()) file = engine::Paths::DataDir() / file;
    return file;
}

namespace {

// A blocking read holds the frame, so a stalled peer must not hold it for long: the request queue's
// default time-out.
constexpr double kAssetTimeoutSeconds = 20;

bool IsRemote(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

std::shared_ptr<FileRequest> FromHttp(const engine::HttpRequest& http) {
    auto request = std::make_shared<FileRequest>();
    request->url = http.url();
    request->bytes = http.text();
    request->error = http.error();
    request->isDone = true;
    // A failed request may still have received a body; it is dropped so that an error never comes
    // with bytes.
    if (!request->error.empty()) request->bytes.clear();
    return request;
}

std::shared_ptr<FileRequest> ReadLocal(std::string_view url) {
    if (url.starts_with("file://")) url.remove_prefix(7);
    return ReadRequest(fs::path(std::string(url)));
}

}  // namespace

std::shared_ptr<FileRequest> UResources::LoadAsset(std::string_view dir, std::string_view url) {
    fs::path cached = AssetCachePath(dir, url);
    std::error_code ec;
    if (fs::is_regular_file(cached, ec)) return ReadRequest(cached);
    if (!IsRemote(url)) return ReadLocal(url);
    engine::HttpRequestSpec options;
    options.url = std::string(url);
    return FromHttp(*engine::Http::SendBlocking(std::move(options), kAssetTimeoutSeconds));
}

void UResources::LoadAssetAsync(std::string_view dir, std::string_view url, RequestDone onDone) {
    fs::path cached = AssetCachePath(dir, url);
    std::error_code ec;
    // Only a remote address without a cache file goes through the HTTP queue; a cached or local
    // one is read by LoadAsset on a later frame.
    if (IsRemote(url) && !fs::is_regular_file(cached, ec)) {
        engine::Http::Get(std::string(url), [onDone = std::move(onDone)](engine::HttpRequest& http) {
            if (onDone) onDone(FromHttp(http));
        });
        return;
    }
    std::string d(dir), u(url);
    StartRoutine(RequestLater([d, u] { return LoadAsset(d, u); }, std::move(onDone)));
}

bool UResources::SaveAsset(std::string_view dir, std::string_view url, const FileRequest& request) {
    if (!request.Ok()) {
        Log::Error("UResources: not caching " + std::string(url) + ": " +
                   (request.isDone ? request.error : std::string("the request has not finished")));
        return false;
    }
    fs::path file = AssetCachePath(dir, url);
    std::error_code ec;
    // An existing file counts as success and its bytes are not compared, so replacing a cached
    // asset takes a RemoveAsset first.
    if (fs::exists(file, ec)) return true;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("UResources: cannot create the folder of " + file.string() + ": " + ec.message());
        return false;
    }
    // Written beside and moved into place, so a cache file is never half written.
    fs::path temp = file;
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // need not copy.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(request.bytes.data(), static_cast<std::streamsize>(request.bytes.size()));
        // Closed before the check because buffered bytes may reach the disk only now, and a full
        // disk would show up here.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            Log::Error("UResources: cannot write the cache file " + file.string());
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        Log::Error("UResources: cannot write the cache file " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool UResources::RemoveAsset(std::string_view dir, std::string_view url) {
    std::error_code ec;
    fs::path file = AssetCachePath(dir, url);
    if (fs::exists(file, ec)) fs::remove(file, ec);
    if (ec) Log::Warning("UResources: cannot delete the cache file " + file.string() + ": " + ec.message());
    return true;
}

}  // namespace Plume::Update
