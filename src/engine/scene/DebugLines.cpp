/*
 * Keeps the lines in one store that the first Draw in the editor creates, and drops the expired
 * ones in the Present phase, after Render has had its chance to show them.
 */
#include "engine/scene/DebugLines.h"

#include <vector>

#include "engine/base/Singleton.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct LineStore : Object {
  LineStore() { FrameLoop::Add(Phase::Present, {this, &LineStore::Expire}); }

  void Expire() {
    // With `seconds` 0, `until` is the time of the Draw itself, so the line goes at the next
    // Present.
    std::erase_if(lines, [](const DebugLines::Line& line) { return !(line.until > Time::PreciseUnscaledTime()); });
  }

  std::vector<DebugLines::Line> lines;
};

}  // namespace

void DebugLines::Draw(Vector3 from, Vector3 to, Color color, float seconds) {
  if (Application::IsEditor())
    Singleton<LineStore>().lines.push_back({from, to, color, Time::PreciseUnscaledTime() + seconds});
}

std::span<const DebugLines::Line> DebugLines::Current() {
  const LineStore* store = ExistingSingleton<LineStore>();
  return store ? store->lines : std::span<const Line>();
}

}  // namespace engine
