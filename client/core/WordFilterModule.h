#pragma once
// The word filter: a shipped list of forbidden words, one a line, found in a text even with a
// character slipped between their letters, and masked. The name checks of the game compare the
// filtered text with the input. Letters are UTF-16 units, matched ignoring case.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/BaseModule.h"

namespace GameClient {

class WordFilterModule final : public BaseModule, public std::enable_shared_from_this<WordFilterModule> {
public:
    static constexpr std::string_view kResource = "WordFilter";

    void Init(std::function<void()> done) override { done(); }
    // Starts loading the list; once the load ends (also when it fails) the game's name check filters
    // through this module.
    void Ready() override;
    // Takes the name check's filter back, so a restart never calls a destroyed module.
    void Destroy() override;

    // True when at least one listed word was found; result_str receives the text with each found
    // word's range masked by replace_str, one mask per UTF-16 unit. After a mask the same word is
    // searched again from the end of the masked range. While no list has loaded, nothing is found.
    bool Filter(std::string_view content, std::string& result_str, int filter_deep = 1, bool check_only = false,
                bool bTrim = false, std::string_view replace_str = "*") const;

    // Replaces the list with the lines of text, split at every CR LF (empty lines kept, and skipped
    // when filtering).
    void SetWords(std::string_view text);
    const std::optional<std::vector<std::u16string>>& filterWords() const { return filterWords_; }

private:
    std::optional<std::vector<std::u16string>> filterWords_;
    inline static const WordFilterModule* seamOwner_ = nullptr;
};

}  // namespace GameClient
