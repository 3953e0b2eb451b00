/*
 * Runs Dear ImGui as an overlay of debugging windows. One GuiState, a singleton made on first use,
 * holds the ImGui context, the OnGui event, the drawable and the last window rectangles. Frame
 * feeds the input, starts an ImGui frame, raises OnGui so that handlers can call Begin, Button,
 * End and the rest, closes what they left open, and has Convert copy the result into GuiDrawing
 * for the renderer. The layout calls go through InFrame, which refuses them outside that event.
 * ImGui measures y down from the top and the engine up from the bottom, so positions are flipped
 * both ways.
 */
#include "engine/ui/DebugGui.h"

#include <imgui.h>

#include <memory>
#include <vector>

#include <cmath>
#include <cstring>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Drawable.h"
#include "engine/render/GeometryBuffer.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {

/// Draws the windows' lists with the renderer, as the overlay's last part.
class GuiDrawing final : public Drawable {
 public:
  GuiDrawing() { StartDrawing(DrawStage::Overlay); }
  ~GuiDrawing() override = default;

  struct Command {
    uint32_t firstIndex, indexCount;
    Rect scissor;
  };

  // Without commands nothing is queued, which is how Frame makes the windows vanish once OnGui has
  // no handlers.
  void Collect(DrawQueue& queue) override {
    if (!commands.empty()) queue.Add(*this, {.sortingOrder = INT32_MAX});
  }

  void Draw(DrawContext& context, int) override {
    for (const Command& command : commands) {
      DrawCall call;
      call.material = &Material::Default("UI/Default");
      call.texture = texture.Get();
      call.firstIndex = command.firstIndex;
      call.indexCount = command.indexCount;
      call.testDepth = false;
      call.scissor = command.scissor;
      context.Draw(geometry, call);
    }
  }

  Ref<Texture> texture;
  GeometryBuffer geometry;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Command> commands;
};

struct GuiState {
  GuiState() {
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Without file names ImGui writes neither its window layout nor a log to disk, so the places
    // last only as long as the context.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Bitmap bitmap{width, height, {}};
    // One bitmap pixel takes the four bytes of an RGBA32 texel: an atlas of 512 by 64 gives 32768
    // pixels and a copy of 131072 bytes.
    bitmap.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The rows go in as they come, so that the font's UV coordinates hold unchanged.
    std::memcpy(bitmap.pixels.data(), pixels, bitmap.pixels.size() * 4);
    drawing.texture = New<Texture>(std::move(bitmap));
    drawing.texture->name = "Debug windows";
    drawing.texture->filterMode = FilterMode::Point;
    io.Fonts->SetTexID(static_cast<ImTextureID>(drawing.texture.Get()));
  }
  ~GuiState() { ImGui::DestroyContext(context); }

  ImGuiContext* context;
  Event<> onGui;
  GuiDrawing drawing;
  /// Where the windows of the last frame lay, in screen pixels from the lower left corner.
  std::vector<Rect> windows;
  float height = 0;
  int openWindows = 0;
  int openViews = 0;
  bool inFrame = false;
};

// ImGui works on one global current context, so it is set again at each access in case something
// else switched it.
GuiState& State() {
  GuiState& state = Singleton<GuiState>();
  ImGui::SetCurrentContext(state.context);
  return state;
}

/// Refuses calls outside a frame, where the library would stop the process.
GuiState& InFrame() {
  GuiState& state = State();
  if (!state.inFrame) Fail("debug windows are laid out only in a handler of DebugGui.OnGui");
  return state;
}

void FeedInput(ImGuiIO& io, float height) {
  const Vector2 mouse = Input::MousePosition();
  // At a height of 600, a mouse at y 550 lies 50 below the top.
  io.MousePos = {mouse.x, height - mouse.y};
  for (int button = 0; button < 3; ++button) io.MouseDown[button] = Input::GetMouseButton(button);
  io.MouseWheel = Input::MouseScrollDelta().y;
  io.MouseWheelH = Input::MouseScrollDelta().x;
  for (const Keystroke& stroke : Input::Keystrokes()) {
    // Strokes without a key carry typed text; the keys ImGui acts on are passed below as held
    // states.
    if (stroke.key == Key::None) io.AddInputCharactersUTF8(stroke.text.c_str());
  }
  io.KeyCtrl = Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl);
  io.KeyShift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
  io.KeyAlt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
  const std::pair<ImGuiKey, Key> keys[] = {
      {ImGuiKey_Tab, Key::Tab},
      {ImGuiKey_LeftArrow, Key::Left},
      {ImGuiKey_RightArrow, Key::Right},
      {ImGuiKey_UpArrow, Key::Up},
      {ImGuiKey_DownArrow, Key::Down},
      {ImGuiKey_Home, Key::Home},
      {ImGuiKey_End, Key::End},
      {ImGuiKey_Delete, Key::Delete},
      {ImGuiKey_Backspace, Key::Backspace},
      {ImGuiKey_Enter, Key::Return},
      {ImGuiKey_Escape, Key::Escape},
      {ImGuiKey_A, Key::A},
      {ImGuiKey_C, Key::C},
      {ImGuiKey_V, Key::V},
      {ImGuiKey_X, Key::X},
  };
  for (const auto& [gui, key] : keys) {
    // KeyMap tells ImGui at which index of KeysDown it finds a key. The engine's key number serves
    // as that index, so both lines must use the same one.
    io.KeyMap[gui] = static_cast<int>(key);
    io.KeysDown[static_cast<int>(key)] = Input::GetKey(key);
  }
}

