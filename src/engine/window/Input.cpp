/*
 * Turns queued input events into a picture of the input that stays the same for a whole frame. The
 * Inject functions only append to a queue. BeginFrame clears what lasts one frame, applies queued
 * events in order until one has to wait, and then works out touches and eased axes; the getters
 * read the result. All of it lives in one process-wide InputState, around which this code takes no
 * lock. BeginFrame therefore has to run once per frame, before anything asks for input.
 */
#include "engine/window/Input.h"

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
/// How fast the easing axes move towards what the keys say, in units a second.
constexpr float kAxisSensitivity = 3;
constexpr float kAxisGravity = 3;
// Applies to the mouse and wheel axes: 20 units of mouse travel in a frame read as 2.
constexpr float kMouseAxisScale = 0.1f;

struct KeyEvent {
  Key key;
  bool down;
};
// Holds an absolute position; the movement is worked out when the event is applied.
struct MouseMove {
  Vector2 position;
};
struct MouseButton {
  int button;
  bool down;
};
struct Scroll {
  Vector2 notches;
};
struct TouchEvent {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
};
struct TextEvent {
  std::string text;
};
// Replaces the whole unfinished text of an input method, whereas a TextEvent adds text that is
// final.
struct CompositionEvent {
  std::string text;
};
struct MotionEvent {
  Vector3 gravity;
  Vector3 userAcceleration;
};
struct FocusEvent {
  bool focused;
};
struct PauseEvent {
  bool paused;
};

using Injected = std::variant<KeyEvent, MouseMove, MouseButton, Scroll, TouchEvent, TextEvent, CompositionEvent,
                              MotionEvent, FocusEvent, PauseEvent>;

struct Finger {
  Touch touch;
  // Where the finger was at the end of the previous BeginFrame; deltaPosition is measured from
  // here.
  Vector2 lastPosition;
  bool movedThisFrame = false;
};

// Mixes two lifetimes. `pressed`, `released`, `anyPressed`, `mouseDelta`, `scroll` and
// `keystrokes` are emptied by each BeginFrame; the keys held, positions, composition and axes
// carry over until an event or a later frame changes them.
struct InputState {
  // Events not applied yet, oldest first. Some may stay here for several frames.
  std::vector<Injected> pending;

  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> pressed{};
  std::array<bool, kKeyCount> released{};
  bool anyPressed = false;

  Vector2 mousePosition;
  Vector2 mouseDelta;
  Vector2 scroll;

  std::vector<Finger> fingers;
  // Copied from `fingers` at the end of BeginFrame, so that callers can be given a plain span of
  // touches.
  std::vector<Touch> touches;
  /// The finger that stands in for the mouse, or -1.
  int mouseFinger = -1;

  // Key presses and final texts share this list, which keeps them in the order in which they came.
  std::vector<Keystroke> keystrokes;
  std::string composition;
  std::string clipboard;

  Vector3 gravity;
  Vector3 userAcceleration;

  float horizontal = 0;
  float vertical = 0;
};

InputState& State() { return Singleton<InputState>(); }

// Checks the range for all access to the key arrays. A negative value would become a huge index
// and fail as well.
size_t Index(Key key) {
  const auto index = static_cast<size_t>(key);
  if (index >= kKeyCount) Fail("there is no key {}", index);
  return index;
}

// Relies on the mouse buttons following Mouse0 without gaps, and checks nothing itself; callers
// pass the number through CheckButton first.
Key MouseKey(int button) { return static_cast<Key>(static_cast<int>(Key::Mouse0) + button); }

int CheckButton(int button) {
  if (button < 0 || button >= kMouseButtons) Fail("there is no mouse button {} (0 to {})", button, kMouseButtons - 1);
  return button;
}

bool Modifier(InputState& state, Key left, Key right) { return state.held[Index(left)] || state.held[Index(right)]; }

/// Applies one event. False when it must wait for the next frame, because it would undo a press or release of this one.
class Applier {
 public:
  explicit Applier(InputState& state) : state_(state) {}

