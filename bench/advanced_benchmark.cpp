// The Advanced rules at their slowest: every rule must answer well within
// one frame (16 ms).
#include "core/advanced_save.h"
#include "core/memory_registry_store.h"
#include "core/number_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quorvane;

// The receive window of an MSS of 1, the most multiples there are.
void BM_ExponentialRwinMss1(benchmark::State& state)
{
    double mss = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mss);
        benchmark::DoNotOptimize(ExponentialRwin(mss, 2));
    }
}
BENCHMARK(BM_ExponentialRwinMss1);

// The same by stepping through the 65535 multiples, as the rule is defined.
void BM_SteppingThroughTheMultiplesMss1(benchmark::State& state)
{
    double mss = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mss);
        double base = 0;
        for (int k = 0; base < 65535;) base = mss * ++k;
        benchmark::DoNotOptimize(base - mss);
    }
}
BENCHMARK(BM_SteppingThroughTheMultiplesMss1);

// The longest chain of nested rules: after the 576 preset and an MTU of 30,
// synchronizing moves the MTU slider below 41 and back, which writes the MTU,
// the MSS and RWIN, selects "Other:" and with it Exponential, which moves the
// RWIN slider and computes RWIN for an MSS of 1. Copying the record is timed too.
void BM_LongestNestedChain(benchmark::State& state)
{
    AdvancedSettings prepared;
    prepared.SelectMtuChoice(MtuPreset::Mtu576);
    prepared.SetMtuText("30");
    for (auto _ : state) {
        AdvancedSettings settings = prepared;
        settings.SynchronizeSliders();
        benchmark::DoNotOptimize(settings.RwinResult());
    }
}
BENCHMARK(BM_LongestNestedChain);

void BM_CopyingTheRecord(benchmark::State& state)
{
    AdvancedSettings prepared;
    prepared.SelectMtuChoice(MtuPreset::Mtu576);
    for (auto _ : state) {
        AdvancedSettings settings = prepared;
        benchmark::DoNotOptimize(settings.RwinResult());
    }
}
BENCHMARK(BM_CopyingTheRecord);

// One keystroke in the MTU box.
void BM_TypingIntoTheMtuBox(benchmark::State& state)
{
    AdvancedSettings settings;
    bool odd = false;
    for (auto _ : state) {
        settings.SetMtuText((odd = !odd) ? "1492" : "1500");
        benchmark::DoNotOptimize(settings.RwinResult());
    }
}
BENCHMARK(BM_TypingIntoTheMtuBox);

// A box of 30000 digits (an edit box's limit), read and recomputed.
void BM_TypingAHugeMtu(benchmark::State& state)
{
    AdvancedSettings settings;
    const std::string huge(30000, '7');
    bool odd = false;
    for (auto _ : state) {
        settings.SetMtuText((odd = !odd) ? huge : std::string("1500"));
        benchmark::DoNotOptimize(settings.MssText());
    }
}
BENCHMARK(BM_TypingAHugeMtu);

// The slow paths of the number texts: exact rounding of long inputs.
void BM_NumberOfLongText(benchmark::State& state)
{
    const std::string text = "1." + std::string(300, '3') + "e-200";
    for (auto _ : state) benchmark::DoNotOptimize(NumberOfText(text));
}
BENCHMARK(BM_NumberOfLongText);

void BM_TextOfHugeNumber(benchmark::State& state)
{
    double number = 6.88337129256458e305;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(TextOfNumber(number));
    }
}
BENCHMARK(BM_TextOfHugeNumber);

void BM_SaveAdvancedWindows98(benchmark::State& state)
{
    const AdvancedSettings settings;
    MemoryRegistryStore store;
    for (auto _ : state) benchmark::DoNotOptimize(CarryOutDecision(store, DecideAdvancedSave(settings, WindowsPlatform::Windows98)));
}
BENCHMARK(BM_SaveAdvancedWindows98);

}  // namespace
