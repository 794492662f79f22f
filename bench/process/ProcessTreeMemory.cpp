/*
 * A background thread walks /proc again and again, gathers the root's descendants, adds up their
 * memory and raises two atomic peaks, which other threads may read meanwhile. Sampling runs from
 * construction to destruction, so the peaks must be read before the object goes.
 */
#include "ProcessTreeMemory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The parent of every process, from /proc/PID/stat (the field after the parenthesised name).
std::map<pid_t, pid_t> Parents() {
  std::map<pid_t, pid_t> parents;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read; it is then left out.
    if (!std::getline(stat, line)) continue;
    // The name may itself hold spaces and parentheses, so the last one counts: in "42 (a) b) S 7"
    // the parent starts four characters after it.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos || end + 4 >= line.size()) continue;
    parents[std::stoi(name)] = std::stoi(line.substr(end + 4));
  }
  return parents;
}

// "Rss:" and "Pss:" of /proc/PID/smaps_rollup, in kB.
void AddMemory(pid_t pid, long& residentKB, long& proportionalKB) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  std::getline(rollup, key);  // the address range the sums cover
  long value = 0;
  std::string unit;
  while (rollup >> key >> value >> unit) {
    if (key == "Rss:") residentKB += value;
    if (key == "Pss:") proportionalKB += value;
  }
}

void RaiseTo(std::atomic<long>& peak, long value) {
  long seen = peak.load();
  // A failed exchange reloads `seen`, so the loop ends once the peak is at least `value`.
  while (value > seen && !peak.compare_exchange_weak(seen, value)) {
  }
}

}  // namespace

TProcessTreeMemory::TProcessTreeMemory(pid_t root)
    : root_(root), sampler_([this] {
        while (!stop_) {
          Sample();
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }) {}

TProcessTreeMemory::~TProcessTreeMemory() {
  // The flag must be set before the join, or the thread would never end.
  stop_ = true;
  sampler_.join();
}

void TProcessTreeMemory::Sample() {
  const std::map<pid_t, pid_t> parents = Parents();
  std::set<pid_t> tree{root_};
  // Descendants, to any depth: repeat until no process joins.
  for (bool grew = true; grew;) {
    grew = false;
    // The map runs in PID order, so a child numbered below its parent may join only on the next
    // pass.
    for (const auto& [pid, parent] : parents)
      if (tree.count(parent) != 0 && tree.insert(pid).second) grew = true;
  }
  long residentKB = 0;
  long proportionalKB = 0;
  for (pid_t pid : tree) AddMemory(pid, residentKB, proportionalKB);
  RaiseTo(peakResidentKB_, residentKB);
  RaiseTo(peakProportionalKB_, proportionalKB);
}
