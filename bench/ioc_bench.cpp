// Cost of the flow machinery every game event goes through.
#include <benchmark/benchmark.h>

#include "ioc/command_binder.h"

namespace {

// Two benchmarks time a Tick dispatch, first to ten plain listeners and then through a bound
// sequence of five commands. In both, a rising int is the signal's argument and ends up in a
// running total, which is handed to DoNotOptimize so the work has a visible result.
struct Tick : ioc::Signal<int> {};

void SignalDispatchToTenListeners(benchmark::State& state) {
    Tick signal;
    long long sum = 0;
    for (int i = 0; i < 10; ++i) signal.AddListener([&sum](int value) { sum += value; });
    int value = 0;
    for (auto _ : state) {
        signal.Dispatch(++value);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SignalDispatchToTenListeners);

struct Counter {
    long long total = 0;
};

// Reads the dispatch argument and a service, like a typical flow step; does not retain.
template <int N>
struct AddCommand : ioc::Command {
    void Inject(ioc::Resolver& r) override {
        // Both values are fetched before Execute uses them; the int is copied out, so no pointer
        // to the argument is kept.
        counter_ = r.Get<Counter>();
        value_ = *r.Get<int>();
    }
    void Execute() override { counter_->total += value_ + N; }

  private:
    std::shared_ptr<Counter> counter_;
    int value_ = 0;
};

void DispatchRunningFiveCommandSequence(benchmark::State& state) {
    ioc::Injector injector;
    ioc::CommandBinder binder(injector);
    // A singleton, so the five commands and the benchmark's own pointer share one total.
    injector.Bind<Counter>().AsSingleton();
    binder.Bind<Tick>()
        .To<AddCommand<1>>()
        .To<AddCommand<2>>()
        .To<AddCommand<3>>()
        .To<AddCommand<4>>()
        .To<AddCommand<5>>()
        .InSequence();
    auto signal = injector.GetInstance<Tick>();
    auto counter = injector.GetInstance<Counter>();
    int value = 0;
    for (auto _ : state) {
        // The first dispatch carries 1, so the commands add 2 + 3 + 4 + 5 + 6 = 20.
        signal->Dispatch(++value);
        benchmark::DoNotOptimize(counter->total);
    }
}
BENCHMARK(DispatchRunningFiveCommandSequence);

}  // namespace
