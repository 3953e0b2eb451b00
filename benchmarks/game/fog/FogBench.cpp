#include <algorithm>
#include <chrono>

#include "engine/render/FogMap.h"
#include "support/Bench.h"

namespace {

/// The fastest of several refreshes of a map `cells` wide and high, in cells of one unit, each on fresh fog with
/// one revealer of `radius` at its centre.
double Refresh(int cells, float radius) {
  const auto map = engine::New<engine::FogMap>(engine::FogMaskType::Circular, engine::Vector3{}, float(cells),
                                               float(cells), cells, cells, 1);
  const std::vector<engine::Color> fresh(static_cast<size_t>(cells) * cells, engine::Color::Clear());
  double best = 1e300;
  for (int run = 0; run < 9; ++run) {
    map->SetColorBuffer(fresh);
    map->RefreshTexture();
    map->SetRevealers({{{cells / 2.0f, 0, cells / 2.0f}, radius}});
    const auto start = std::chrono::steady_clock::now();
    bench::Keep(map->RefreshTexture());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

// What a refresh costs grows with the ground that it uncovers, not with the map around it.
BENCH(game, fogRefresh) {
  bench::Client client;
  const double small = Refresh(256, 16);
  bench::Report("fog: a refresh uncovering 4 times the area", {Refresh(256, 32), small}, "s",
                "a refresh uncovering a circle of 16 cells' radius", bench::AtMost(6));
  bench::Report("fog: the same refresh on a map of 16 times the cells", {Refresh(1024, 16), small}, "s",
                "that refresh on a map of 256 by 256", bench::AtMost(5));
}
