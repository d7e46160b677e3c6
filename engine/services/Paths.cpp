/*
 * Works out the two data folders, each from its setting first and then from fallbacks tried in
 * order. The writable one falls back on the environment, the user's home and at last the working
 * directory. The read-only one falls back on a search above the executable, then on the source
 * path fixed at compile time; that last path and a configured one are returned without checking
 * that they exist.
 */
#include "engine/services/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "engine/services/Log.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const Setting<std::string> kDataDir{"data-dir", "",
                                    "Writable data folder (empty: $XDG_DATA_HOME/park, else ~/.local/share/park)"};
const Setting<std::string> kResourcesDir{
    "resources-dir", "", "Read-only data folder (empty: the resources/ folder beside or above the executable)"};

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Reached when HOME is unset or empty; an empty path is returned when the password entry gives
    // no folder either.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

fs::path DefaultDataDir() {
    // XDG: a relative value is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "park";
    fs::path home = HomeDir();
    if (!home.empty()) return home / ".local" / "share" / "park";
    return fs::current_path() / "park-data";
}

fs::path FindResourcesAboveExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        fs::path candidate = dir / "resources";
        if (fs::is_directory(candidate, ec)) return candidate;
        // The parent of the root is the root itself, so the loop would never end without this
        // stop. For /opt/park/bin/game it tries /opt/park/bin, /opt/park, /opt and /.
        if (dir == dir.root_path()) break;
    }
    return {};
}

// This file sits at engine/services/ in the source tree; the compiler gives its full path.
fs::path SourceTreeResources() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources"; }

}  // namespace

fs::path Paths::DataDir() {
    std::string configured = kDataDir.Get();
    fs::path dir = configured.empty() ? DefaultDataDir() : fs::path(configured);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) Log::Error("[Paths] cannot create the data folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

fs::path Paths::ResourcesDir() {
    std::string configured = kResourcesDir.Get();
    if (!configured.empty()) return configured;
    fs::path found = FindResourcesAboveExecutable();
    if (!found.empty()) return found;
    return SourceTreeResources();
}

}  // namespace engine
