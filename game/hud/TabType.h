#pragma once
// The three pages of the main board's menu panel.
namespace UI {

enum class TabType { Animal = 0, Land = 1, Produce = 2 };

}  // namespace UI
