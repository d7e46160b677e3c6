// Every sprite that the game names has a picture: an authored file in resources/ (its own or its
// atlas's texture) or an icon the icon table maps, written by the build into the generated folder.
//
// What counts as a named sprite:
// - in templates (resources/**/*.template.json), every "sprite" field, with the node that holds it;
// - in the tables: each entry of the sprite table "Sprites", and the names the game looks up in it
//   (a land's "land_<id>" and "landup_<id>" for each row of "LandData", "<id>" for each kind of
//   "AnimalData", "<type>" for each technology of "ProduceData"), the item icons "Item_<n>", and the
//   likability emojis of "Likability" in the atlas "Illustration";
// - in the code (every .cpp and .h outside tests/, bench/, fuzz/, build folders), every string literal
//   of the form "<atlas>:<sprite>" whose atlas exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Pictures.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Value.h"
#include "engine/services/Settings.h"

namespace fs = std::filesystem;
using engine::Value;

namespace {

constexpr std::string_view kHowToFix =
    "To fix: give each sprite a picture, either an SVG of ours under resources/<atlas>/<sprite>.svg, or an "
    "icon of the icon set mapped in resources/SpriteIcons.json (\"<atlas>:<sprite>\": \"<icon name>\"); a "
    "sprite that a table names must also be an entry of its atlas (resources/<atlas>.atlas.json).";

struct SpriteUse {
    std::string key;    // "<atlas>:<sprite>"
    std::string where;  // file and node, or file:line
};

const fs::path& Root() {
    static const fs::path root = PARK_SOURCE_DIR;
    return root;
}
fs::path Resources() { return Root() / "resources"; }

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Value Json(const fs::path& path) {
    std::string error;
    std::optional<Value> doc = engine::ParseJson(Read(path), &error);
    if (!doc) ADD_FAILURE() << path << ": " << error;
    return doc ? *doc : Value();
}

std::string Relative(const fs::path& path) { return fs::relative(path, Root()).generic_string(); }

void SpritesInTemplateNode(const Value& node, const std::string& where, std::vector<SpriteUse>& uses) {
    if (!node.isObject()) return;
    const Value* name = node.Find("name");
    const std::string here = where + "/" + (name && name->isString() ? name->asString() : "?");
    if (const Value* components = node.Find("components"); components && components->isArray()) {
        for (const Value& component : components->items()) {
            const Value* fields = component.Find("fields");
            if (!fields || !fields->isObject()) continue;
            const Value* sprite = fields->Find("sprite");
            if (sprite && sprite->isString() && !sprite->asString().empty()) uses.push_back({sprite->asString(), here});
        }
    }
    if (const Value* children = node.Find("children"); children && children->isArray()) {
        for (const Value& child : children->items()) SpritesInTemplateNode(child, here, uses);
    }
}

// The sprite table: its names to the sprite keys they stand for.
std::map<std::string, std::string> SpriteTable(std::vector<SpriteUse>& uses) {
    const Value doc = Json(Resources() / "Sprites.json");
    std::map<std::string, std::string> names;
    const Value* sprites = doc.Find("Sprites");
    const Value* spriteNames = doc.Find("SpriteNames");
    if (!sprites || !spriteNames || !sprites->isArray() || !spriteNames->isArray()) {
        ADD_FAILURE() << "resources/Sprites.json: no \"Sprites\" and \"SpriteNames\" lists";
        return names;
    }
    EXPECT_EQ(sprites->size(), spriteNames->size()) << "resources/Sprites.json: the lists pair up by place";
    for (size_t i = 0; i < sprites->size() && i < spriteNames->size(); ++i) {
        const std::string key = sprites->items()[i].isString() ? sprites->items()[i].asString() : "";
        const std::string name = spriteNames->items()[i].isString() ? spriteNames->items()[i].asString() : "";
        uses.push_back({key, "resources/Sprites.json: Sprites[" + std::to_string(i) + "]"});
        names.emplace(name, key);
    }
    return names;
}

std::vector<int64_t> Column(const std::string& table, const std::string& column) {
    std::vector<int64_t> out;
    const Value doc = Json(Resources() / (table + ".json"));
    for (const Value& row : doc.items()) {
        if (const Value* v = row.Find(column); v && v->isNumber()) out.push_back(v->asInt());
    }
    return out;
}

std::vector<SpriteUse> SpritesOfTheGame() {
    std::vector<SpriteUse> uses;
    for (const auto& entry : fs::recursive_directory_iterator(Resources())) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 14 && file.ends_with(".template.json"))
            SpritesInTemplateNode(Json(entry.path()), Relative(entry.path()) + ":", uses);
    }

    // Names looked up in the sprite table, each standing for the sprite the table pairs it with.
    const std::map<std::string, std::string> table = SpriteTable(uses);
    auto byName = [&](const std::string& name, const std::string& where) {
        auto it = table.find(name);
        uses.push_back({it == table.end() ? "Sprites.json:" + name : it->second, where});
    };
    for (int64_t id : Column("LandData", "ID")) {
        byName("land_" + std::to_string(id), "resources/LandData.json: the icon of land " + std::to_string(id));
        byName("landup_" + std::to_string(id), "resources/LandData.json: the evolve icon of land " + std::to_string(id));
    }
    for (int64_t id : Column("AnimalData", "AnimalID"))
        byName(std::to_string(id), "resources/AnimalData.json: the icon of animal " + std::to_string(id));
    {
        // The technologies are the columns "GainVal_<type>".
        const Value doc = Json(Resources() / "ProduceData.json");
        std::set<std::string> types;
        for (const Value& row : doc.items()) {
            for (const Value::Member& m : row.members()) {
                if (m.key.starts_with("GainVal_")) types.insert(m.key.substr(8));
            }
        }
        for (const std::string& type : types) byName(type, "resources/ProduceData.json: the icon of technology " + type);
    }
    for (int i = 0; i <= 8; ++i) uses.push_back({"Atlas/Sprites:Item_" + std::to_string(i), "the item icons"});
    {
        const Value doc = Json(Resources() / "Likability.json");
        for (const Value& row : doc.items()) {
            if (const Value* e = row.Find("Emoji"); e && e->isString())
                uses.push_back({"Illustration:" + e->asString(), "resources/Likability.json: Emoji"});
        }
    }

    // Literal sprite keys in the code.
    const std::regex literal(R"re("([A-Za-z0-9_]+(?:/[A-Za-z0-9_]+)*):([A-Za-z0-9_]+)")re");
    const std::set<std::string> notCode = {"tests", "bench", "fuzz", "build", "scripts", "cmake", "resources"};
    for (auto it = fs::recursive_directory_iterator(Root()); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (it.depth() == 0 && it->is_directory()) {
            const std::string top = path.filename().string();
            if (notCode.count(top) || top.starts_with("build") || top.starts_with(".")) it.disable_recursion_pending();
            continue;
        }
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        std::istringstream lines(Read(path));
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            const std::string code = line.substr(0, line.find("//"));
            for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
                // The start of a key built at run time ("Atlas/Icons:item_" + n) is not a key.
                const size_t after = code.find_first_not_of(' ', static_cast<size_t>(m->position() + m->length()));
                if (after != std::string::npos && code[after] == '+') continue;
                if (fs::is_regular_file(Resources() / ((*m)[1].str() + ".atlas.json")))
                    uses.push_back({(*m)[1].str() + ":" + (*m)[2].str(), Relative(path) + ":" + std::to_string(n)});
            }
        }
    }
    return uses;
}

