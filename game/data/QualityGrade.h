#pragma once
// The render resolution as a percentage of the device's.
namespace UI {

enum class QualityGrade { Low = 60, Normal = 80, High = 100 };

}  // namespace UI
