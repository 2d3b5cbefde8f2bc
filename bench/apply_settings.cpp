// A full ApplySettings in real time against the simulated mouse: the protocol's pauses add up
// to 249 ms, and the wall time should stay within 3 % of that (counter wall_per_249ms <= 1.03).
#include <benchmark/benchmark.h>

#include <chrono>

#include "device/Discovery.h"
#include "device/Handshake.h"
#include "device/Sequences.h"
#include "platform/SystemClock.h"
#include "simulator/SimulatorBackend.h"

namespace {

using namespace tarvik;

// Discards every message and notice, so the device code's output does not reach the benchmark's
// output.
class QuietSink : public platform::UserSink {
public:
    void message(const std::string&, const std::string&) override {}
    void notice(int, int) override {}
};

void BM_ApplySettings(benchmark::State& state) {
    simulator::SimulatorBackend backend;
    platform::SystemClock clock;
    QuietSink sink;
    DeviceLink link;
    DeviceImage image;
    DeviceContext ctx{link, clock, sink, image};
    // Without the simulated mouse the run is marked skipped with this reason, and nothing is
    // timed.
    if (!FindMouse(link, backend, sink)) {
        state.SkipWithError("the simulated mouse was not found");
        return;
    }
    // The handshake runs once before the loop, so each timed iteration holds only ApplySettings.
    Handshake(link, clock, sink);
    ConfigRecord record;
    record.reportRateCode = 1;
    record.dpiEnabled = {1, 1, 1, 1};
    std::chrono::duration<double> total{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ApplySettings(ctx, record, [] {});
        total += std::chrono::steady_clock::now() - start;
        // Runs after the stop time is taken, so clearing the simulated mouse's records is not
        // counted.
        backend.mouse().clearRecords();
    }
    const double perRun = total.count() / static_cast<double>(state.iterations());
    // Seconds per run over the pause total in seconds: for example, 0.2515 s / 0.249 s gives about
    // 1.01.
    state.counters["wall_per_249ms"] = perRun / (kApplySettingsPauseMs / 1000.0);
}

// UseRealTime reports wall time, which includes the sleeping pauses; each of the 3 repetitions
// runs exactly 20 iterations.
BENCHMARK(BM_ApplySettings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