  bool operator()(const KeyEvent& event) { return SetKey(event.key, event.down, true); }
  bool operator()(const MouseMove& event) {
    // Several moves in one frame add up: from x 0 to 3 and then to 5 gives a delta of 5.
    state_.mouseDelta += event.position - state_.mousePosition;
    state_.mousePosition = event.position;
    return true;
  }
  // Mouse buttons are stored as keys but type nothing, so they leave no keystroke.
  bool operator()(const MouseButton& event) { return SetKey(MouseKey(event.button), event.down, false); }
  bool operator()(const Scroll& event) {
    state_.scroll += event.notches;
    return true;
  }
  bool operator()(const TouchEvent& event);
  bool operator()(const TextEvent& event) {
    state_.keystrokes.push_back({.text = event.text});
    // Final text replaces the composition that led to it.
    state_.composition.clear();
    return true;
  }
  bool operator()(const CompositionEvent& event) {
    state_.composition = event.text;
    return true;
  }
  bool operator()(const MotionEvent& event) {
    state_.gravity = event.gravity;
    state_.userAcceleration = event.userAcceleration;
    return true;
  }
  bool operator()(const FocusEvent& event) {
    // The releases may go to another window while the focus is away, and without this the keys
    // would stay held.
    if (!event.focused) LetGo();
    Application::SetFocused(event.focused);
    return true;
  }
  bool operator()(const PauseEvent& event) {
    Application::SetPaused(event.paused);
    return true;
  }

 private:
  // Gives each change a frame of its own. If a key goes down and up within one frame, the press is
  // applied and the release returns false and waits, so GetKeyDown is true in this frame and
  // GetKeyUp in the next. A change that alters nothing counts as applied. `typed` says whether a
  // press is also recorded as a keystroke.
  bool SetKey(Key key, bool down, bool typed) {
    const size_t index = Index(key);
    if (down && state_.held[index]) {
      // A repeat only types.
      if (typed) Type(key);
      return true;
    }
    // A release for a key that is not held, for instance after LetGo, is dropped.
    if (down == state_.held[index]) return true;
    if (down ? state_.released[index] : state_.pressed[index]) return false;
    state_.held[index] = down;
    (down ? state_.pressed : state_.released)[index] = true;
    if (down) {
      state_.anyPressed = true;
      if (typed) Type(key);
    }
    return true;
  }

  void Type(Key key) {
    // The modifiers are those held at this point of the queue, not at the end of the frame. `held`
    // is already updated, so the keystroke of LeftShift itself has shift set.
    state_.keystrokes.push_back({.key = key,
                                 .shift = Modifier(state_, Key::LeftShift, Key::RightShift),
                                 .control = Modifier(state_, Key::LeftControl, Key::RightControl),
                                 .alt = Modifier(state_, Key::LeftAlt, Key::RightAlt)});
  }

  // Does not wait as SetKey does: a key that was pressed in this same frame ends up both pressed
  // and released.
  void LetGo() {
    for (size_t index = 0; index < kKeyCount; ++index) {
      if (state_.held[index]) {
        state_.held[index] = false;
        state_.released[index] = true;
      }
    }
    for (Finger& finger : state_.fingers) {
      // Ended touches keep their phase. The cancelled ones are reported in this frame and removed
      // by the next BeginFrame.
      if (finger.touch.phase != TouchPhase::Ended) finger.touch.phase = TouchPhase::Canceled;
    }
    // The loop over the keys has already released Mouse0, so the finger has nothing left to let
    // go.
    state_.mouseFinger = -1;
  }

  InputState& state_;
};

