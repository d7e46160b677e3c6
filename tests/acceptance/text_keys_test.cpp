// Every text key that the game's code or templates name has a text in each language the game offers.
//
// What counts as a key:
// - in the code (every .cpp and .h outside tests/, bench/, fuzz/ and build folders), a single string
//   literal that is the whole first argument of a text lookup (kLookups: `T`, `ToLocalized`,
//   `Localized`), as in T("KEY") or T("KEY", n); an argument built from anything else (a variable, a
//   concatenation, a formatted pattern) is computed at run time and not checked;
// - every constant of `LString`, declared with PLUME_LSTRING(KEY) or named as LString::KEY;
// - in templates (resources/**/*.template.json), the non-empty key field of a text component
//   (kKeyFields: TextHelper's "Key").
// Comments, and literals that are not such an argument, are not keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"

namespace fs = std::filesystem;
using Plume::Data::Json::JArray;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;

namespace {

// These are the folder names under resources/ and also the keys of the map that ShippedTexts
// returns. A language added here is checked by both tests over the shipped texts.
constexpr std::array<std::string_view, 3> kLanguages = {"zh", "zht", "en"};
// The tables of a language are merged into one, so a key may stand in any of them.
constexpr std::array<std::string_view, 3> kTables = {"VeskText", "ScriptText", "UIPrefabText"};
// Functions whose first argument is a text key. A new helper that takes a key goes here.
constexpr std::array<std::string_view, 3> kLookups = {"T", "ToLocalized", "Localized"};
// Template components and their field that holds a text key.
struct KeyField {
    // `component` is compared with a node's "type", and `field` is looked up inside its "fields".
    std::string_view component;
    std::string_view field;
};
constexpr std::array<KeyField, 1> kKeyFields = {{{"TextHelper", "Key"}}};
// Top folders of the source tree that hold no game code.
constexpr std::array<std::string_view, 7> kNotCode = {"tests", "bench", "fuzz", "build", "scripts", "cmake", "resources"};

constexpr std::string_view kHowToFix =
    "To fix: add each key with its text to the same text table of each language, resources/zh/, "
    "resources/zht/ and resources/en/ (ScriptText.json for texts of the code, UIPrefabText.json for texts "
    "of templates). Keys built at run time are not checked here; their texts are still needed.";

// One entry for each use, so a key named in five places appears five times until the test groups
// them.
struct KeyUse {
    std::string key;
    std::string where;  // file:line
};

// Numbers, character literals and raw strings are all `Other`. They keep their place in the
// sequence, so the tokens around them do not look adjacent, but they can never be taken for a key.
struct Token {
    enum Kind { Ident, Punct, String, Other } kind;
    std::string text;    // a string's contents, without quotes
    std::string suffix;  // a string's literal suffix ("sv")
    int line;
};

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens of C++ source, comments dropped. Good enough for finding calls: no preprocessing.
std::vector<Token> Tokens(std::string_view s) {
    // One pass over the text, with `i` at the start of the next token. Every branch must move `i`
    // forward or the loop would not end, and a branch that skips over line breaks must add them to
    // `line`, from which the reported places come.
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    auto quoted = [&](char quote) {  // i at the opening quote; returns the contents
        std::string text;
        for (++i; i < s.size() && s[i] != quote; ++i) {
            if (s[i] == '\n') ++line;  // unterminated: stop at the end
            // A backslash is copied together with the character after it, so an escaped quote does
            // not end the literal. The contents stay as written in the source: the text of "a\"b"
            // keeps its backslash.
            if (s[i] == '\\' && i + 1 < s.size()) text += s[i++];
            text += s[i];
        }
        ++i;
        return text;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (s.substr(i, 2) == "//") {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.substr(i, 2) == "/*") {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? s.size() : end + 2;
            line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
            i = stop;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {  // numbers, with ' separators
            // This branch must come before the one for identifiers, as IdentChar accepts digits
            // too. Taking the ' as part of the number keeps 1'000 one token; otherwise it would
            // open a character literal and swallow the code after it.
            const size_t start = i;
            while (i < s.size() && (IdentChar(s[i]) || s[i] == '.' || s[i] == '\'')) ++i;
            out.push_back({Token::Other, std::string(s.substr(start, i - start)), "", line});
        } else if (IdentChar(c)) {
            const size_t start = i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            std::string word(s.substr(start, i - start));
            // The raw string has to be recognised here, while the prefix is at hand, since quotes
            // and backslashes inside it have no special meaning. For R"x(T("N"))x" the delimiter
            // is x, so the end is the first )x" and the inner quotes are passed over.
            if (i < s.size() && s[i] == '"' && word.back() == 'R') {  // raw string: R"delim( ... )delim"
                const size_t open = s.find('(', i);
                const std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                const size_t end = open == std::string_view::npos ? s.npos : s.find(close, open);
                const size_t stop = end == std::string_view::npos ? s.size() : end + close.size();
                line += static_cast<int>(std::count(s.begin() + i, s.begin() + stop, '\n'));
                out.push_back({Token::Other, "raw string", "", line});
                i = stop;
            } else {
                // Other prefixes become a token of their own: u8"J" gives the identifier u8 and
                // then a string, which is why T(u8"J") does not count as a literal first argument.
                out.push_back({Token::Ident, std::move(word), "", line});
            }
        } else if (c == '"') {
            // The literal's line is taken before reading it, as `quoted` may advance the count.
            const int at = line;
            std::string text = quoted('"');
            // Letters directly after the closing quote are the suffix: "E"sv gives the text E with
            // the suffix sv.
            const size_t start = i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            out.push_back({Token::String, std::move(text), std::string(s.substr(start, i - start)), at});
        } else if (c == '\'') {
            // Reading character literals whole matters for '"', whose quote would otherwise begin
            // a string and turn the code after it inside out.
            out.push_back({Token::Other, quoted('\''), "", line});
        } else if (s.substr(i, 2) == "::" || s.substr(i, 2) == "->") {
            // Kept as one token so that LString::KEY can be matched as name, `::`, name.
            out.push_back({Token::Punct, std::string(s.substr(i, 2)), "", line});
            i += 2;
        } else {
            out.push_back({Token::Punct, std::string(1, c), "", line});
            ++i;
        }
    }
    return out;
}

// A position past the end gives false, so callers can look ahead without checking the length. An
// empty `text` accepts any token of that kind.
bool Is(const std::vector<Token>& t, size_t i, Token::Kind kind, std::string_view text = {}) {
    return i < t.size() && t[i].kind == kind && (text.empty() || t[i].text == text);
}

// Looks for short token patterns and not for real calls. What stands before the name is not looked
// at, so LocalizedUtil::T("A") and T("A") both match, while GetT is a different identifier. The
// token after the string must be a comma or a closing parenthesis, which rules out "Land_" + id
// and the adjacent literals "G" "H".
std::vector<KeyUse> KeysInCode(std::string_view code, const std::string& file) {
    const std::vector<Token> t = Tokens(code);
    std::vector<KeyUse> keys;
    auto add = [&](const Token& token) { keys.push_back({token.text, file + ":" + std::to_string(token.line)}); };
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Token::Ident) continue;
        const std::string& name = t[i].text;
        if (std::find(kLookups.begin(), kLookups.end(), name) != kLookups.end()) {
            // LOOKUP ( "KEY" , ...   or   LOOKUP ( "KEY" )
            if (Is(t, i + 1, Token::Punct, "(") && Is(t, i + 2, Token::String) &&
                (t[i + 2].suffix.empty() || t[i + 2].suffix == "sv" || t[i + 2].suffix == "s") &&
                (Is(t, i + 3, Token::Punct, ",") || Is(t, i + 3, Token::Punct, ")")))
                add(t[i + 2]);
        } else if (name == "PLUME_LSTRING") {
            // The macro's own #define looks like a use with the key `name`, so a preceding
            // `define` token excludes it. The argument is an identifier here, not a string, and
            // its spelling is the key.
            if (!(i > 0 && Is(t, i - 1, Token::Ident, "define")) && Is(t, i + 1, Token::Punct, "(") &&
                Is(t, i + 2, Token::Ident) && Is(t, i + 3, Token::Punct, ")"))
                add(t[i + 2]);
        } else if (name == "LString") {
            // LString::KEY, but not its table loaders.
            if (Is(t, i + 1, Token::Punct, "::") && Is(t, i + 2, Token::Ident) && !Is(t, i + 3, Token::Punct, "(") &&
                t[i + 2].text.rfind("Load_", 0) != 0)
                add(t[i + 2]);
        }
    }
    return keys;
}