// Whether a sprite has a picture, as the picture loader finds it; the reason when not.
std::string Lacks(const std::string& key) {
    const size_t colon = key.rfind(':');
    if (colon == std::string::npos || key.starts_with("Sprites.json:"))
        return "the sprite table \"Sprites\" has no such name";
    auto atlas = engine::Resources::LoadAtlas(key.substr(0, colon));
    if (!atlas) return "no atlas \"" + key.substr(0, colon) + "\"";
    engine::SpriteRef sprite = atlas->GetSprite(key.substr(colon + 1));
    if (!sprite) return "no entry in resources/" + key.substr(0, colon) + ".atlas.json";
    if (!engine::render::Pictures::SpriteFile(*sprite).empty()) return {};
    if (!sprite->texture.empty() && fs::is_regular_file(Resources() / sprite->texture)) return {};
    return "no picture";
}

class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", Resources().string());
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
    }
};

TEST_F(Sprites, FoundInTemplatesTablesAndCodeLiterals) {
    const std::vector<SpriteUse> uses = SpritesOfTheGame();
    auto used = [&](const std::string& key, const std::string& wherePart) {
        for (const SpriteUse& u : uses) {
            if (u.key == key && u.where.find(wherePart) != std::string::npos) return true;
        }
        return false;
    };
    // One of each kind of use, as the game names them today.
    EXPECT_TRUE(used("Atlas/Main:coin", "resources/UI/MainBoard.template.json:/MainBoard/Top/CoinBar/Icon"));
    EXPECT_TRUE(used("Atlas/Sprites:land_3", "the icon of land 3"));
    EXPECT_TRUE(used("Atlas/Sprites:landup_7", "the evolve icon of land 7"));
    EXPECT_TRUE(used("Atlas/Sprites:11", "technology 11"));
    EXPECT_TRUE(used("Atlas/Sprites:Item_8", "item icons"));
    EXPECT_TRUE(used("Illustration:emoji_0", "Likability"));
    EXPECT_FALSE(used("Atlas/Main:coin", "tests/"));
}

TEST_F(Sprites, EverySpriteOfTheGameHasAPicture) {
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> lacking;  // key -> (why, where)
    size_t checked = 0;
    std::map<std::string, std::string> verdicts;
    for (const SpriteUse& use : SpritesOfTheGame()) {
        auto [it, fresh] = verdicts.try_emplace(use.key);
        if (fresh) {
            it->second = Lacks(use.key);
            ++checked;
        }
        if (it->second.empty()) continue;
        auto& entry = lacking[use.key];
        entry.first = it->second;
        if (entry.second.size() < 3) entry.second.push_back(use.where);
    }
    EXPECT_GT(checked, 100u);
    std::ostringstream message;
    for (const auto& [key, why] : lacking) {
        message << "  \"" << key << "\": " << why.first << "; used in";
        for (const std::string& where : why.second) message << " " << where;
        message << "\n";
    }
    EXPECT_TRUE(lacking.empty()) << lacking.size() << " sprites have no picture:\n" << message.str() << kHowToFix;
}

}  // namespace
