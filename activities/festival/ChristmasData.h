#pragma once
// The festival's saved state: the candy held and, per exchange row, the offers bought. Candy and
// counters are written to the store at once with every change and committed together, so a kill
// never sells one offer twice or loses a candy.
#include <array>
#include <cstdint>

namespace UI {

class ChristmasData {
public:
    static constexpr int32_t kRows = 4;
    static constexpr const char* kCandyKey = "ChristmasData_CandyNum1";
    static constexpr const char* kRowKeyPrefix = "ChristmasData_awardGetSit1_";

    // Loads the five keys (a counter below 0, or an unreadable entry, reads as 0 and is logged);
    // the candy goes through SetCandyNum, so CandyNumChange is raised once.
    explicit ChristmasData(bool isChristmasStart);

    bool IsChristmasStart() const { return isChristmasStart; }
    int32_t CandyNum() const { return candyNum; }
    // Stores the value and raises CandyNumChange.
    void SetCandyNum(int32_t value);

    void Save() const;
    // One candy more (the world's candy button).
    void CandyAdd();
    // False when the candy is below x; else x fewer.
    bool CandyPay(int32_t x);
    // -1 for a row outside 0 to 3, else the offers bought of the row.
    int32_t GetChrRewardGet(int32_t i) const;
    // False for a row outside 0 to 3, else one offer more bought.
    bool ChrRewardGetAdd(int32_t i);
    // Buys the next offer of row `i` for `price` candy: the counter and the candy change together
    // and are committed at once. False (nothing changes) for a bad row or too little candy.
    bool Buy(int32_t i, int32_t price);

    bool isChristmasStart = false;
    int32_t candyNum = 0;
    std::array<int32_t, kRows> awardGetSit{};

private:
    void Commit() const;
};

}  // namespace UI
