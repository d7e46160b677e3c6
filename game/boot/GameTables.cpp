/*
 * Decides whether the shipped JSON data is fit to start on, and gives up at the first file that is
 * not. Check loads the required names as resources first, then reads the other .json files lying
 * directly in the resources folder, and puts each text through the same Unreadable test. Only the
 * outer shape is tested, an object or an array; rows and fields are not looked at.
 */
#include "game/boot/GameTables.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "json/JToken.h"

namespace Game {

namespace fs = std::filesystem;

namespace {

std::string Problem(const std::string& file, const std::string& why) {
    return "the game's data file resources/" + file + " cannot be read (" + why + "); the saved game is untouched";
}

// Why the text is no table: empty, not JSON, or JSON of another kind than an object or an array.
std::optional<std::string> Unreadable(const std::string& text) {
    // Tested before parsing, so that a blank file gets a plain reason instead of a parser's
    // message.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "it is empty";
    try {
        const Plume::Data::Json::JTokenPtr token = Plume::Data::Json::JToken::Parse(text);
        if (!token || !(token->IsObject() || token->IsArray())) return std::string("it holds no table");
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& GameTables::Required() {
    static const std::vector<std::string> tables = {"Config",      "LandData",     "LandEvolve",  "LandLimit",
                                                    "LandEvoGain", "Likability",   "AnimalData",  "ProduceData",
                                                    "WeatherData", "FragmentBuff", "FeedData"};
    return tables;
}

std::optional<std::string> GameTables::Check() {
    // Files the first loop has passed, so that the folder scan does not parse them a second time.
    std::set<fs::path> checked;
    for (const std::string& name : Required()) {
        const auto asset = engine::Resources::LoadText(name);
        if (!asset) return Problem(name + ".json", "it is missing");
        if (auto why = Unreadable(asset->text())) return Problem(asset->file().filename().string(), *why);
        checked.insert(asset->file());
    }
    // Every other shipped JSON file beside them, in name order.
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(engine::Paths::ResourcesDir(), error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // The directory gives its entries in no fixed order; sorted, the same file is named on every
    // start when several are bad.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (checked.count(file)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file sets the fail bit of text, not of in, so it gets past this line and is
        // reported as empty by the next.
        if (!in) return Problem(file.filename().string(), "it cannot be opened");
        if (auto why = Unreadable(text.str())) return Problem(file.filename().string(), *why);
    }
    return std::nullopt;
}

}  // namespace Game
