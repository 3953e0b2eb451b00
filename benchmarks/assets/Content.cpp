/*
 * Measures three costs of the asset layer: loading a bundle of textures against decoding the same
 * PNG files by hand, borrowing an object from the pool against instantiating its template, and
 * loading a bundle among 5,000 against one among 100. Each benchmark writes its own bundles into a
 * client's folders, then works through the AssetBundleHelper and PoolManager singletons.
 * Asynchronous loads are waited for with RunUntil, which steps frames and the loader until the
 * callbacks have come.
 */
#include "app/Modules.h"
#include "assets/AssetBundleHelper.h"
#include "assets/LoaderUpdate.h"
#include "assets/PoolManager.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Random.h"
#include "engine/content/AssetKind.h"
#include "engine/content/ImageCodec.h"
#include "engine/content/Pictures.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/LuaFileHelper.h"
#include "support/Bench.h"
#include "support/Bundles.h"

namespace {

using pz::framework::AssetBundleHelper;
using pz::framework::AssetBundleObject;
using test::BundleSet;

/// Stands in for the renderer's texture when the client has none: the decoded pixels.
class DecodedPicture : public engine::Asset {
 public:
  DecodedPicture() = default;
  explicit DecodedPicture(engine::Bitmap bitmap) : bitmap(std::move(bitmap)) {}
  engine::Bitmap bitmap;
};

/// The class that PNG files load as.
const engine::ClassInfo& PictureClass() {
  if (const engine::ClassInfo* texture = engine::Pictures::Get().texture) return *texture;
  // A second call finds the ".png" kind in place and skips both registrations.
  if (!engine::AssetKinds::Find("x.png")) {
    engine::Register<DecodedPicture, engine::Asset>("bench.DecodedPicture");
    engine::AssetKinds::Add({.suffix = ".png",
                             .decode = [](const engine::AssetFile& file) -> engine::Ref<engine::Object> {
                               return engine::New<DecodedPicture>(engine::DecodeImage(file.bytes));
                             },
                             .create = [](engine::AssetLoad& load) -> engine::Ref<engine::Object> {
                               // The decoded object itself becomes the asset; this step makes no
                               // second one.
                               return &load.Decoded<DecodedPicture>();
                             }});
  }
  return engine::ClassOf<DecodedPicture>();
}

std::string NoisePng(uint32_t seed) {
  engine::Bitmap bitmap{.width = 256, .height = 256};
  engine::RandomGenerator random(seed);
  bitmap.pixels.resize(256 * 256);
  for (engine::Color32& pixel : bitmap.pixels) {
    const auto value = static_cast<uint32_t>(random.Next());
    // One random number fills three channels: 0x44332211 gives 0x11, 0x22 and 0x33, and its top
    // byte goes unused. The fourth channel is fixed at 255.
    pixel = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16), 255};
  }
  return engine::EncodePng(bitmap);
}

/// Frames, each long enough for the loader's completion check, until `done`.
void RunUntil(const std::function<bool()>& done) {
  // `done` is asked before the first frame, so a condition that already holds costs none. The
  // ceiling turns a load that never ends into a failure instead of a hang.
  for (int frame = 0; !done(); ++frame) {
    if (frame > 1000000) engine::Fail("the loads did not end");
    engine::FrameLoop::Step(0.11);
    pz::framework::LoaderUpdate::Inst().Update();
  }
}

}  // namespace

BENCH(assets, textures) {
  app::RegisterAllTypes();
  const engine::ClassInfo& picture = PictureClass();
  bench::Client client;
  BundleSet bundles;
  std::vector<engine::BundleFile::Member> members;
  for (uint32_t i = 0; i < 16; ++i) {
    const std::string path = fmt::format("pictures/P{}.png", i);
    members.push_back({{.path = path, .bytes = NoisePng(i)}});
    // The loose file gets the very bytes that the bundle holds, so that both sides decode the same
    // pictures.
    client.data.Write("loose/" + path, members.back().file.bytes);
  }
  bundles.Add("pictures", members);
  bundles.Write(client.data, client.persistent);
  AssetBundleHelper& registry = AssetBundleHelper::Inst();

  const bench::Pair time = bench::TimeBoth(
      [&] {
        registry.LoadAssetBundleSync(
            "pictures",
            [&](engine::Ref<AssetBundleObject> bundle) {
              // Insisting on all 16 keeps a load that broke off early from passing as a fast one.
              if (!bundle || bundle->m_ab->LoadAll(picture).size() != 16) engine::Fail("the pictures did not load");
            },
            false);
        // Part of the timed work, so that the next run has to load the bundle again; the figure
        // therefore includes the unloading.
        registry.UnloadAssetBundleAsync("pictures", true, nullptr, 0);
      },
      [&] {
        for (const std::string& name : engine::ListFiles(client.data / "loose/pictures")) {
          bench::Keep(engine::DecodeImage(engine::ReadFile(client.data / ("loose/pictures/" + name))).width);
        }
      });
  bench::Report("a bundle's 16 textures of 256x256", time, "s", "reading and decoding the files", bench::AtMost(1.3));
}

