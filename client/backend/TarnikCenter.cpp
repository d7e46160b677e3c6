/*
 * Queues session and login events in JSON files, uploads them in batches, and sends named API
 * requests to a configurable HTTP backend. Init loads the stored files once, resumes or replaces
 * the session, and creates the scene object whose Update drives uploads, heartbeats and session
 * saves. A new event goes to the current log file, or to a pending list while an upload is under
 * way. The upload's answer removes or shortens the sent file, merges the pending events and may
 * bring new configuration. All of this shares one State without locks, so calls must not overlap
 * across threads.
 */
#include "client/backend/TarnikCenter.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/HttpForm.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/PlayerPrefs.h"

namespace Plume::TarnikCenter {

using Data::Json::JArray;
using Data::Json::JArrayPtr;
using Data::Json::JNull;
using Data::Json::JObject;
using Data::Json::JObjectPtr;
using Data::Json::JToken;
using Data::Json::JTokenPtr;
namespace fs = std::filesystem;

namespace {

const engine::Setting<std::string> kBaseUrl{"backend.url", "",
                                            "Base address of the game-service backend (empty: play offline)"};
const engine::Setting<double> kTimeout{"backend.timeout", 20.0,
                                       "Seconds a backend request waits for its answer (0: no limit)"};
const engine::Setting<int64_t> kEventMaxAge{"backend.event-max-age", 1209600,
                                            "Seconds after which unsent backend event files are dropped"};

constexpr const char* kPrefix = "[TarnikCenter] ";

void LogError(std::string_view text) { engine::Log::Error(kPrefix + std::string(text)); }
void LogWarning(std::string_view text) { engine::Log::Warning(kPrefix + std::string(text)); }

// Everything the client holds in memory; Reset replaces it whole.
struct State {
    bool loaded = false;  // the stored files were read (first Init of the run)
    std::shared_ptr<TarnikConfig> appConfig;
    JObjectPtr config = JObject::New();
    // Unset until the first SetAccount; an empty string also counts as no account when sessions
    // are opened or accounts switched.
    std::optional<std::string> curUid;
    std::string sessionID;
    int64_t sessionStart = 0;
    // Seconds between heartbeats; zero or less sends none.
    int32_t hbInterval = 0;
    // Set while SendLogs prepares a file and until its answer is handled; meanwhile AddLog must
    // leave the log files alone.
    bool isSendingLog = false;
    JArrayPtr pendingList = JArray::New();
    // The content of curLogFile in memory. The two change together, because each save writes this
    // whole list over that file.
    JArrayPtr logList = JArray::New();
    fs::path curLogFile;
    std::shared_ptr<engine::HttpRequest> upload;  // the upload in flight
    // Init runs again after every pause, so this keeps the offline notice from being repeated.
    bool saidOffline = false;
    // Uploads fail every few seconds while the backend is down: logged once, then counted.
    engine::RepeatedLog uploadErrors;
    // A service that answers garbage does so to every request: logged once, then counted.
    engine::RepeatedLog formatErrors;
};

State& S() {
    // Never destroyed: tokens released after the JSON library's own exit-time clean-up would touch
    // freed memory.
    static State* state = new State;
    return *state;
}
// Bumped by Reset, so an answer to an upload of a former run is dropped.
uint64_t generation = 0;
TarnikCenter* instance = nullptr;

// Whole Unix seconds, the unit of event times, session times and event file names: 1700000000999
// ms gives 1700000000.
int64_t Now() { return engine::Clock::UnixMilliseconds() / 1000; }

fs::path Root() { return engine::Paths::DataDir(); }
fs::path PathOf(std::string_view relative) { return Root() / fs::path(std::string(relative)); }
fs::path EventDir() { return PathOf(TarnikCenter::PATH_TARNIK_EVENT); }
// The file name is the bare decimal id, which is roughly the file's creation time, so sorting by
// id sorts by age.
fs::path EventFile(int64_t id) { return EventDir() / std::to_string(id); }

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void Remove(const fs::path& path) {
    std::error_code ec;
    // A file that was already gone gives false without an error code, so only real failures are
    // logged.
    if (!fs::remove(path, ec) && ec) LogError("Cannot delete " + path.filename().string() + ": " + ec.message());
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is checked: an empty file sets the fail bit on the string stream, yet
    // it should count as read and give an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Writes beside the file and renames over it, so a crash mid-write leaves the old content whole.
bool WriteText(const fs::path& path, std::string_view text) {
    std::error_code ec;
    // The error code is not looked at here; a folder that could not be made shows up when the
    // temporary file fails to open.
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows does not rename a
        // file that is open this way. The flush brings write errors out while they can still be
        // reported.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        out.flush();
        if (!out) {
            LogError("Cannot write " + path.filename().string());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        LogError("Cannot write " + path.filename().string() + ": " + ec.message());
        Remove(temp);
        return false;
    }
    return true;
}

bool WriteJson(const fs::path& path, const JToken& token) { return WriteText(path, token.ToString()); }

// The JSON text of a file; null when the file is missing, empty, or not of the wanted kind (an
// unreadable file is logged).
JTokenPtr ReadJson(const fs::path& path, bool wantArray) {
    std::optional<std::string> text = ReadText(path);
    if (!text) return nullptr;
    try {
        JTokenPtr token = JToken::Parse(*text);
        // A parse failure and a token of the wrong kind both fall through to the log line below,
        // whereas a file that cannot be opened has already returned silently.
        if (token && (wantArray ? token->IsArray() : token->IsObject())) return token;
    } catch (const std::exception&) {
    }
    LogError("Unreadable file " + path.filename().string() + (wantArray ? ": not a JSON array" : ": not a JSON object"));
    return nullptr;
}

// Accepts the text only if all of it is one number that fits. "1700000000" parses, while
// "1700000000.tmp", an empty text and an overflowing number give nullopt, and that is what keeps
// temporary and set-aside files out of EventIds.
std::optional<int64_t> ParseLong(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The event files, by id, oldest first.
std::vector<int64_t> EventIds() {
    std::vector<int64_t> ids;
    std::error_code ec;
    // The error-code forms do not throw, so a missing folder gives an empty list.
    for (fs::directory_iterator it(EventDir(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (auto id = ParseLong(it->path().filename().string())) ids.push_back(*id);
    }
    // Directory order is unspecified, and callers rely on the front being the oldest file and the
    // back the newest.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Picks a path without creating the file. If 1700000000 is taken, 1700000001 is tried next, so two
// files begun in one second do not collide.
fs::path NextFreeLogFile() {
    int64_t id = Now();
    while (Exists(EventFile(id))) ++id;
    return EventFile(id);
}

std::string NewGuid() {
    static std::mt19937_64 random{std::random_device{}() ^ uint64_t(engine::Clock::UnixMilliseconds())};
    uint64_t halves[2] = {random(), random()};
    halves[0] = (halves[0] & ~uint64_t(0xF000)) | 0x4000;  // version 4
    // Forces the top two bits to 10, the standard UUID variant, and leaves the next two random. A
    // leading digit of f becomes 3 and then b, so the result is 8, 9, a or b.
    halves[1] = (halves[1] & ~(uint64_t(0xC) << 60)) | (uint64_t(0x8) << 60);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint64_t half : halves) {
        // Takes the highest four bits first, giving 16 digits per half and 32 in all, without
        // dashes.
        for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(half >> shift) & 0xF];
    }
    return text;
}

// RFC 1951 stream, no zlib or gzip wrapper.
std::string RawDeflate(std::string_view input) {
    z_stream stream{};
    // Negative window bits ask zlib for the bare stream, here with a 2^15 byte window.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflate init failed");
    }
    // Sized for the worst case, so a single deflate call with Z_FINISH can complete and no output
    // loop is needed.
    std::string out(deflateBound(&stream, uLong(input.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Runs before the result is checked, so the throw below does not leak zlib's internal state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

std::string BaseAddress() {
    // Read on each call, so a changed setting applies to the next request. Trailing slashes go
    // because callers append paths that begin with one; a value of only slashes ends up empty and
    // means offline.
    std::string base = kBaseUrl.Get();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// --- event log ---------------------------------------------------------------------------------

void WriteSession(int64_t last) {
    State& s = S();
    JObjectPtr session = JObject::New();
    // The file is replaced whole each time. Its "last" is the latest moment the session was known
    // to be alive, which Init uses to decide whether to resume it or when to date its close.
    session->Add("se", s.sessionID);
    session->Add("start", s.sessionStart);
    session->Add("last", last);
    WriteJson(PathOf(TarnikCenter::PATH_SESSION), *session);
}

// Rolls over to a new file once the current one holds a full batch, dropping files too old to send.
void CheckLogFull() {
    State& s = S();
    if (s.logList->Count() < TarnikCenter::LOG_BATCH_LIMIT) return;
    const int64_t now = Now();
    const int64_t maxAge = kEventMaxAge.Get();
    for (int64_t id : EventIds()) {
        const fs::path file = EventFile(id);
        // The ids are sorted, so everything before this point is older than the current file, and
        // the current file itself is never dropped.
        if (file == s.curLogFile) break;
        // The id serves as the file's age. With the default limit of 1209600 seconds, file
        // 1700000000 is dropped from 1701209600 on.
        if (now - id >= maxAge) {
            engine::Log::Info(kPrefix + std::string("Dropping unsent old event file ") + std::to_string(id));
            Remove(file);
        }
    }
    s.curLogFile = NextFreeLogFile();
    // Must change together with curLogFile, or the next save would copy the old events into the
    // new file.
    s.logList = JArray::New();
}

void MergePendingLog() {
    State& s = S();
    if (s.pendingList->Count() == 0) return;
    // Called first so that a full file is not extended. The pending events are then added in one
    // go, which can take the file past the limit; SendLogs splits such a file.
    CheckLogFull();
    for (JToken& event : *s.pendingList) s.logList->Add(JTokenPtr(&event));
    s.pendingList = JArray::New();
    // Written before the pending file is deleted, so a crash in between leaves the events stored
    // twice and not lost.
    WriteJson(s.curLogFile, *s.logList);
    const fs::path pending = PathOf(TarnikCenter::PATH_TARNIK_EVENT_PENDING);
    if (Exists(pending)) Remove(pending);
    CheckLogFull();
}

void AddLog(JObjectPtr event) {
    State& s = S();
    // The current file may be the one being sent, and its answer will delete or rewrite it, so
    // events that arrive meanwhile are kept in a separate list and file.
    if (!s.isSendingLog) {
        CheckLogFull();
        s.logList->Add(std::move(event));
        WriteJson(s.curLogFile, *s.logList);
    } else {
        s.pendingList->Add(std::move(event));
        WriteJson(PathOf(TarnikCenter::PATH_TARNIK_EVENT_PENDING), *s.pendingList);
    }
}

void NewSession() {
    State& s = S();
    s.sessionID = NewGuid();
    s.sessionStart = Now();
    WriteSession(s.sessionStart);
    JObjectPtr open = JObject::New();
    open->Add("type", "open");
    open->Add("sid", s.sessionID);
    open->Add("time", s.sessionStart);
    // A session opened before any account is known carries no uid; the later login event supplies
    // it under the same session id.
    if (s.curUid && !s.curUid->empty()) open->Add("uid", *s.curUid);
    AddLog(std::move(open));
}

// Uses the current session id, so it must be called before NewSession replaces it. The caller
// chooses the time, which may lie in the past.
void AddClose(int64_t time) {
    JObjectPtr close = JObject::New();
    close->Add("type", "close");
    close->Add("sid", S().sessionID);
    close->Add("time", time);
    AddLog(std::move(close));
}

// Values older versions kept as plain preference entries move into the files, once.
void MigratePrefs() {
    using engine::PlayerPrefs;
    bool changed = false;
    if (PlayerPrefs::HasKey(TarnikCenter::PREF_HB_INTERVAL)) {
        JObjectPtr param = JObject::New();
        param->Add("hbInterval", PlayerPrefs::GetInt(TarnikCenter::PREF_HB_INTERVAL));
        WriteJson(PathOf(TarnikCenter::PATH_PARAM), *param);
        PlayerPrefs::DeleteKey(TarnikCenter::PREF_HB_INTERVAL);
        changed = true;
    }
    if (PlayerPrefs::HasKey(TarnikCenter::PREF_CONFIG)) {
        WriteText(PathOf(TarnikCenter::PATH_CONFIG), PlayerPrefs::GetString(TarnikCenter::PREF_CONFIG));
        PlayerPrefs::DeleteKey(TarnikCenter::PREF_CONFIG);
        changed = true;
    }
    int64_t alive = 0;
    if (PlayerPrefs::HasKey(TarnikCenter::PREF_SE_ALIVE)) {
        // An unreadable time becomes 0, which fails the start check below, so the old session is
        // discarded.
        alive = ParseLong(PlayerPrefs::GetString(TarnikCenter::PREF_SE_ALIVE)).value_or(0);
        PlayerPrefs::DeleteKey(TarnikCenter::PREF_SE_ALIVE);
        changed = true;
    }
    if (PlayerPrefs::HasKey(TarnikCenter::PREF_SE_NOW)) {
        const std::string entry = PlayerPrefs::GetString(TarnikCenter::PREF_SE_NOW);
        const size_t comma = entry.find(',');
        if (comma != std::string::npos) {
            const std::string sid = entry.substr(0, comma);
            const size_t next = entry.find(',', comma + 1);
            // Takes the text between the first and second comma, or to the end without a second.
            // In "ab,1700000000,x" the commas are at 2 and 13, so 13 - 2 - 1 = 10 characters are
            // parsed.
            const std::optional<int64_t> start =
                ParseLong(std::string_view(entry).substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
            if (start && *start > 0 && !sid.empty() && *start <= alive) {
                JObjectPtr session = JObject::New();
                session->Add("se", sid);
                session->Add("start", *start);
                session->Add("last", alive);
                WriteJson(PathOf(TarnikCenter::PATH_SESSION), *session);
            }
        }
        PlayerPrefs::DeleteKey(TarnikCenter::PREF_SE_NOW);
        changed = true;
    }
    if (PlayerPrefs::HasKey(TarnikCenter::PREF_SE_LOG)) {
        // Stored as it is; whether it is a JSON array is checked when the file is read back.
        WriteText(NextFreeLogFile(), PlayerPrefs::GetString(TarnikCenter::PREF_SE_LOG));
        PlayerPrefs::DeleteKey(TarnikCenter::PREF_SE_LOG);
        changed = true;
    }
    // Saved at once: a migration run twice would send the old log twice.
    if (changed) PlayerPrefs::Save();
}

void ReadValues() {
    State& s = S();
    s.loaded = true;
    std::error_code ec;
    fs::create_directories(EventDir(), ec);
    if (ec) LogError("Cannot create the event folder: " + ec.message());
    // Has to run before the reads below, because it writes the very files they load.
    MigratePrefs();

    if (JTokenPtr param = ReadJson(PathOf(TarnikCenter::PATH_PARAM), false)) {
        s.hbInterval = (*param)["hbInterval"]->OptInt(0);
    }
    JTokenPtr config = ReadJson(PathOf(TarnikCenter::PATH_CONFIG), false);
    s.config = config ? config->AsObject() : JObject::New();

    const std::vector<int64_t> ids = EventIds();
    s.curLogFile.clear();
    if (!ids.empty()) {
        const fs::path newest = EventFile(ids.back());
        JTokenPtr events = ReadJson(newest, true);
        // Only a readable newest file with room left is continued. Otherwise it stays on disk for
        // SendLogs to deal with, and new events start another file.
        if (events && events->Count() < TarnikCenter::LOG_BATCH_LIMIT) {
            s.logList = events->AsArray();
            s.curLogFile = newest;
        }
    }
    if (s.curLogFile.empty()) s.curLogFile = NextFreeLogFile();

    const fs::path pending = PathOf(TarnikCenter::PATH_TARNIK_EVENT_PENDING);
    // This file is left behind when a run ends during an upload. The merge needs curLogFile and
    // logList, so it comes after they are set.
    if (Exists(pending)) {
        JTokenPtr events = ReadJson(pending, true);
        s.pendingList = events ? events->AsArray() : JArray::New();
        MergePendingLog();
    }
}

void EnsureLoaded() {
    if (!S().loaded) ReadValues();
}

// --- upload ------------------------------------------------------------------------------------

void OnUploadAnswer(uint64_t gen, const fs::path& sendingFile, const JArrayPtr& keptAside,
                    const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                    const JTokenPtr& ret) {
    if (gen != generation) return;
    State& s = S();
    s.upload.reset();
    if (netErr) {
        // The file stays and goes out again later.
        s.uploadErrors.Report(kPrefix + std::string("Report failed: ") + *netErr, engine::Clock::Monotonic());
        // The sent file is still whole, so the waiting events can simply be appended to the
        // current file.
        MergePendingLog();
        s.isSendingLog = false;
        return;
    }
    s.uploadErrors.Recovered(kPrefix + std::string("Reports are sent again"));
    // A refusal by the backend is only logged; the batch still counts as delivered and is not sent
    // again.
    if (err) LogError("Report error: " + *err);
    // Without kept-aside events the whole file was sent and goes. Otherwise the file is rewritten
    // with just the unsent rest. In both cases logList must follow if this is the current file.
    if (!keptAside) {
        Remove(sendingFile);
        if (sendingFile == s.curLogFile) {
            s.logList = JArray::New();
            s.curLogFile = NextFreeLogFile();
        }
    } else {
        WriteJson(sendingFile, *keptAside);
        if (sendingFile == s.curLogFile) s.logList = keptAside;
    }
    // Has to come after the sent file was removed or rewritten, or the waiting events would be
    // written into it and then lost.
    MergePendingLog();
    s.isSendingLog = false;

    if (ret && ret->IsObject()) {
        // An answer without this value gives 0 and so switches heartbeats off.
        const int32_t hb = (*ret)["hbTime"]->OptInt(0);
        if (hb != s.hbInterval) {
            s.hbInterval = hb;
            JObjectPtr param = JObject::New();
            param->Add("hbInterval", hb);
            WriteJson(PathOf(TarnikCenter::PATH_PARAM), *param);
        }
        JTokenPtr config = (*ret)["config"];
        if (config->IsObject()) {
            s.config = config->AsObject();
            WriteJson(PathOf(TarnikCenter::PATH_CONFIG), *s.config);
        }
        // Raised for each answer that is an object, even one without a configuration; listeners
        // then get the one already held.
        TarnikCenter::OnConfigInited.Raise(s.config);
    }
}

// Starts the upload of the oldest event file; false when none started.
bool SendLogs() {
    State& s = S();
    if (s.isSendingLog) return false;
    // Without an address there is nobody to send to; the files wait.
    if (BaseAddress().empty()) return false;
    const std::vector<int64_t> ids = EventIds();
    if (ids.empty()) return false;
    // Each early return below must clear this again, or no later upload would start and events
    // would pile up in the pending list.
    s.isSendingLog = true;
    const fs::path sendingFile = EventFile(ids.front());
    JTokenPtr events = ReadJson(sendingFile, true);
    if (!events) {
        // Kept aside under another name, so it neither blocks the others nor is lost.
        fs::path aside = sendingFile;
        // The suffix makes the name unparsable as an id, so EventIds skips the file from now on.
        aside += ".bad";
        std::error_code ec;
        fs::rename(sendingFile, aside, ec);
        if (ec) Remove(sendingFile);
        s.isSendingLog = false;
        return false;
    }
    JArrayPtr all = events->AsArray();
    JArrayPtr batch = all;
    JArrayPtr keptAside;
    if (all->Count() > TarnikCenter::LOG_BATCH_LIMIT) {
        batch = JArray::New();
        keptAside = JArray::New();
        int index = 0;
        // Keeps the order. If the limit were 100 and the file held 130 events, the first 100 would
        // be sent and the last 30 kept for the next upload.
        for (JToken& event : *all) (index++ < TarnikCenter::LOG_BATCH_LIMIT ? batch : keptAside)->Add(JTokenPtr(&event));
    }
    bool hasOpen = false;
    for (JToken& event : *batch) {
        if (event.IsObject() && event["type"]->OptString() == "open") hasOpen = true;
    }
    JObjectPtr body = JObject::New();
    body->Add("logs", batch);
    body->Add("time", Now());
    // Application and device data go along only with a batch that opens a session.
    if (hasOpen) {
        const std::string appId = s.appConfig ? s.appConfig->AppID() : std::string();
        // The file stays, and since false is returned Update tries again at its next check.
        if (appId.empty()) {
            s.uploadErrors.Report(kPrefix + std::string("Report failed: AppID is null"), engine::Clock::Monotonic());
            s.isSendingLog = false;
            return false;
        }
        JObjectPtr info = s.appConfig->DeviceInfo();
        body->Add("appId", appId);
        body->Add("pkgType", s.appConfig->PkgType());
        body->Add("pkgVersion", s.appConfig->PkgVersion());
        body->Add("udid", s.appConfig->UDID());
        body->Add("info", info ? JTokenPtr(info) : JTokenPtr(JObject::New()));
    }
    // Captured by value, so the answer can tell whether Reset has run since the request was made.
    const uint64_t gen = generation;
    TarnikCenter::RequestAPI("Report.Upload", body,
                             [gen, sendingFile, keptAside](const std::optional<std::string>& netErr,
                                                           const std::optional<std::string>& err, const JTokenPtr& ret) {
                                 OnUploadAnswer(gen, sendingFile, keptAside, netErr, err, ret);
                             });
    return true;
}

}  // namespace

// --- ConfigInitedEvent -----------------------------------------------------------------------------

int ConfigInitedEvent::Add(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ConfigInitedEvent::Remove(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ConfigInitedEvent::Raise(const JObjectPtr& config) {
    // A copy: a listener may subscribe or unsubscribe.
    const std::vector<std::pair<int, Listener>> listeners = listeners_;
    // Each call is guarded by itself, so one failing listener does not keep the configuration from
    // the rest. A listener removed during the round is still called in it.
    for (const auto& [id, listener] : listeners) {
        try {
            listener(config);
        } catch (const std::exception& e) {
            LogError(std::string("Configuration listener failed: ") + e.what());
        } catch (...) {
            LogError("Configuration listener failed");
        }
    }
}

// --- TarnikCenter ----------------------------------------------------------------------------------

ConfigInitedEvent TarnikCenter::OnConfigInited;

const engine::Setting<std::string>& TarnikCenter::BaseUrlSetting() { return kBaseUrl; }
const engine::Setting<double>& TarnikCenter::TimeoutSetting() { return kTimeout; }
const engine::Setting<int64_t>& TarnikCenter::EventMaxAgeSetting() { return kEventMaxAge; }

// Runs at the start and again on each return from a pause, so every step has to bear repetition.
void TarnikCenter::Init(std::shared_ptr<TarnikConfig> config) {
    State& s = S();
    EnsureLoaded();
    s.appConfig = std::move(config);
    if (IsOffline() && !s.saidOffline) {
        s.saidOffline = true;
        engine::Log::Info(kPrefix + std::string("No backend address is set (backend.url): the game plays offline and "
                                                "keeps its events on disk"));
    }

    int64_t last = 0;
    if (Exists(PathOf(PATH_SESSION))) {
        if (JTokenPtr session = ReadJson(PathOf(PATH_SESSION), false)) {
            s.sessionID = (*session)["se"]->OptString();
            s.sessionStart = (*session)["start"]->OptLong(0);
            last = (*session)["last"]->OptLong(0);
        } else {
            s.sessionID.clear();  // an unreadable session file: no session
        }
    }
    const int64_t now = Now();
    // Starts afresh when there is no session, when its end lies before its start, or when the
    // clock now reads earlier than the last save.
    if (s.sessionID.empty() || last < s.sessionStart || now < last) {
        NewSession();
    } else if (now - last > SESSION_INTERVAL) {
        // Dated to when the session was last alive, not to now, so the time away is not counted.
        // After a shorter gap the session simply continues.
        AddClose(last);
        NewSession();
    }

    // A pointer that is set may still belong to an object about to be destroyed, so that case also
    // gets a new one.
    if (!instance || instance->destroyPending() || instance->gameObject()->destroyPending()) {
        engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
        engine::Object::DontDestroyOnLoad(go);
        instance = go->AddComponent<TarnikCenter>();
    }
    // Hands out the stored configuration, possibly an empty object, without waiting for the
    // backend. Only listeners added before this point receive it.
    if (OnConfigInited.HasSubscribers()) OnConfigInited.Raise(s.config);
}

void TarnikCenter::SetAccount(const std::string& uid, const std::string& name) {
    State& s = S();
    EnsureLoaded();
    // The same uid again is ignored, even if the name differs.
    if (s.curUid == uid) return;
    // Leaving a real account ends its session, while the first login keeps the session that was
    // opened without one.
    if (s.curUid && !s.curUid->empty()) {
        AddClose(Now());
        NewSession();
    }
    s.curUid = uid;
    JObjectPtr login = JObject::New();
    login->Add("type", "login");
    login->Add("time", Now());
    login->Add("sid", s.sessionID);
    login->Add("uid", uid);
    login->Add("name", name);
    AddLog(std::move(login));
}

void TarnikCenter::RequestAPI(std::string_view name, JTokenPtr params, ApiCallback cb) {
    std::string path(name);
    // Turns the API name into a path: "Feedback.RedPoint" becomes "feedback/redpoint".
    for (char& c : path) c = c == '.' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    const bool noBackend = BaseAddress().empty();
    engine::HttpRequestSpec options;
    options.method = engine::HttpMethod::Post;
    if (noBackend) {
        // Refused by the engine without a connection; reported in the next frame. Playing offline
        // is normal: Init has said so once.
    } else {
        options.url = BASE_URL() + path;
        JObjectPtr envelope = JObject::New();
        // A copy, so the caller's token keeps its name.
        envelope->Add("P", params ? params->Copy() : JTokenPtr(JNull::New()));
        options.body = RawDeflate(envelope->ToString());
        options.headers = {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}};
        options.timeout = kTimeout.Get();
    }
    std::shared_ptr<engine::HttpRequest> request =
        engine::Http::Send(std::move(options), [cb = std::move(cb), noBackend](engine::HttpRequest& www) {
            if (!cb) return;
            // The callback gets a transport or format failure in its first argument, a backend
            // error text in its second, or the result in its third.
            if (noBackend) return cb(std::string(kNoBackendError), std::nullopt, nullptr);
            if (!www.error().empty()) return cb(www.error(), std::nullopt, nullptr);
            JTokenPtr answer;
            try {
                answer = JToken::Parse(www.text());
            } catch (const std::exception&) {
                answer = nullptr;
            }
            if (!answer || !answer->IsObject()) {
                // The answer itself is not logged: it may carry anything.
                S().formatErrors.Report(kPrefix + std::string(kFormatError) + " (" + std::to_string(www.text().size()) +
                                            " bytes)",
                                        engine::Clock::Monotonic());
                return cb(std::string(kFormatError), std::nullopt, nullptr);
            }
            S().formatErrors.Recovered(kPrefix + std::string("Answers read again"));
            JTokenPtr error = (*answer)["E"];
            if (error->IsString()) return cb(std::nullopt, error->AsString(), nullptr);
            return cb(std::nullopt, std::nullopt, (*answer)["P"]);
        });
    // Kept so that Reset can abort the upload; OnUploadAnswer lets go of it.
    if (name == "Report.Upload") S().upload = request;
}

void TarnikCenter::CheckFeedbackRedPoint(const JTokenPtr& /*ignored*/, std::function<void(bool)> cb) {
    const State& s = S();
    JObjectPtr params = JObject::New();
    params->Add("appId", s.appConfig ? s.appConfig->AppID() : std::string());
    params->Add("udid", s.appConfig ? s.appConfig->UDID() : std::string());
    params->Add("uid", s.curUid);
    RequestAPI("Feedback.RedPoint", params,
               [cb = std::move(cb)](const std::optional<std::string>&, const std::optional<std::string>&,
                                    const JTokenPtr& ret) {
                   // A failed request, a missing result and anything but a true boolean all come
                   // out as false.
                   if (cb) cb(ret && ret->IsBool() && ret->AsBool());
               });
}

const std::shared_ptr<TarnikConfig>& TarnikCenter::AppConfig() { return S().appConfig; }
const std::optional<std::string>& TarnikCenter::CurUid() { return S().curUid; }
JObjectPtr TarnikCenter::Config() { return S().config; }

bool TarnikCenter::IsOffline() { return BaseAddress().empty(); }

std::string TarnikCenter::BASE_URL() {
    const std::string base = BaseAddress();
    return base.empty() ? std::string() : base + "/api/";
}

std::string TarnikCenter::CheckUpdateURL() {
    const std::string base = BaseAddress();
    return base.empty() ? std::string() : base + "/api/update/check";
}

std::string TarnikCenter::FeedBackURL() {
    const State& s = S();
    const std::string base = BaseAddress();
    if (base.empty()) return {};
    const std::string uid = engine::UrlEncode(s.curUid.value_or(""));
    if (!s.appConfig) return base + "/feedback?uid=" + uid;
    return base + "/feedback?appId=" + engine::UrlEncode(s.appConfig->AppID()) +
           "&udid=" + engine::UrlEncode(s.appConfig->UDID()) + "&uid=" + uid;
}

const std::string& TarnikCenter::sessionID() { return S().sessionID; }
int64_t TarnikCenter::sessionStart() { return S().sessionStart; }
int32_t TarnikCenter::hbInterval() { return S().hbInterval; }
bool TarnikCenter::isSendingLog() { return S().isSendingLog; }
const fs::path& TarnikCenter::curLogFile() { return S().curLogFile; }

void TarnikCenter::Reset() {
    // Bumped before the abort, so an answer the abort may trigger already counts as belonging to
    // the former run.
    ++generation;
    State& s = S();
    if (s.upload) s.upload->Abort();
    if (instance) {
        engine::Object::DestroyImmediate(instance->gameObject());
        instance = nullptr;
    }
    OnConfigInited.Clear();
    // Last, so that nothing run by the teardown above leaves traces in the new state. The files on
    // disk remain and are read again by the next Init or SetAccount.
    s = State();
}

TarnikCenter::~TarnikCenter() {
    // The check keeps a late destruction of an old object from clearing the pointer to its
    // successor.
    if (instance == this) instance = nullptr;
}

void TarnikCenter::Update() {
    State& s = S();
    // Unscaled time keeps the timers running at real speed when the game is slowed or paused.
    const double dt = engine::Time::unscaledDeltaTime();
    if (engine::Http::Reachable()) {
        checkSendLogTimer_ += dt;
        if (checkSendLogTimer_ >= 1) {
            checkSendLogTimer_ = 0;
            const int64_t now = Now();
            // The time moves on only if an upload really started, so a failed start is tried again
            // about a second later and not after the full interval.
            if (now - lastSendLog_ > LOG_SEND_INTERVAL && SendLogs()) lastSendLog_ = now;
        }
        if (s.hbInterval > 0) {
            heartbeatTimer_ += dt;
            if (heartbeatTimer_ >= s.hbInterval) {
                heartbeatTimer_ = 0;
                JObjectPtr params = JObject::New();
                params->Add("sessionId", s.sessionID);
                // No callback is passed, so the outcome of a heartbeat is ignored.
                RequestAPI("Report.Alive", params, {});
            }
        }
    }
    // Outside the network check, so offline play is recorded too. After a crash, the saved end of
    // the session is about five seconds old at most while frames keep running.
    setAliveTimer_ += dt;
    if (setAliveTimer_ >= 5) {
        setAliveTimer_ = 0;
        WriteSession(Now());
    }
}

void TarnikCenter::OnApplicationPause(bool paused) {
    if (paused) {
        engine::PlayerPrefs::SetString(PREF_SE_ALIVE, std::to_string(Now()));
    } else {
        // The parameter is taken by value, so passing the held configuration hands over a copy of
        // the pointer. Init then decides from the time away whether the session goes on.
        Init(S().appConfig);
    }
}

void TarnikCenter::OnApplicationQuit() { engine::PlayerPrefs::SetString(PREF_SE_ALIVE, std::to_string(Now())); }

void TarnikCenter::OnDestroy() {
    engine::PlayerPrefs::SetString(PREF_SE_ALIVE, std::to_string(Now()));
    OnConfigInited.Clear();
    if (instance == this) instance = nullptr;
}

}  // namespace Plume::TarnikCenter
