// The cookie store against a server that sets 30,000 cookies in one response head (well within
// the head bound): storing them, and the Cookie header of the request after.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "HeaderList.h"
#include "TIdCookieManager.h"

namespace {

constexpr int kCookies = 30000;
constexpr char kHost[] = "127.0.0.1";

const THeaderList& FloodOfSetCookies() {
  // Built on the first call and shared by both benchmarks. Each fetches it before its timed loop,
  // so composing the 30,000 header lines is never part of a measurement.
  static const THeaderList headers = [] {
    THeaderList lines;
    for (int i = 0; i < kCookies; ++i)
      lines.AddLine("Set-Cookie: c" + std::to_string(i) + "=v; Path=/");
    return lines;
  }();
  return headers;
}

void StoreThirtyThousandCookies(benchmark::State& state) {
  const THeaderList& headers = FloodOfSetCookies();
  const auto now = std::chrono::system_clock::now();
  for (auto _ : state) {
    // A new store for each pass: with one kept across passes, later ones would meet cookies of the
    // same names instead of storing fresh ones. Tearing the store down falls inside the timed loop
    // too.
    TIdCookieManager store;
    store.AddCookies(headers, kHost, now);
    benchmark::DoNotOptimize(store);
  }
  // Counts cookies, not passes: 10 passes report 300,000 items.
  state.SetItemsProcessed(state.iterations() * kCookies);
}

void CookieHeaderAfterThirtyThousandCookies(benchmark::State& state) {
  const auto now = std::chrono::system_clock::now();
  TIdCookieManager store;
  store.AddCookies(FloodOfSetCookies(), kHost, now);
  // Declared outside the loop so that the last header's length is still there for the counter.
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string header = store.CookieHeader(kHost, "/news4vip/dat/", now);
    size = header.size();
    benchmark::DoNotOptimize(header.data());
  }
  state.counters["header_bytes"] = static_cast<double>(size);
}

}  // namespace

BENCHMARK(StoreThirtyThousandCookies)->Unit(benchmark::kMillisecond);
BENCHMARK(CookieHeaderAfterThirtyThousandCookies)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
