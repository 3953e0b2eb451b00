/*
 * Times the recording of payment events through DSDK and measures the memory it takes, while the
 * collector either answers or never does. Reporting starts the collector and a client logged in to
 * an account and a role; Record then sends events through the SDK's static calls. Both benchmarks
 * record many events before they start to measure, so that the first filling of the queue stays
 * out of the figures.
 */
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "analytics/DSDK.h"
#include "support/Bench.h"
#include "support/Peer.h"

namespace {

using namespace drumosdk;

/// A client whose analytics go to a collector that answers at once, or never.
struct Reporting {
  explicit Reporting(bool stalled)
      : peer([stalled](const test::HttpRequest&, test::Connection& connection) {
          if (stalled) return connection.WaitForClose();
          connection.Send(test::HttpAnswer(200, "ok"));
        }),
        client([&](engine::Environment& environment) {
          environment.settings.Set("analyticsUrl", peer.Url());
          environment.settings.Set("analyticsSalt", "00112233445566778899aabbccddeeff");
        }) {
    DrumoSDKConfig config(std::make_shared<DrumoSDKEnvironment>(client.persistent.Path(), "android"));
    config.AppId = "bench";
    DSDK::InitDrumoSDK(config);
    DSDK::OnAccountLogin("account");
    auto role = std::make_shared<RoleInfo>();
    role->SetRoleId("role");
    role->SetRoleLevel(12);
    role->SetRoleName("Ayla");
    DSDK::OnRoleLogin(role);
  }

  // Declared before `client`, whose setup callback asks it for its URL: members are built in this
  // order.
  test::HttpPeer peer;
  bench::Client client;
};

void Record(int count) {
  PayInfo pay;
  for (int i = 0; i < count; ++i) {
    pay.SetMoney(i);
    DSDK::OnPayFinish(&pay);
  }
}

// The second field of statm is the resident size in pages: 2,560 pages of 4,096 bytes give
// 10,485,760.
int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

BENCH(analytics, record) {
  constexpr int kEvents = 20000;
  // The lambda's scope ends the stalled client and its peer before the healthy ones start. Only
  // `figure` of the pair is used.
  const bench::Pair seconds = [&] {
    // Each side fills its queue first, so that both measure the steady state: drained, or full and dropping.
    Reporting stalled(true);
    Record(12000);
    const double stalledSeconds = bench::Time([] { Record(kEvents); });
    return bench::Pair{stalledSeconds, 0};
  }();
  Reporting healthy(false);
  Record(12000);
  const double healthySeconds = bench::Time([] { Record(kEvents); });
  bench::Report("recording a payment with the collector stalled", {seconds.figure / kEvents, healthySeconds / kEvents},
                "s", "with it answering", {0.8, 1.2});
}

BENCH(analytics, memory) {
  constexpr int kEvents = 1'000'000;
  Reporting stalled(true);
  Record(100'000);
  const int64_t before = ResidentBytes();
  Record(kEvents - 100'000);
  const int64_t grown = ResidentBytes() - before;
  // The shift gives whole MiB, so that 5,767,168 bytes (5.5 MiB) count as 5; a process that shrank
  // counts as 0.
  bench::ReportCount("MB grown from the 100,000th to the 1,000,000th event, the collector stalled",
                     std::max<int64_t>(grown, 0) >> 20, 4);
}
