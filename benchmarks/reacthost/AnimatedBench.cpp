#include <fmt/format.h>

#include "reacthost/QuietHost.h"
#include "reacthost/views/animated/HostAnimatedModule.h"
#include "reacthost/views/animated/HostAnimatedNodesManager.h"
#include "support/Bench.h"

namespace {

using engine::Value;

/// A page host that keeps the late-phase listeners, so that a frame runs the animated module's pass as the page's
/// driver would, and drops everything else.
class FrameHost final : public bench::QuietHost {
 public:
  void AddFrameIdleListener(engine::Ref<reacthost::IFrameIdleListener> listener) override {
    idle.push_back(std::move(listener));
  }

  void Frame() {
    for (const auto& listener : idle) listener->Do();
  }
  std::vector<engine::Ref<reacthost::IFrameIdleListener>> idle;
};

/// A module whose graph holds `nodes` nodes: value nodes, each read by an interpolation, and each animated without
/// end when `animate` is set.
struct Graph {
  Graph(FrameHost& host, int nodes, bool animate = true) : module(engine::New<reacthost::HostAnimatedModule>(&host)) {
    reacthost::HostAnimatedNodesManager& manager = *module->GetNodesManager();
    const engine::ValueList frames{0.0, 0.25, 0.5, 0.75, 1.0};
    for (int32_t chain = 0; chain < nodes / 2; ++chain) {
      const int32_t value = 2 * chain + 1, interpolation = value + 1;
      manager.CreateAnimatedNode(value, Value::Map({{"type", "value"}, {"value", 0}, {"offset", 0}}));
      manager.CreateAnimatedNode(interpolation, Value::Map({{"type", "interpolation"},
                                                            {"inputRange", Value::List({0, 1})},
                                                            {"outputRange", Value::List({0, 100})},
                                                            {"extrapolateLeft", "clamp"},
                                                            {"extrapolateRight", "clamp"}}));
      manager.ConnectAnimatedNodes(value, interpolation);
      if (!animate) continue;
      manager.StartAnimatingNode(
          chain, value, Value::Map({{"type", "frames"}, {"frames", Value(frames)}, {"toValue", 1}, {"iterations", -1}}),
          nullptr);
    }
  }
  ~Graph() { module->Destroy(); }

  engine::Ref<reacthost::HostAnimatedModule> module;
};

}  // namespace

BENCH(reacthost, animation) {
  const bench::Client client;
  FrameHost host;
  reacthost::ZevHost::Use(&host);

  // The pass, per node, against the same pass over 100 nodes.
  const auto perNode = [&](int nodes) {
    host.idle.clear();
    Graph graph(host, nodes);
    host.Frame();
    const int passes = std::max(1, 20000 / nodes);
    return bench::Time([&] {
             for (int i = 0; i < passes; ++i) host.Frame();
           }) /
           (passes * nodes);
  };
  const double small = perNode(100);
  for (int nodes : {1000, 10000}) {
    bench::Report(fmt::format("an animation pass over {} nodes, per node", nodes), {perNode(nodes), small}, "s",
                  "the same over 100 nodes", bench::AtMost(2));
  }

  // A pass allocates nothing once it has run, and an idle graph costs what no graph does.
  host.idle.clear();
  {
    Graph graph(host, 10000);
    host.Frame();
    bench::ReportCount("allocations of an animation pass over 10,000 nodes", bench::Allocations([&] { host.Frame(); }));
  }
  host.idle.clear();
  Graph still(host, 10000, false);
  Graph none(host, 0);
  host.Frame();
  const auto frames = [](reacthost::IFrameIdleListener& listener) {
    return [&listener] {
      for (int i = 0; i < 1000; ++i) listener.Do();
    };
  };
  const bench::Pair idle = bench::TimeBoth(frames(*host.idle.front()), frames(*host.idle.back()));
  bench::Report("an idle frame of a page whose 10,000 animated nodes are still", idle, "s",
                "a frame of a page without any", bench::AtMost(2));
  bench::ReportCount("allocations of an idle frame", bench::Allocations([&] { host.idle.front()->Do(); }));
  reacthost::ZevHost::Use(nullptr);
}