// Walks the whole tree and adds keys to `keys` in the order it meets them. It does not rely on the
// names "components" or "children", so a text component is found at any depth.
void KeysInTemplateNode(const JToken& node, const std::string& file, std::vector<KeyUse>& keys) {
    if (node.IsArray()) {
        for (const JToken& child : static_cast<const JArray&>(node)) KeysInTemplateNode(child, file, keys);
        return;
    }
    if (!node.IsObject()) return;
    const auto& object = static_cast<const JObject&>(node);
    const auto type = object["type"];
    const auto fields = object["fields"];
    if (type->IsString() && fields->IsObject()) {
        for (const KeyField& k : kKeyFields) {
            if (type->AsString() != k.component) continue;
            const auto key = (*fields->AsObject())[k.field];
            // An empty key counts as no key and is not reported.
            if (key->IsString() && !key->AsString().empty())
                keys.push_back({key->AsString(), file + " (" + std::string(k.component) + ")"});
        }
    }
    // The children are visited whether or not this node matched, as a component may hold further
    // nodes.
    for (const JToken& child : object) KeysInTemplateNode(child, file, keys);
}

std::vector<KeyUse> KeysInTemplate(std::string_view json, const std::string& file) {
    std::vector<KeyUse> keys;
    // The parsed tree lives until the end of this statement, which covers the whole walk; the
    // entries in `keys` hold strings of their own.
    KeysInTemplateNode(*JToken::Parse(json), file, keys);
    return keys;
}