// Keeps one Finger for each id from its first event to its end, and lets one finger also act as
// the left mouse button. An event that returns false is applied again in the next frame.
bool Applier::operator()(const TouchEvent& event) {
  auto found = std::find_if(state_.fingers.begin(), state_.fingers.end(),
                            [&](const Finger& finger) { return finger.touch.fingerId == event.fingerId; });
  const bool ending = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
  if (found == state_.fingers.end()) {
    // The end of a finger that is not tracked, such as one cancelled and removed earlier, means
    // nothing.
    if (ending) return true;
    const bool anyDown = std::any_of(state_.fingers.begin(), state_.fingers.end(), [](const Finger& finger) {
      return finger.touch.phase != TouchPhase::Ended && finger.touch.phase != TouchPhase::Canceled;
    });
    if (anyDown && !Input::multiTouchEnabled) return true;
    Finger finger;
    // An unknown finger begins here whatever phase the event names, as long as it is not an ending
    // one.
    finger.touch = {.fingerId = event.fingerId, .phase = TouchPhase::Began, .position = event.position};
    finger.lastPosition = event.position;
    // Only a finger that comes down alone takes the mouse. When it lifts while others stay down,
    // none of them takes over.
    if (state_.mouseFinger < 0 && !anyDown) {
      // Tested before anything changes, because SetKey would refuse the press and its result is
      // not looked at below.
      if (state_.released[Index(Key::Mouse0)]) return false;
      state_.mouseFinger = event.fingerId;
      (*this)(MouseMove{event.position});
      SetKey(Key::Mouse0, true, false);
    }
    state_.fingers.push_back(finger);
    return true;
  }
  Touch& touch = found->touch;
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    // The same finger again: it waits until the old touch has had its last frame.
    return false;
  }
  if (ending) {
    // Began must be visible for one frame, so a tap that starts and ends within one frame is
    // spread over two.
    if (touch.phase == TouchPhase::Began) return false;
    touch.phase = event.phase;
    touch.position = event.position;
    if (state_.mouseFinger == event.fingerId) {
      (*this)(MouseMove{event.position});
      if (!SetKey(Key::Mouse0, false, false)) return false;
      state_.mouseFinger = -1;
    }
    return true;
  }
  // The phase is left alone: BeginFrame compares positions and sets Moved. A finger that began in
  // this frame keeps Began even if it moves.
  touch.position = event.position;
  found->movedThisFrame = true;
  if (state_.mouseFinger == event.fingerId) (*this)(MouseMove{event.position});
  return true;
}

float EaseAxis(float value, float target) {
  const float delta = Time::UnscaledDeltaTime();
  if (target != 0 && value != 0 && Sign(target) != Sign(value)) value = 0;
  return target == 0 ? MoveTowards(value, 0, kAxisGravity * delta)
                     : MoveTowards(value, target, kAxisSensitivity * delta);
}

// Two keys for the same direction count once, and opposite directions cancel out to 0.
float RawAxis(const InputState& state, Key minus, Key minus2, Key plus, Key plus2) {
  const float up = state.held[Index(plus)] || state.held[Index(plus2)] ? 1.0f : 0.0f;
  const float down = state.held[Index(minus)] || state.held[Index(minus2)] ? 1.0f : 0.0f;
  return up - down;
}

// The keys that can trigger a named button. Unused places hold Key::None, which Button skips.
struct ButtonKeys {
  std::string_view name;
  Key keys[3];
};

constexpr ButtonKeys kButtons[] = {
    {"Fire1", {Key::LeftControl, Key::Mouse0, Key::None}},   {"Fire2", {Key::LeftAlt, Key::Mouse1, Key::None}},
    {"Fire3", {Key::LeftShift, Key::Mouse2, Key::None}},     {"Jump", {Key::Space, Key::None, Key::None}},
    {"Submit", {Key::Return, Key::KeypadEnter, Key::Space}}, {"Cancel", {Key::Escape, Key::None, Key::None}},
};

// Applies one of the key tests to each key of a named button; one match is enough. GetButtonDown
// is therefore true for a fresh press even while another key of that button is held. An unknown
// name throws instead of reading as not pressed.
template <class Test>
bool Button(std::string_view name, Test test) {
  for (const ButtonKeys& button : kButtons) {
    if (button.name != name) continue;
    return std::any_of(std::begin(button.keys), std::end(button.keys),
                       [&](Key key) { return key != Key::None && test(key); });
  }
  Fail("there is no input button \"{}\"", name);
}

void Inject(Injected event) { State().pending.push_back(std::move(event)); }

}  // namespace

