// The core's share of opening the preview, writing a backup and saving, for
// the largest plan: the 31 values "Use Windows' Default" deletes.
#include "core/express_plan.h"
#include "core/memory_registry_store.h"
#include "core/reg_file.h"
#include "core/save_preview.h"
#include "core/undo_history.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace quorvane;

std::vector<RegistryOperation> LargestPlan()
{
    auto plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Restore);
    for (const auto& operation : ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Restore))
        if (std::none_of(plan.begin(), plan.end(), [&](const RegistryOperation& known) { return known == operation; }))
            plan.push_back(operation);
    return plan;
}

// Half the values there, so both kinds of row are made.
MemoryRegistryStore HalfFilled(const std::vector<RegistryOperation>& plan)
{
    MemoryRegistryStore store;
    for (std::size_t i = 0; i < plan.size(); i += 2)
        WriteRegistryValue(store, plan[i].root, plan[i].subKey, plan[i].valueName, RegistryValueType::REG_SZ,
                           std::string("1500"));
    return store;
}

void BM_PreviewRowsOfTheLargestPlan(benchmark::State& state)
{
    const auto plan = LargestPlan();
    auto store = HalfFilled(plan);
    for (auto _ : state) {
        auto rows = PreviewRows(TakeSnapshot(store, plan), plan);
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(std::to_string(plan.size()) + " values");
}
BENCHMARK(BM_PreviewRowsOfTheLargestPlan);

void BM_BackupTextWrittenAndReadBack(benchmark::State& state)
{
    const auto plan = LargestPlan();
    auto store = HalfFilled(plan);
    const RegistrySnapshot snapshot = TakeSnapshot(store, plan);
    for (auto _ : state) {
        auto reading = ReadRegFile(RegFileText(snapshot));
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_BackupTextWrittenAndReadBack);

// The largest plan's save, from its preview to done, over the in-memory
// store: without a record, and recorded with the newest 20 records kept,
// each of which the save reads before it writes its own.
void SaveFromPreview(benchmark::State& state, bool recorded)
{
    const auto plan = LargestPlan();
    auto store = HalfFilled(plan);
    UndoHistory history(store);
    for (int i = 0; recorded && i < kKeptRecords; ++i) CarryOutDecision(store, Planned(plan), &history);
    for (auto _ : state) {
        auto rows = PreviewRows(TakeSnapshot(store, plan), plan);
        benchmark::DoNotOptimize(rows);
        CarryOutDecision(store, Planned(plan), recorded ? &history : nullptr);
    }
}
void BM_LargestSaveFromPreviewUnrecorded(benchmark::State& state) { SaveFromPreview(state, false); }
void BM_LargestSaveFromPreviewRecordedBeside20(benchmark::State& state) { SaveFromPreview(state, true); }
BENCHMARK(BM_LargestSaveFromPreviewUnrecorded);
BENCHMARK(BM_LargestSaveFromPreviewRecordedBeside20);

}  // namespace