BENCH(assets, pool) {
  bench::Client client;
  BundleSet bundles;
  std::string children;
  // The comma goes before each child but the first: {"name": "part0"},{"name": "part1"} and so on.
  // The 19 children and their root make the 20 objects of the report.
  for (int i = 0; i < 19; ++i) children += fmt::format(R"({}{{"name": "part{}"}})", i ? "," : "", i);
  bundles.Add("effects", {{{.path = "fx/Burst.prefab", .bytes = R"({"children": [)" + children + "]}"}}});
  bundles.Write(client.data, client.persistent);
  pz::framework::PoolManager& pool = pz::framework::PoolManager::Inst();
  // Brings in the bundle and the template before the clock starts. Given back below, this object
  // is there for the timed loop to borrow.
  const engine::Handle<engine::SceneObject> first = pool.GetItem("Burst", nullptr, "effects", false);
  if (!first) engine::Fail("the template did not load");
  // The cache is asked for the asset in lower case and without folder or suffix: "burst" for
  // fx/Burst.prefab.
  engine::Ref<engine::SceneObject> original = engine::Cast<engine::SceneObject>(
      AssetBundleHelper::Inst().GetAssetBundleObjectFromCache("effects")->GetAssetObjectFromCache("burst")->m_obj);
  pool.ReturnItem(first);

  constexpr int kRounds = 200;
  const bench::Pair time = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kRounds; ++i) pool.ReturnItem(pool.GetItem("Burst", nullptr, "effects", false));
      },
      [&] {
        for (int i = 0; i < kRounds; ++i) engine::DestroyImmediate(engine::Instantiate(*original));
      });
  // The pair is turned round: instantiating is the figure and the pool the baseline, so the bound
  // asks that the pool be at least five times as fast. 50 ms against 8 ms would give 6.25.
  bench::Report("creating and destroying a 20-object template", {time.baseline, time.figure}, "s",
                "borrowing it from the pool and giving it back", bench::AtLeast(5));
}

BENCH(assets, bundles) {
  double perBundle[2] = {};
  const int counts[2] = {100, 5000};
  for (int run = 0; run < 2; ++run) {
    bench::Client client;
    BundleSet bundles;
    bundles.Add("shared", {BundleSet::Template("shared/Shared.prefab")});
    for (int i = 0; i < counts[run]; ++i) {
      bundles.Add(fmt::format("b{}", i), {BundleSet::Template(fmt::format("b/B{}.prefab", i))}, {"shared"});
    }
    bundles.Write(client.data, client.persistent);
    // As the packer writes it, so that installed bundles are found without a look at the disk.
    std::string index;
    for (const std::string& name : bundles.Names()) index += "Bundles/Android/" + name + "\n";
    client.data.Write("file_names.txt", index);
    pz::framework::LuaFileHelper::Inst().initFileSet();
    AssetBundleHelper& registry = AssetBundleHelper::Inst();
    // Both sizes load as many bundles in each timed run, the smaller one in turns.
    const int turns = counts[1] / counts[run];
    // Divided by counts[1] for both sizes, since 50 turns of 100 bundles and one turn of 5,000
    // both come to 5,000 loads in a run.
    perBundle[run] = bench::Time(
                         [&] {
                           for (int turn = 0; turn < turns; ++turn) {
                             int answers = 0;
                             for (int i = 0; i < counts[run]; ++i) {
                               registry.LoadAssetBundleAsync(
                                   fmt::format("b{}", i), [&](engine::Ref<AssetBundleObject>) { ++answers; }, false);
                             }
                             // The callbacks hold a reference to `answers`, so all of them must
                             // have come before the turn ends and it goes out of scope.
                             RunUntil([&] { return answers == counts[run]; });
                             for (int i = 0; i < counts[run]; ++i) {
                               registry.UnloadAssetBundleAsync(fmt::format("b{}", i), true, nullptr, 0);
                             }
                             // The next turn may start only once the pool is empty, the shared
                             // dependency included; otherwise it could find bundles still loaded
                             // and time less than a full load.
                             RunUntil([&] { return registry.m_bundle_pool.empty(); });
                           }
                         },
                         5) /
                     counts[1];
  }
  bench::Report("loading and unloading one of 5,000 bundles", {perBundle[1], perBundle[0]}, "s", "one of 100",
                bench::AtMost(1.3));
}