// Joins ImGui's draw lists into one vertex and one index buffer. Everything is copied, because
// ImGui's draw data holds only until its next frame.
void Convert(GuiDrawing& drawing, const ImDrawData& data, float height) {
  drawing.vertices.clear();
  drawing.indices.clear();
  drawing.commands.clear();
  for (int list = 0; list < data.CmdListsCount; ++list) {
    const ImDrawList& commands = *data.CmdLists[list];
    // Each list counts its vertices from zero: with 40 vertices already gathered, its index 3
    // becomes 43.
    const auto base = static_cast<uint32_t>(drawing.vertices.size());
    for (const ImDrawVert& vertex : commands.VtxBuffer) {
      const ImU32 c = vertex.col;
      // Red sits in the lowest byte of ImGui's colour, so 0xFF0000FF unpacks to red 255, green 0,
      // blue 0, alpha 255.
      drawing.vertices.push_back({{vertex.pos.x, height - vertex.pos.y, 0},
                                  {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
                                   static_cast<uint8_t>(c >> 24)},
                                  {vertex.uv.x, vertex.uv.y},
                                  {}});
    }
    const auto firstIndex = static_cast<uint32_t>(drawing.indices.size());
    for (const ImDrawIdx index : commands.IdxBuffer) drawing.indices.push_back(base + index);
    for (const ImDrawCmd& command : commands.CmdBuffer) {
      if (command.UserCallback) continue;
      const ImVec4 clip = command.ClipRect;
      // ClipRect holds left, top, right and bottom; the scissor wants its lower left corner and a
      // size. At height 600, {10, 20, 110, 70} becomes x 10, y 530, width 100, height 50.
      drawing.commands.push_back({firstIndex + command.IdxOffset, command.ElemCount,
                                  Rect{clip.x, height - clip.w, clip.z - clip.x, clip.w - clip.y}});
    }
  }
  drawing.geometry.SetVertices(drawing.vertices);
  drawing.geometry.SetIndices(drawing.indices);
}

}  // namespace

void DebugGui::Reflect(Class<DebugGui>& type) {
  type.StaticProperty("OnGui", &DebugGui::OnGui)
      .Static("Begin", &DebugGui::Begin)
      .Static("End", &DebugGui::End)
      .Static("Button", &DebugGui::Button)
      .Static("Toggle", &DebugGui::Toggle)
      .Static("Label", &DebugGui::Label)
      .Static("TextField", &DebugGui::TextField)
      .Static("SameLine", &DebugGui::SameLine)
      .Static("BeginScrollView", &DebugGui::BeginScrollView)
      .Static("EndScrollView", &DebugGui::EndScrollView)
      .Static("ScrollToBottom", &DebugGui::ScrollToBottom)
      .Static("WantsPointer", &DebugGui::WantsPointer);
}

Event<>& DebugGui::OnGui() { return State().onGui; }

