#pragma once
// The pages of the grown-ups' corner, one builder each. Each page is a child layer of `page`,
// laid out in screen-space world units below the tabs (y from about 2.9 down to -4.6).
#include <functional>

#include <optional>
#include <vector>

#include "learning/FactFluency.h"
#include "learning/FactStats.h"
#include "learning/Profiles.h"

namespace ss {

class GameObject;
class AnswerRecords;
class GrownUpsCorner;
class Scene;

/// Four operation buttons and a grid per operation: one cell per fact, its shade and its mark
/// both telling its state (not yet, right but slow, fluent; never the colour alone), a bigger
/// mark for more tries; the fact under the finger in a line below; a legend.
void BuildFactsPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, const std::vector<AnswerRecord>& answers,
                    const FactFluency& fluency);
/// Answers and right answers per day over the last four weeks as two small dot plots; the
/// rounds played, the answers, and the median time per answer.
/// Last, the facts fluent now, a week ago and four weeks ago.
void BuildDaysPage(Scene& scene, GameObject& page, const Summary& summary, std::int64_t now,
                   const std::vector<AnswerRecord>& answers, const FactFluency& fluency);
/// A row per setting with its value and the buttons that change it; reset, export, and the
/// premium edition's page (`premium`).
void BuildSettingsPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, std::function<void()> premium);
/// The voice's settings: who hears it and how loud.
void BuildVoicePage(Scene& scene, GameObject& page, GrownUpsCorner& corner);
/// The thinking time that counts as fluent, and the practice plan.
void BuildPracticePage(Scene& scene, GameObject& page, GrownUpsCorner& corner);
/// A row for everyone and one per child (picture, nickname, rounds kept, Show, Remove), and a
/// name field with Add and Rename.
void BuildChildrenPage(Scene& scene, GameObject& page, GrownUpsCorner& corner, const std::vector<Profile>& children,
                       const AnswerRecords& records);
/// The button at the top right: whose figures the pages show (a child's picture and nickname,
/// or everyone); a press shows the next.
void BuildChildPicker(Scene& scene, GrownUpsCorner& corner, const std::optional<Profile>& shown);

}  // namespace ss
