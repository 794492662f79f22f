// Throughput of the page pipeline on generated threads, against glibc iconv converting the same
// bytes from CP932 to UTF-16 as the yardstick.

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>

#include <cstdint>
#include <string>

#include "CodePage.h"
#include "GeneratedThread.h"
#include "ThreadCore.h"

namespace {

const std::string& ThousandPosts() {
  static const std::string text = GenerateThreadPosts(1000);
  return text;
}

const std::string& ThirtyMegabytes() {
  static const std::string text = GenerateThreadBytes(30u << 20);
  return text;
}

void SetThroughput(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void OurConversion(benchmark::State& state, const std::string& (*thread)()) {
  const std::string& text = thread();
  for (auto _ : state) {
    std::u16string converted = MultiByteToWideChar(932, text);
    benchmark::DoNotOptimize(converted.data());
  }
  SetThroughput(state, text);
}

void IconvConversion(benchmark::State& state, const std::string& (*thread)()) {
  const std::string& text = thread();
  const iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv has no CP932");
    return;
  }
  // The output is allocated per run, as our conversion allocates its result.
  for (auto _ : state) {
    std::u16string converted(text.size(), u'\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(converted.data());
    std::size_t outLeft = converted.size() * sizeof(char16_t);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      state.SkipWithError("iconv rejected the thread");
      break;
    }
    converted.resize(converted.size() - outLeft / sizeof(char16_t));
    benchmark::DoNotOptimize(converted.data());
  }
  iconv_close(cd);
  SetThroughput(state, text);
}

// What the view command does with a fetched thread, minus the view: every piece is made and
// converted, then dropped, as each piece's text is released after its write.
void WholePipeline(benchmark::State& state, const std::string& (*thread)()) {
  const std::string& text = thread();
  for (auto _ : state) {
    TThreadLines lines(text);
    TFieldList fields;
    std::string fragment;
    benchmark::DoNotOptimize(ToViewText(PagePrologue).data());
    std::string_view line;
    for (int i = 0; lines.Next(line); ++i) {
      SplitPostFields(line, fields);
      ComposePostMarkup(i + 1, {fields[0], fields[1], fields[2], fields[3]}, fragment);
      benchmark::DoNotOptimize(ToViewText(fragment).data());
    }
    benchmark::DoNotOptimize(ToViewText(PageEpilogue).data());
  }
  SetThroughput(state, text);
}

}  // namespace

BENCHMARK_CAPTURE(OurConversion, 1000_posts, ThousandPosts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IconvConversion, 1000_posts, ThousandPosts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholePipeline, 1000_posts, ThousandPosts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OurConversion, 30_MB, ThirtyMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IconvConversion, 30_MB, ThirtyMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholePipeline, 30_MB, ThirtyMegabytes)->Unit(benchmark::kMillisecond);

// The 30 MB runs convert into a fresh 60 MB string each time. glibc maps blocks that large
// afresh for every allocation, and on a virtual machine the page faults alone can cost more than
// the conversion, for iconv and for us alike. Serving every block from a heap that is never
// trimmed measures the conversions themselves; the program converts one small piece at a time,
// which the heap serves the same way.
int main(int argc, char** argv) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