bool DebugGui::Begin(const std::string& title, Rect area) {
  GuiState& state = InFrame();
  // Checked before the count goes up, so that a refused window leaves nothing for Frame to close.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height))
    Fail("window \"{}\" has no finite place", title);
  // Takes effect only when ImGui first meets this title; later frames keep the place and size the
  // player chose.
  ImGui::SetNextWindowPos({area.x, area.y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({area.width, area.height}, ImGuiCond_FirstUseEver);
  // Counted for a folded window too, since ImGui wants its End whatever Begin returned.
  ++state.openWindows;
  const bool open = ImGui::Begin(title.c_str());
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // At a screen height of 600, a window 200 high and 50 below the top is stored with y 350.
  state.windows.push_back({at.x, state.height - at.y - size.y, size.x, size.y});
  return open;
}

// Scroll views are nested in their window and must end before it. A mismatched call is refused
// here, before it reaches ImGui.
void DebugGui::End() {
  GuiState& state = InFrame();
  if (state.openViews > 0) Fail("End came inside a scroll view");
  if (state.openWindows == 0) Fail("End came without Begin");
  --state.openWindows;
  ImGui::End();
}

bool DebugGui::Button(const std::string& label) {
  InFrame();
  return ImGui::Button(label.c_str());
}

// The checkbox flips the local copy, so the caller has to keep the result and pass it in again
// next frame.
bool DebugGui::Toggle(const std::string& label, bool on) {
  InFrame();
  ImGui::Checkbox(label.c_str(), &on);
  return on;
}

bool DebugGui::ColorButton(const std::string& label, Color textColor) {
  InFrame();
  // The style stack outlasts this call; without the matching pop, later widgets would take the
  // colour too.
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(textColor.r, textColor.g, textColor.b, textColor.a));
  const bool pressed = ImGui::Button(label.c_str());
  ImGui::PopStyleColor();
  return pressed;
}

void DebugGui::Label(const std::string& text) {
  InFrame();
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void DebugGui::ColorLabel(const std::string& text, Color textColor) {
  InFrame();
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(textColor.r, textColor.g, textColor.b, textColor.a));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
}

std::string DebugGui::TextField(const std::string& label, const std::string& text) {
  InFrame();
  std::vector<char> buffer(text.begin(), text.end());
  // InputText edits in place, up to the buffer's size with its terminator. A text of 10 bytes gets
  // 1024, one of 2000 gets 2256 and so can grow by 255.
  buffer.resize(std::max<size_t>(text.size() + 256, 1024), '\0');
  ImGui::InputText(label.c_str(), buffer.data(), buffer.size());
  return std::string(buffer.data());
}

void DebugGui::SameLine() {
  InFrame();
  ImGui::SameLine();
}

void DebugGui::BeginScrollView(const std::string& id, float height) {
  GuiState& state = InFrame();
  if (state.openWindows == 0) Fail("a scroll view belongs in a window");
  if (!std::isfinite(height)) Fail("scroll view \"{}\" has no finite height", id);
  ++state.openViews;
  ImGui::BeginChild(id.c_str(), {0, height}, true);
}

void DebugGui::EndScrollView() {
  GuiState& state = InFrame();
  if (state.openViews == 0) Fail("EndScrollView came without BeginScrollView");
  --state.openViews;
  ImGui::EndChild();
}

void DebugGui::ScrollToBottom() {
  InFrame();
  // Follows only a reader who is within a pixel of the end: with a maximum of 500, a position of
  // 499.5 moves along and 300 stays. It scrolls to the current layout position, so call it after
  // the last line.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1) ImGui::SetScrollHereY(1);
}

bool DebugGui::WantsPointer(Vector2 screenPoint) {
  GuiState* state = ExistingSingleton<GuiState>();
  // Frame keeps the old rectangles when the handlers are gone; this test stops them from catching
  // the pointer.
  if (!state || state->onGui.IsEmpty()) return false;
  for (const Rect& window : state->windows) {
    if (window.Contains(screenPoint)) return true;
  }
  // A window that is being dragged keeps the pointer wherever it goes.
  ImGui::SetCurrentContext(state->context);
  return ImGui::IsAnyItemActive();
}

void DebugGui::Frame() {
  GuiState* existing = ExistingSingleton<GuiState>();
  if (!existing) return;
  GuiState& state = State();
  if (state.onGui.IsEmpty()) {
    state.drawing.commands.clear();
    return;
  }
  ImGuiIO& io = ImGui::GetIO();
  const Vector2Int screen = Screen::Size();
  const auto height = static_cast<float>(screen.y);
  io.DisplaySize = {static_cast<float>(screen.x), height};
  // ImGui requires a time step above zero, which a measured frame may not give.
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  FeedInput(io, height);
  ImGui::NewFrame();
  state.windows.clear();
  state.height = height;
  state.inFrame = true;
  state.openWindows = state.openViews = 0;
  // A failure must not escape here, or inFrame would stay set and the ImGui frame would stay open.
  LogFailures([&state] { state.onGui(); });
  // Close what a failing handler left open, so that the library finds a sound frame.
  if (state.openViews > 0 || state.openWindows > 0) Log::Error("a debug window was left open; it is closed");
  for (; state.openViews > 0; --state.openViews) ImGui::EndChild();
  for (; state.openWindows > 0; --state.openWindows) ImGui::End();
  state.inFrame = false;
  ImGui::Render();
  Convert(state.drawing, *ImGui::GetDrawData(), height);
}

}  // namespace engine
