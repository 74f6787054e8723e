// Steps per second of whole games under each rule set, played by a simple
// bot (the same move stream the determinism tests use), and closing lines
// naming the slowest, the median and the fastest rule set, then release
// 0.45 beside release 0.41 on the same rule sets with the ratio of their
// rates. Run with --benchmark_repetitions to make those lines compare
// medians.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/test_rate_summary.h"
#include "core/test_ruleset_sim.h"
#include "releases/r036/test_sim036.h"
#include "releases/r041/test_sim041.h"

namespace {

void playRuleSet(benchmark::State& state, const QVSimRelease& release, const QVRuleSet& set) {
  uint32_t seed = 1;
  QVGame game = QVRuleSet_startFor(release, set, seed);
  QVMoveStream stream{seed};
  uint8_t dasDelay = 10;
  int64_t steps = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      if (game.state == QV_STATE_OVER) {
        ++seed;
        game = QVRuleSet_startFor(release, set, seed);
      }
      benchmark::DoNotOptimize(QVRuleSet_stepWith(release.rules, &game, QVMoveStream_next(&stream), &dasDelay));
    }
    steps += 1000;
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

// Release 0.45's rule sets by their names, then release 0.41's and 0.36's.
const bool registered = [] {
  for (const QVSimRelease* release : {&QV_SIM_RELEASE_045, &QV_SIM_RELEASE_041, &QV_SIM_RELEASE_036}) {
    const std::string prefix = release == &QV_SIM_RELEASE_045 ? "" : std::string(release->name) + " ";
    for (const QVRuleSet& set : release->ruleSets()) {
      benchmark::RegisterBenchmark((prefix + set.name).c_str(),
                                   [release, set](benchmark::State& state) { playRuleSet(state, *release, set); });
    }
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QVRateSummaryReporter reporter(benchmark::CreateDefaultDisplayReporter(), "steps/s",
                                 {QV_SIM_RELEASE_045.name, QV_SIM_RELEASE_041.name});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