// Binary mode keeps the bytes as they are on every platform. A file that does not open gives an
// empty string and no error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path& Root() {
    static const fs::path root = PARK_SOURCE_DIR;
    return root;
}

// Forward slashes on every platform keep the reported places the same everywhere.
std::string Relative(const fs::path& path) { return fs::relative(path, Root()).generic_string(); }

// Two walks: the source tree for code, then resources/ for templates. The first leaves out
// resources/, so that folder is not searched for code.
std::vector<KeyUse> KeysOfTheGame() {
    std::vector<KeyUse> keys;
    for (auto it = fs::recursive_directory_iterator(Root()); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (it->is_directory()) {
            const bool top = it.depth() == 0;
            // Folders that begin with a dot are left out at any depth, the names in kNotCode only
            // directly under the root: a folder game/tests would still be searched. The walk then
            // goes on with the next entry beside the folder.
            if (name.front() == '.' || (top && std::find(kNotCode.begin(), kNotCode.end(), name) != kNotCode.end()))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = path.extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        for (KeyUse& use : KeysInCode(Read(path), Relative(path))) keys.push_back(std::move(use));
    }
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "resources")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".template.json")) continue;
        for (KeyUse& use : KeysInTemplate(Read(entry.path()), Relative(entry.path()))) keys.push_back(std::move(use));
    }
    return keys;
}

