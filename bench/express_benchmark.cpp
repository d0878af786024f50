// Express saves over the in-memory store.
#include "core/express_save.h"
#include "core/memory_registry_store.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ExpressSaveMemory(benchmark::State& state)
{
    // Each run's argument, 0 to 5 from DenseRange below, is cast to a platform, so the six runs
    // time the Cable save for six platforms in enum order.
    const auto version = static_cast<quorvane::WindowsPlatform>(state.range(0));
    // One store serves every iteration, so each save after the first meets the values left by the
    // one before.
    quorvane::MemoryRegistryStore store;
    for (auto _ : state) {
        auto result = quorvane::CarryOutDecision(store, quorvane::DecideExpressSave(version, quorvane::ConnectionType::Cable));
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string(quorvane::PlatformText(version)));
}
BENCHMARK(BM_ExpressSaveMemory)->DenseRange(0, 5);

void BM_ExpressPlan(benchmark::State& state)
{
    for (auto _ : state) {
        // Times only building the plan, with no store touched.
        auto plan = quorvane::ExpressPlan(quorvane::WindowsPlatform::Windows98, quorvane::ConnectionType::Cable);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_ExpressPlan);

}  // namespace
