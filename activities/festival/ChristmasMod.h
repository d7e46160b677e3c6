#pragma once
// The festival activity's data: so far whether it may begin this run.
namespace UI {

class ChristmasMod {
public:
    // Creates the activity's data with the given flag.
    static void Init(bool canChrBegin) {
        inited = true;
        canBegin = canChrBegin;
    }
    static inline bool inited = false;
    static inline bool canBegin = false;
};

}  // namespace UI