// Language -> key -> text, from the shipped text tables; a table that cannot be read fails the test.
std::map<std::string, std::map<std::string, std::string>> ShippedTexts() {
    std::map<std::string, std::map<std::string, std::string>> texts;
    for (std::string_view language : kLanguages) {
        // Makes the language's entry before any file is read, so the tests' texts.at(language)
        // finds one even if all its tables are missing.
        auto& table = texts[std::string(language)];
        for (std::string_view name : kTables) {
            const fs::path path = Root() / "resources" / language / (std::string(name) + ".json");
            if (!fs::exists(path)) {
                // The failure is recorded and the loop goes on, so one run names every missing
                // table.
                ADD_FAILURE() << "missing text table " << Relative(path);
                continue;
            }
            try {
                const auto object = JObject::Parse(Read(path));
                for (const auto& entry : object->Entries()) {
                    // Empty texts are left out, so a key whose text is "" is reported like a key
                    // that is not there.
                    if (entry.Value.IsString() && !entry.Value.AsString().empty())
                        table[std::string(entry.Key)] = entry.Value.AsString();
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "text table " << Relative(path) << " does not read: " << e.what();
            }
        }
    }
    return texts;
}

std::vector<std::string> Keys(const std::vector<KeyUse>& uses) {
    std::vector<std::string> keys;
    for (const KeyUse& use : uses) keys.push_back(use.key);
    return keys;
}

TEST(TextKeys, FoundInCodeOnlyAsLiteralArgumentsOfLookups) {
    struct Case {
        const char* code;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {R"c(LocalizedUtil::T("A"); T("B", n, m); ToLocalized("C"); LocalizedDict::Localized("D", args);)c",
         {"A", "B", "C", "D"}},
        {R"c(T( "E"sv ); T(
              "F"))c",
         {"E", "F"}},
        // Computed keys and keys in other places are not checked.
        {R"c(T(key); T("Land_" + id); T("G" "H"); T(Format("Name_{0}", id)); GetT("I"); T(u8"J");)c", {}},
        {R"c(// T("K")
            /* T("L") */ Show("T(\"M\")"); auto s = R"x(T("N"))x";)c",
         {}},
        {R"c(char q = '"'; int big = 1'000; T("O");)c", {"O"}},
        {R"c(#define PLUME_LSTRING(name) static constexpr std::string_view name = #name
            PLUME_LSTRING(P); LString::Q; LString::Load_ScriptText(); void LString::Load_VeskText() {})c",
         {"P", "Q"}},
    };
    // The comparison covers order and repeats as well as the keys themselves.
    for (const Case& c : cases) EXPECT_EQ(Keys(KeysInCode(c.code, "x.cpp")), c.keys) << c.code;

    const std::vector<KeyUse> lines = KeysInCode("\n/* one\n two */ T(\"R\");\nT(\"S\");", "game/x.cpp");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].where, "game/x.cpp:3");
    EXPECT_EQ(lines[1].where, "game/x.cpp:4");

    // Two of the four components give a key. The empty TextHelper key is dropped and the Text
    // component is not in kKeyFields, which leaves Board_Title from the root and Board_A_B from
    // two levels down.
    const std::string tpl = R"({"name": "Board", "components": [{"type": "TextHelper", "fields": {"Key": "Board_Title"}}],
        "children": [{"name": "A", "components": [
            {"type": "TextHelper", "fields": {"Key": ""}},
            {"type": "Text", "fields": {"text": "Board_Text"}}],
          "children": [{"name": "B", "components": [{"type": "TextHelper", "fields": {"Key": "Board_A_B"}}]}]}]})";
    EXPECT_EQ(Keys(KeysInTemplate(tpl, "UI/Board.template.json")), (std::vector<std::string>{"Board_Title", "Board_A_B"}));
}

TEST(TextKeys, EveryKeyOfTheGameHasATextInEachLanguage) {
    const auto texts = ShippedTexts();
    // Grouped by key, with the places in a set, so the report is sorted and names a place once
    // even if a line uses the key twice.
    std::map<std::string, std::set<std::string>> whereUsed;
    for (const KeyUse& use : KeysOfTheGame()) whereUsed[use.key].insert(use.where);
    // Without any keys the loop below would find nothing missing and the test would pass; a wrong
    // root folder has to fail here instead.
    ASSERT_FALSE(whereUsed.empty()) << "no text key found under " << Root();

    std::ostringstream missing;
    for (const auto& [key, places] : whereUsed) {
        std::string lacking;
        for (std::string_view language : kLanguages) {
            // Collects the languages without the key, joined by commas: a key that only the zh
            // tables have gives "zht, en".
            if (!texts.at(std::string(language)).contains(key)) lacking += (lacking.empty() ? "" : ", ") + std::string(language);
        }
        if (lacking.empty()) continue;
        missing << "  \"" << key << "\" has no text in " << lacking << "; used at";
        for (const std::string& place : places) missing << ' ' << place;
        missing << '\n';
    }
    EXPECT_TRUE(missing.str().empty()) << "Text keys without a text:\n" << missing.str() << kHowToFix;
}

// Works from the tables alone, so it also covers texts whose keys are built at run time, provided
// that at least one language has them.
TEST(TextKeys, EveryTextOfOneLanguageIsInTheOthers) {
    const auto texts = ShippedTexts();
    std::ostringstream missing;
    for (const auto& [language, table] : texts) {
        for (const auto& [key, text] : table) {
            for (std::string_view other : kLanguages) {
                // A language is also compared with itself, which never reports anything because
                // the key comes from its own table.
                if (!texts.at(std::string(other)).contains(key))
                    missing << "  \"" << key << "\" has a text in " << language << " but none in " << other << '\n';
            }
        }
    }
    EXPECT_TRUE(missing.str().empty()) << "Texts missing in a language:\n" << missing.str() << kHowToFix;
}

}  // namespace