// The order matters: clear the last frame, apply events, then derive touches and axes from the
// result.
void Input::BeginFrame() {
  InputState& state = State();
  // SetKey decides by these arrays whether an event has to wait. If they were not cleared first, a
  // postponed event would wait forever.
  state.pressed.fill(false);
  state.released.fill(false);
  state.anyPressed = false;
  state.mouseDelta = {};
  state.scroll = {};
  state.keystrokes.clear();
  // Touches that ended or were cancelled had their one visible frame, and their ids become free
  // for new touches.
  std::erase_if(state.fingers, [](const Finger& finger) {
    return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& finger : state.fingers) {
    finger.movedThisFrame = false;
    // The starting assumption for each finger that stays down; events and the comparison of
    // positions below may change it.
    finger.touch.phase = TouchPhase::Stationary;
  }

  Applier apply(state);
  // Stops at the first event that must wait, and all later ones wait with it, even for other keys,
  // so the order is kept. A click queued as move, press and release applies the first two now and
  // the release in the next frame.
  size_t done = 0;
  while (done < state.pending.size() && std::visit(apply, state.pending[done])) ++done;
  state.pending.erase(state.pending.begin(), state.pending.begin() + static_cast<ptrdiff_t>(done));

  const float frame = Time::UnscaledDeltaTime();
  state.touches.clear();
  for (Finger& finger : state.fingers) {
    Touch& touch = finger.touch;
    // Compares only where the finger ended up: one that moves and returns within a frame stays
    // Stationary.
    if (touch.phase == TouchPhase::Stationary && touch.position != finger.lastPosition) touch.phase = TouchPhase::Moved;
    // A new touch reports no movement. What it moved within its first frame is not made up later
    // either, because lastPosition is set to the newest position below.
    touch.deltaPosition = touch.phase == TouchPhase::Began ? Vector2{} : touch.position - finger.lastPosition;
    touch.deltaTime = frame;
    finger.lastPosition = touch.position;
    state.touches.push_back(touch);
  }

  // Runs after the events, so a key pressed in this frame already moves the axis.
  state.horizontal = EaseAxis(state.horizontal, RawAxis(state, Key::Left, Key::A, Key::Right, Key::D));
  state.vertical = EaseAxis(state.vertical, RawAxis(state, Key::Down, Key::S, Key::Up, Key::W));
}

bool Input::GetKey(Key key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return State().pressed[Index(key)]; }
bool Input::GetKeyUp(Key key) { return State().released[Index(key)]; }
// Includes the mouse buttons, since they are held as keys.
bool Input::AnyKey() {
  const auto& held = State().held;
  return std::any_of(held.begin(), held.end(), [](bool down) { return down; });
}
bool Input::AnyKeyDown() { return State().anyPressed; }

bool Input::GetButton(std::string_view name) { return Button(name, &GetKey); }
bool Input::GetButtonDown(std::string_view name) { return Button(name, &GetKeyDown); }
bool Input::GetButtonUp(std::string_view name) { return Button(name, &GetKeyUp); }

float Input::GetAxis(std::string_view name) {
  const InputState& state = State();
  if (name == "Horizontal") return state.horizontal;
  if (name == "Vertical") return state.vertical;
  // Only the two axes above are eased. The others are read raw, and an unknown name throws there.
  return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
  const InputState& state = State();
  if (name == "Horizontal") return RawAxis(state, Key::Left, Key::A, Key::Right, Key::D);
  if (name == "Vertical") return RawAxis(state, Key::Down, Key::S, Key::Up, Key::W);
  // This is the movement of the frame and not a speed, so it needs no scaling by the frame time.
  if (name == "Mouse X") return state.mouseDelta.x * kMouseAxisScale;
  if (name == "Mouse Y") return state.mouseDelta.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return state.scroll.y * kMouseAxisScale;
  Fail("there is no input axis \"{}\"", name);
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(CheckButton(button))); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(CheckButton(button))); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(CheckButton(button))); }
Vector2 Input::MousePosition() { return State().mousePosition; }
Vector2 Input::MouseScrollDelta() { return State().scroll; }

// The span refers to a vector that BeginFrame rebuilds, so it should not be kept beyond the frame.
std::span<const Touch> Input::Touches() { return State().touches; }
// `index` is a place in Touches and not a fingerId.
Touch Input::GetTouch(int index) { return At(State().touches, index); }

// Motion events are stored even while gyroEnabled is off; only reading gives zero.
Vector3 Input::Gravity() { return gyroEnabled ? State().gravity : Vector3{}; }
Vector3 Input::UserAcceleration() { return gyroEnabled ? State().userAcceleration : Vector3{}; }

std::span<const Keystroke> Input::Keystrokes() { return State().keystrokes; }
std::string Input::InputString() {
  std::string text;
  // Keystrokes that stand for a key carry no text and add nothing.
  for (const Keystroke& stroke : State().keystrokes) text += stroke.text;
  return text;
}
const std::string& Input::Composition() { return State().composition; }

