// Keyboard focus over a screen's buttons: reading order, arrows, dialogs that hold the focus,
// and who gets Enter and Space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/KeyboardFocus.h"
#include "support/TestEngine.h"

namespace ss {
namespace {

using K = InputEvent::Kind;

struct Screen {
  test::TestEngine t;
  KeyboardFocus* focus = nullptr;
  std::vector<std::string> clicked;

  Button& Add(Scene& s, const std::string& name, Vec2 at, int order = 50, GameObject* parent = nullptr) {
    GameObject& o = parent ? parent->AddChild(name) : s.CreateObject(name);
    o.localPosition = {at.x, at.y, 0};
    auto& b = o.Add<Button>();
    b.size = {1, 0.8f};
    b.sortingOrder = order;
    b.onClick = [this, name] { clicked.push_back(name); };
    return b;
  }
  // A back button at the top left, a 2 x 2 grid, and a closed dialog above it all.
  void Build(Scene& s) {
    s.CreateObject("Camera").Add<Camera>();
    focus = &s.CreateObject("Focus").Add<KeyboardFocus>();
    Add(s, "Back", {-2, 4});
    Add(s, "B", {1, 1.1f});  // a little higher than A: still the same row
    Add(s, "A", {-1, 1});
    Add(s, "C", {-1, -1});
    Add(s, "D", {1, -1});
    GameObject& dialog = s.CreateObject("Dialog");
    Button& shade = dialog.Add<Button>();  // takes every press below the dialog's own buttons
    shade.size = {10, 20};
    shade.sortingOrder = 300;
    Add(s, "Yes", {-1, 0}, 350, &dialog);
    Add(s, "No", {1, 0}, 350, &dialog);
    dialog.SetActive(false);
  }
  Screen() {
    t.Run([this](Scene& s) { Build(s); });
  }
  std::string Key(K k) {
    t.engine->GetInput().Key(k);
    t.Step();
    const Button* b = focus->Current();
    return b ? b->Object().name : "";
  }
  GameObject& Named(const std::string& name) {
    for (const auto& o : t.scene().Objects())
      if (o->name == name) return *o;
    throw std::runtime_error(name);
  }
};

TEST(KeyboardFocus, TabReadsRowsTopDownAndArrowsGoToTheNearestThatWay) {
  Screen s;
  EXPECT_EQ(s.focus->Current(), nullptr) << "nothing shows before a key";
  // The first key only shows the focus; with nothing preferred it lands on the first in reading order.
  EXPECT_EQ(s.Key(K::FocusNext), "Back");
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) order.push_back(s.Key(K::FocusNext));
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D", "Back"}));
  EXPECT_EQ(s.Key(K::FocusPrevious), "D");
  EXPECT_EQ(s.Key(K::FocusUp), "B");
  EXPECT_EQ(s.Key(K::FocusLeft), "A");
  EXPECT_EQ(s.Key(K::FocusDown), "C");
  EXPECT_EQ(s.Key(K::FocusRight), "D");
  // Nothing further that way: on in reading order, round the end.
  EXPECT_EQ(s.Key(K::FocusRight), "Back");
  EXPECT_TRUE(s.clicked.empty()) << "moving presses nothing";
}

TEST(KeyboardFocus, ADialogHoldsTheFocusAndGivesItBackWhenItCloses) {
  Screen s;
  s.focus->preferred = {s.Named("No").RefTo<Button>(), s.Named("C").RefTo<Button>()};
  EXPECT_EQ(s.Key(K::FocusNext), "C") << "the first reachable preferred button";
  s.Named("Dialog").SetActive(true);
  s.t.Step();
  EXPECT_EQ(s.focus->Current()->Object().name, "No") << "the covered button lost the focus to the dialog";
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(s.Key(K::FocusNext));
  EXPECT_EQ(seen, (std::vector<std::string>{"Yes", "No", "Yes", "No"})) << "nothing under the shade is reached";
  s.Named("Dialog").SetActive(false);
  s.t.Step();
  EXPECT_EQ(s.focus->Current()->Object().name, "C");
}

TEST(KeyboardFocus, EnterAndSpacePressTheFocusedButtonAndAPointerPressHidesIt) {
  for (const K press : {K::Enter, K::Activate}) {
    Screen s;
    s.Key(press);  // shows only
    EXPECT_TRUE(s.clicked.empty());
    s.Key(K::FocusNext);
    s.Key(press);
    EXPECT_EQ(s.clicked, (std::vector<std::string>{"A"}));
    s.t.engine->GetInput().PointerDown({-100, -100});
    s.t.engine->GetInput().PointerUp({-100, -100});
    s.t.Step();
    EXPECT_EQ(s.focus->Current(), nullptr);
    s.Key(press);  // shows again, on the same button, and presses nothing
    EXPECT_EQ(s.clicked.size(), 1u);
    EXPECT_EQ(s.focus->Current()->Object().name, "A");
  }
}

TEST(KeyboardFocus, AFieldBeingTypedIntoKeepsSpaceAndGetsEnterOnceTyped) {
  Screen s;
  GameObject& o = s.t.scene().CreateObject("Field");
  auto& field = o.Add<InputField>();
  field.focused = true;
  int submits = 0;
  field.onSubmit = [&] { ++submits; };
  s.Key(K::Enter);
  EXPECT_EQ(submits, 1) << "with no focus showing, Enter is the field's";
  s.Key(K::FocusNext);
  s.Key(K::Activate);
  EXPECT_TRUE(s.clicked.empty()) << "Space is a space in the field";
  s.Key(K::Enter);
  EXPECT_EQ(s.clicked, (std::vector<std::string>{"Back"})) << "the focus shows: Enter presses its button";
  s.t.engine->GetInput().Text("x");
  s.Key(K::Enter);
  EXPECT_EQ(submits, 2) << "after typing, Enter submits what was typed";
  EXPECT_EQ(s.clicked.size(), 1u);
}

}  // namespace
}  // namespace ss
