#pragma once
// The grade presets: everything that makes a round easier or harder, written into the settings
// record when a grade is chosen. Fields a grade does not use keep their earlier values.
namespace ss {

/// Writes grade 1 to 4's preset into `Globals` (lists emptied, then filled). Other grades: no-op.
void ApplyGradePreset(int grade);

}  // namespace ss

#include <string_view>

namespace ss {

/// Sets the record up as the grade and operation screens do for a round: choices of an earlier
/// pass cleared, the grade's preset written, and the one operation ("add", "sub", "mul", "div")
/// flagged. Returns false (and changes nothing) for a grade or operation the menus do not offer.
bool ChooseGradeAndOperation(int grade, std::string_view op);

}  // namespace ss