void Input::StartTextInput(Rect caret) { Window::SetTextInput(true, caret); }
void Input::StopTextInput() {
  InputState& state = State();
  // Drops the unfinished text, so that Composition does not go on reporting it after input has
  // stopped.
  state.composition.clear();
  Window::SetTextInput(false, {});
}

std::string Input::Clipboard() {
  // Without graphics the text kept in the state serves as the clipboard. SetClipboard writes to
  // both places.
  if (Window::HasGraphics()) return Window::SystemClipboard();
  return State().clipboard;
}
void Input::SetClipboard(const std::string& text) {
  State().clipboard = text;
  Window::SetSystemClipboard(text);
}

void Input::InjectKey(Key key, bool down) {
  // Called only for its check. A bad key fails at the caller; in BeginFrame it would throw before
  // the queue is trimmed, and so again in each frame.
  Index(key);
  Inject(KeyEvent{key, down});
}
void Input::InjectMouseMove(Vector2 position) { Inject(MouseMove{position}); }
void Input::InjectMouseButton(int button, bool down) { Inject(MouseButton{CheckButton(button), down}); }
void Input::InjectClick(Vector2 position, int button) {
  // Checked first, so that a bad button leaves nothing in the queue, not even the move.
  CheckButton(button);
  InjectMouseMove(position);
  InjectMouseButton(button, true);
  InjectMouseButton(button, false);
}
void Input::InjectScroll(Vector2 notches) { Inject(Scroll{notches}); }
// Ids should be 0 or more, because a negative mouseFinger stands for no finger.
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Inject(TouchEvent{fingerId, phase, position});
}
void Input::InjectText(std::string text) { Inject(TextEvent{std::move(text)}); }
void Input::InjectComposition(std::string text) { Inject(CompositionEvent{std::move(text)}); }
void Input::InjectMotion(Vector3 gravity, Vector3 userAcceleration) { Inject(MotionEvent{gravity, userAcceleration}); }
void Input::InjectFocus(bool focused) { Inject(FocusEvent{focused}); }
void Input::InjectPause(bool paused) { Inject(PauseEvent{paused}); }

// Registers the static members by name for reflection. Defaults belongs to the entry before it, so
// InjectClick called without a button uses 0. The injectors for motion, focus and pause are not
// registered here.
void Input::Reflect(Class<Input>& type) {
  type.Static("GetKey", &Input::GetKey)
      .Static("GetKeyDown", &Input::GetKeyDown)
      .Static("GetKeyUp", &Input::GetKeyUp)
      .StaticProperty("anyKey", &Input::AnyKey)
      .StaticProperty("anyKeyDown", &Input::AnyKeyDown)
      .Static("GetButton", &Input::GetButton)
      .Static("GetButtonDown", &Input::GetButtonDown)
      .Static("GetButtonUp", &Input::GetButtonUp)
      .Static("GetAxis", &Input::GetAxis)
      .Static("GetAxisRaw", &Input::GetAxisRaw)
      .Static("GetMouseButton", &Input::GetMouseButton)
      .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
      .Static("GetMouseButtonUp", &Input::GetMouseButtonUp)
      .StaticProperty("mousePosition", &Input::MousePosition)
      .StaticProperty("mouseScrollDelta", &Input::MouseScrollDelta)
      .StaticProperty("touchCount", &Input::TouchCount)
      .Static("GetTouch", &Input::GetTouch)
      .StaticProperty("inputString", &Input::InputString)
      .StaticProperty("compositionString", &Input::Composition)
      .Static("StartTextInput", &Input::StartTextInput)
      .Static("StopTextInput", &Input::StopTextInput)
      .StaticProperty("clipboard", &Input::Clipboard, &Input::SetClipboard)
      .StaticField("multiTouchEnabled", &Input::multiTouchEnabled)
      .StaticField("gyroEnabled", &Input::gyroEnabled)
      .Static("InjectKey", &Input::InjectKey)
      .Static("InjectMouseMove", &Input::InjectMouseMove)
      .Static("InjectMouseButton", &Input::InjectMouseButton)
      .Static("InjectClick", &Input::InjectClick)
      .Defaults({0})
      .Static("InjectScroll", &Input::InjectScroll)
      .Static("InjectTouch", &Input::InjectTouch)
      .Static("InjectText", &Input::InjectText)
      .Static("InjectComposition", &Input::InjectComposition);
}

}  // namespace engine
