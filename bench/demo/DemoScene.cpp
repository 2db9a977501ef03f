/*
 * Builds a demo scene that puts sprites, labels, animation, sound, a trail, a button and a text
 * field on one screen. Small components defined here move the objects, mostly by computing a pose
 * from the game time in each frame, while DemoScene::Build creates the objects, sets the
 * components' fields and connects them. Taps and typed names come in through callbacks, which
 * change the status label, play sounds and trigger the hero's reactions. RegisterDemoScenes offers
 * the same scene under two names, with and without an advert.
 */
#include "demo/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/InputField.h"
#include "platform/media/SpriteDisplay.h"
#include "platform/media/TextLabel.h"
#include "platform/media/TrailEmitter.h"
#include "scenes/Templates.h"

namespace ss {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr Color kInk = Color::Hex(0x2b2d42);

// Motion is a function of game time only, so the demo is the same on every run.
class Bob : public Component {
 public:
  // Phase shifts the start of the swing, in radians, so that several objects with the same speed
  // need not move together.
  float amplitude = 0.1f, speed = 2, phase = 0;

 protected:
  // The rest position is read once, so the object has to be placed before this runs. SpriteObject
  // does that before any Bob is added.
  void OnCreate() override { base_ = Object().localPosition; }
  void OnFrame() override {
    // Computed from the rest height rather than added to the current one, so no error builds up.
    // Only y is written, which leaves x and the rotation free for other components on the object.
    Object().localPosition.y = base_.y + amplitude * std::sin(speed * static_cast<float>(Time()) + phase);
  }

 private:
  Vec3 base_;
};

// Scrolls a vertically tiling background down; two copies a tile apart cover the view.
class Scroll : public Component {
 public:
  // The tile height must equal the distance between the two copies, or a gap or an overlap appears
  // when one wraps.
  float speed = 0.25f, tile = 20;

 protected:
  void OnFrame() override {
    auto& p = Object().localPosition;
    p.y -= speed * DeltaTime();
    // With a tile of 18.2, a copy that passes -13.65 jumps up by 36.4 to about 22.75. The other
    // copy is then at about 4.55, so they are still 18.2 apart. Adding to y, instead of setting
    // it, keeps the overshoot of the frame.
    if (p.y < -tile * 0.75f) p.y += 2 * tile;
  }
};

// Circles an ellipse, leaning into the motion.
class Orbit : public Component {
 public:
  Vec2 centre{}, radius{1, 0.4f};
  float speed = 0.8f;

 protected:
  void OnFrame() override {
    const float a = speed * static_cast<float>(Time());
    // The vertical part runs at twice the angle, so the path crosses its centre twice a round and
    // draws a figure of eight on its side. The whole position is overwritten, so the place given
    // when the object was created does not last beyond the first frame.
    Object().localPosition = {centre.x + radius.x * std::cos(a), centre.y + radius.y * std::sin(2 * a), 0};
    Object().localRotation = 16 * std::sin(a);
  }
};

// Sets the rotation outright in each frame. On an object that also has an Orbit the two would
// overwrite each other.
class Wobble : public Component {
 public:
  float degrees = 10, speed = 3, phase = 0;

 protected:
  void OnFrame() override { Object().localRotation = degrees * std::sin(speed * static_cast<float>(Time()) + phase); }
};

// Turns around every few seconds: the x scale swings through zero, so it is mirrored half the time.
class TurnAround : public Component {
 public:
  float period = 4;

 protected:
  void OnCreate() override { base_ = Object().localScale.x; }
  // With a period of 4 the scale is full at 0 s, zero at 1 s, fully mirrored at 2 s and full again
  // at 4 s. Multiplying by the scale found at creation keeps the object's own size.
  void OnFrame() override { Object().localScale.x = base_ * std::cos(kTwoPi * static_cast<float>(Time()) / period); }

 private:
  float base_ = 1;
};

// The hero's face: a wink now and then, surprise when the button is tapped.
class HeroFace : public Component {
 public:
  // Must be set before the first frame, because OnFrame uses it without a check.
  SpriteDisplay* face = nullptr;
  // Stores an end time instead of counting down, so another tap during the 0.8 s simply extends
  // the surprise.
  void Surprise() { surprisedUntil_ = Time() + 0.8; }

 protected:
  void OnFrame() override {
    const double t = Time();
    // True for the last half second of each 3.5 s, for example from 3.0 to 3.5 s. Surprise comes
    // first in the choice below, so a tap at 3.1 s hides the wink.
    const bool wink = std::fmod(t, 3.5) > 3.0;
    face->sprite.asset = t < surprisedUntil_ ? "face_surprised" : wink ? "face_tongue" : "face_default";
  }

