/*
 * Replays a text script as controller input. Attach opens a virtual SDL joystick and remembers the
 * script's path; each Pump reopens the file, resumes at the byte offset kept in read_, and hands
 * every newly finished line to Play, which sets a button or axis on the joystick. Until Attach has
 * succeeded, Pump does nothing.
 */
#include "frontend/VirtualGamepad.h"

#include <SDL.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"

namespace ss {

namespace {
const std::map<std::string, int> kButtons{
    {"a", SDL_CONTROLLER_BUTTON_A},          {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},          {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},    {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},    {"start", SDL_CONTROLLER_BUTTON_START},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},   {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN}};
const std::map<std::string, int> kAxes{{"leftx", SDL_CONTROLLER_AXIS_LEFTX}, {"lefty", SDL_CONTROLLER_AXIS_LEFTY}};
}  // namespace

bool VirtualGamepad::Attach(const std::string& script, Log& log) {
  log_ = &log;
  script_ = script;
  // A joystick of the game-controller type gets SDL's mapping by index: button i is
  // SDL_GameControllerButton i, axis i SDL_GameControllerAxis i.
  device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
  // joystick_ stays null when either the attach or the open fails, so the one check below covers
  // both.
  if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
  if (!joystick_) {
    log.Error(std::string("virtual gamepad: cannot attach one (") + SDL_GetError() + ")");
    return false;
  }
  log.Info("virtual gamepad: attached, playing " + script);
  return true;
}

VirtualGamepad::~VirtualGamepad() {
  // The handle goes before the device it was opened on; each is guarded, as an attach may have got
  // only halfway.
  if (joystick_) SDL_JoystickClose(joystick_);
  if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
}

void VirtualGamepad::Pump() {
  if (!joystick_) return;
  std::ifstream in(script_, std::ios::binary);
  if (!in) return;
  in.seekg(static_cast<std::streamoff>(read_));
  std::string line;
  while (std::getline(in, line)) {
    // getline reaches the end of the file only when no newline closed the line; read_ is left
    // alone, so the next Pump reads that line again from its start.
    if (in.eof()) break;  // not finished yet: played once its newline comes
    // The 1 is the newline getline drops: "press a" moves the offset by 8. Binary mode keeps this
    // count equal to the file's bytes.
    read_ += line.size() + 1;
    Play(line);
  }
}

void VirtualGamepad::Play(const std::string& line) {
  std::istringstream words(line);
  std::string verb, what;
  words >> verb >> what;
  if (verb.empty()) return;
  if (verb == "press" || verb == "release") {
    if (auto b = kButtons.find(what); b != kButtons.end()) {
      SDL_JoystickSetVirtualButton(joystick_, b->second, verb == "press" ? SDL_PRESSED : SDL_RELEASED);
      return;
    }
  } else if (verb == "axis") {
    float value = 0;
    if (auto a = kAxes.find(what); a != kAxes.end() && (words >> value) && value >= -1 && value <= 1) {
      // The range check above keeps the product within Sint16: -1 gives -32767, 0.5 gives 16383.
      SDL_JoystickSetVirtualAxis(joystick_, a->second, static_cast<Sint16>(value * 32767));
      return;
    }
  }
  // Unknown verbs, unknown names and missing or out-of-range values all fall through to here.
  log_->Error("virtual gamepad: cannot read the line '" + line + "'; skipped");
}

}  // namespace ss
