#pragma once
// The result of an economy operation: done, or why it was refused.
namespace UI {

enum class OperateState : int { CanDo = 0, NotEnough = 1, Limit = 2, Max = 3 };

}  // namespace UI