 private:
  double surprisedUntil_ = -1;
};

class QuitNote : public Component {
 protected:
  void OnQuit() override { Logger().Info("demo: goodbye"); }
};

// The object comes back with its SpriteDisplay already added, which is why callers may use
// Get<SpriteDisplay>() without a null check.
GameObject& SpriteObject(Scene& scene, const std::string& name, const Sprite& sprite, Vec2 size, Vec3 at, int order) {
  GameObject& o = scene.CreateObject(name);
  o.localPosition = at;
  auto& s = o.Add<SpriteDisplay>();
  s.sprite = sprite;
  s.size = size;
  s.sortingOrder = order;
  return o;
}

// Adds the text to an existing object and leaves its position alone, so callers place the object
// themselves. The reference is returned for setting bold and outline.
TextLabel& Label(GameObject& o, const std::string& text, float size, Color color, Space space) {
  auto& l = o.Add<TextLabel>();
  l.text = text;
  l.size = size;
  l.color = color;
  l.space = space;
  return l;
}

}  // namespace

void DemoScene::Build(Scene& scene, bool showAdvert) {
  Engine& engine = scene.GetEngine();

  GameObject& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  auto& cam = camera.Add<Camera>();
  cam.orthographicSize = 5;
  cam.background = Color::Hex(0xdff3ff);
  camera.Add<QuitNote>();

  constexpr float kTile = 18.2f;  // the art's own shape at this height is a little wider than the view
  for (int i = 0; i < 2; ++i) {
    GameObject& bg =
        SpriteObject(scene, "Background", {"background", ""}, BackgroundTileSize(kTile), {0, kTile * static_cast<float>(i), 0}, -20);
    // Passes on the same height that spaces the two copies, replacing the default of 20.
    bg.Add<Scroll>().tile = kTile;
  }
  const struct {
    Vec3 at;
    Color tint;
    float size;
  } splats[] = {{{-1.7f, 3.0f, 0}, {1.0f, 0.82f, 0.4f, 0.55f}, 1.3f},
                {{1.9f, -2.0f, 0}, {0.94f, 0.28f, 0.44f, 0.45f}, 1.1f},
                {{-2.0f, -1.9f, 0}, {0.02f, 0.84f, 0.63f, 0.45f}, 1.0f},
                {{2.1f, 3.3f, 0}, {0.23f, 0.53f, 1.0f, 0.45f}, 0.9f}};
  for (const auto& s : splats) {
    GameObject& o = SpriteObject(scene, "Splat", {"splat", ""}, {s.size, s.size}, s.at, -10);
    o.Get<SpriteDisplay>()->tint = s.tint;
    // Derives a different angle for each splat from its x position: -1.7 gives -68 degrees and 1.9
    // gives 76, so the shared picture does not look repeated.
    o.localRotation = s.at.x * 40;
  }

  // Title: the logo badge with the name on it, in screen space so it stays put.
  GameObject& logo = SpriteObject(scene, "Logo", {"logo", ""}, {4.2f, 2.1f}, {0, 3.85f, 0}, 20);
  logo.Get<SpriteDisplay>()->space = Space::Screen;
  GameObject& title = logo.AddChild("Title");
  TextLabel& titleText = Label(title, "Sum Splash", 0.78f, Color::Hex(0xef476f), Space::Screen);
  titleText.bold = true;
  titleText.outline = Color::White();
  GameObject& status = scene.CreateObject("Status");
  status.localPosition = {0, 2.55f, 0};
  TextLabel& statusText = Label(status, "Tap the button!", 0.46f, kInk, Space::Screen);
  statusText.outline = Color::White();

  // Buckets with sums on their labels (world space: they move with the world).
  const struct {
    const char* asset;
    const char* paint;
    const char* sum;
    float x, size, labelY, textSize;  // the label centre and height, as fractions of the bucket
  } buckets[] = {{"bucket_small", "#ef476f", "5", -1.8f, 1.2f, -0.05f, 0.23f},
                 {"bucket_medium", "#ffd166", "2 + 3", 0, 1.35f, -0.03f, 0.24f},
                 {"bucket_large", "#06d6a0", "4 + 1", 1.75f, 1.5f, -0.04f, 0.27f}};
  for (int i = 0; i < 3; ++i) {
    const auto& b = buckets[i];
    GameObject& o = SpriteObject(scene, b.asset, {b.asset, b.paint}, {b.size, b.size}, {b.x, 1.55f, 0}, 0);
    auto& bob = o.Add<Bob>();
    bob.amplitude = 0.08f;
    // Phases of 0, 1.9 and 3.8 keep the three buckets out of step.
    bob.phase = i * 1.9f;
    GameObject& sum = o.AddChild("Sum");
    // The fractions scale with the bucket: for the small one, -0.05 times 1.2 puts the label 0.06
    // below the centre. As a child object the label follows the bobbing without a component of its
    // own.
    sum.localPosition = {0, b.labelY * b.size, 0};
    Label(sum, b.sum, b.textSize * b.size, kInk, Space::World).bold = true;
  }

  // The hero: a painted brush with a face, circling and leaving a trail from its bristles.
  GameObject& hero = SpriteObject(scene, "Hero", {"brush", "#3a86ff"}, {0.8f, 1.6f}, {0, -0.3f, 0}, 5);
  auto& orbit = hero.Add<Orbit>();
  orbit.centre = {0, -0.35f};
  orbit.radius = {1.0f, 0.3f};
  orbit.speed = 1.1f;
  auto& pop = hero.Add<Animator>();
  // The first and last keys hold the same values, so the hero ends the pop looking as it began.
  pop.clips["pop"].keys = {{0, Color::White(), 1, {}},
                           {0.08f, {1, 0.92f, 0.7f, 1}, 1.2f, {0, 0.12f}},
                           {0.25f, Color::White(), 1, {}}};
  GameObject& faceObject = hero.AddChild("Face");
  faceObject.localPosition = {0, 0.28f, 0};
  auto& face = faceObject.Add<SpriteDisplay>();
  face.sprite = {"face_default", ""};
  face.size = {0.5f, 0.5f};
  face.sortingOrder = 6;
  auto& heroFace = hero.Add<HeroFace>();
  heroFace.face = &face;
  GameObject& bristles = hero.AddChild("Bristles");
  // The brush is 1.6 high, so its lower edge is 0.8 below the centre and this point lies just
  // inside it. Being a child, it is carried along by the orbit, and that motion draws the trail.
  bristles.localPosition = {0, -0.72f, 0};
  auto& trail = bristles.Add<TrailEmitter>();
  trail.emitting = true;
  trail.color = {0.23f, 0.53f, 1.0f, 0.85f};
  trail.width = 0.3f;
  trail.lifetime = 1.2f;

  // Villains: the eraser mirrored to face the hero, the scissors turning around.
  GameObject& eraser = SpriteObject(scene, "Eraser", {"eraser", ""}, {1.3f, 0.87f}, {1.85f, -1.35f, 0}, 2);
  eraser.localScale.x = -1;
  auto& wobble = eraser.Add<Wobble>();
  wobble.degrees = 8;
  eraser.Add<Bob>().amplitude = 0.12f;
  GameObject& scissors = SpriteObject(scene, "Scissors", {"scissors", ""}, {1.3f, 0.87f}, {-1.85f, -1.35f, 0}, 2);
  scissors.Add<TurnAround>();
  scissors.Add<Wobble>().phase = 1.5f;

  // A button (screen space) with a pressed look and a click.
  GameObject& button = SpriteObject(scene, "Tap Button", {"button", "#ef476f"}, {2.7f, 0.9f}, {0, -2.55f, 0}, 50);
  button.Get<SpriteDisplay>()->space = Space::Screen;
  auto& tap = button.Add<Button>();
  // Matches the sprite's size above; change both together so that the touch area keeps fitting the
  // picture.
  tap.size = {2.7f, 0.9f};
  auto& sound = button.Add<AudioSource>();
  GameObject& tapLabel = button.AddChild("Label");
  tapLabel.localPosition = {0, 0.04f, 0};
  TextLabel& tapText = Label(tapLabel, "Tap me!", 0.5f, Color::White(), Space::Screen);
  tapText.bold = true;
  tapText.outline = kInk;
  // The count is shared with the callback because it has to outlive this function.
  auto taps = std::make_shared<int>(0);
  // The captured references point at components of this scene, so the callback may only run while
  // those objects exist.
  tap.onClick = [&engine, &sound, &pop, &heroFace, &statusText, taps] {
    ++*taps;
    sound.PlayOneShot("click");
    pop.SetTrigger("pop");
    heroFace.Surprise();
    statusText.text = "Taps: " + std::to_string(*taps);
    engine.GetLog().Info("demo: tapped " + std::to_string(*taps));
  };

  // A name field; Enter greets.
  GameObject& fieldObject = scene.CreateObject("Name Field");
  fieldObject.localPosition = {0, -3.5f, 0};
  auto& field = fieldObject.Add<InputField>();
  field.placeholder = "Type your name";
  field.characterLimit = 16;
  field.size = {4.4f, 0.75f};
  field.textSize = 0.42f;
  field.onSubmit = [&engine, &field, &sound, &statusText] {
    // An empty name is ignored and the field keeps its focus, so typing can go on; after a
    // greeting the focus is dropped.
    if (field.text.empty()) return;
    statusText.text = "Hello, " + field.text + "!";
    sound.PlayOneShot("ding");
    field.focused = false;
    engine.GetLog().Info("demo: hello " + field.text);
  };

  scene.backAction = [&engine] { engine.Quit(); };
  engine.Mobile().Initialize();
  engine.Mobile().ShowBanner(MobileServices::Position::Bottom, scene.CreateObject("Banner").Handle());
  if (showAdvert) {
    engine.Ads().Initialize(engine.Config().adGameId, true);
    engine.Ads().Show("demo");
  }
}

// Has to run before GameRunner checks the --scene name, since that check asks the engine for
// registered scenes. "--scene Demo" and "--scene DemoAdvert" then differ only in the flag passed
// to Build.
void RegisterDemoScenes(Engine& engine) {
  engine.RegisterScene("Demo", -1, [](Scene& scene) { DemoScene::Build(scene, false); });
  engine.RegisterScene("DemoAdvert", -1, [](Scene& scene) { DemoScene::Build(scene, true); });
}

}  // namespace ss
