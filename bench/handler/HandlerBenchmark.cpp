// The press of the view button up to the moment the web engine takes over: the view command
// writes a generated thread into the view's real control and document, through the real
// automation calls, as the window's handler does. The fetch is left out (a copy of the thread
// made while the clock is stopped stands for the response body), and so is the engine.
//   handler_bench [BENCHMARK OPTIONS] [THREAD FILE...]

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "GeneratedThread.h"
#include "TWebBrowserAutomation.h"
#include "TWebBrowserControl.h"
#include "ThreadCore.h"

namespace {

// Hands the command a fresh copy of the thread, made with the clock stopped: receiving it is the
// HTTP client's part of the press, measured apart.
struct TPreparedClient {
  struct {
    std::string UserAgent;
  } Request;
  benchmark::State& State;
  const std::string& Thread;

  std::string Get(const std::string& /*address*/) {
    State.PauseTiming();
    std::string body = Thread;
    State.ResumeTiming();
    return body;
  }
};

void WindowHandler(benchmark::State& state, const std::string& text) {
  std::int64_t changes = 0;
  const TComPtr<TWebBrowserControl> control =
      MakeComObject<TWebBrowserControl>([&changes] { ++changes; });
  TWebBrowserAutomation view(control);
  TPreparedClient http{{}, state, text};
  for (auto _ : state) {
    ViewThread("1154557058", http, view);
    benchmark::DoNotOptimize(control->CurrentInput().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["page"] = static_cast<double>(control->CurrentInput().size());
}

}  // namespace

// Reads a whole file; empty when it cannot be read.
std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The threads are the files named on the command line (scripts/bench passes the ones it serves),
// or else generated ones of 1,000 and 10,000 posts and 30 MB.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  static std::vector<std::pair<std::string, std::string>> threads;
  for (int i = 1; i < argc; ++i) {
    std::string text = FileText(argv[i]);
    if (text.empty()) {
      std::fprintf(stderr, "handler_bench: cannot read %s\n", argv[i]);
      return 1;
    }
    threads.emplace_back(std::filesystem::path(argv[i]).filename().string(), std::move(text));
  }
  if (threads.empty()) {
    threads.emplace_back("1000_posts", GenerateThreadPosts(1000));
    threads.emplace_back("10000_posts", GenerateThreadPosts(10000));
    threads.emplace_back("30_MB", GenerateThreadBytes(30'000'000));
  }
  for (const auto& [name, text] : threads)
    benchmark::RegisterBenchmark(("WindowHandler/" + name).c_str(), WindowHandler, text)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
