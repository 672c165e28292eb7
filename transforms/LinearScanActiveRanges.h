//===- LinearScanActiveRanges.h - Active list of the linear scan -*- C++ -*-===//
//
// The active list of the linear-scan register allocator: the ranges that
// occupy a register, ordered by (end, insertion number). Ranges that end
// before the current position are expired from the front; a query asks for
// the first active range, in that order, that holds one of a few registers.
//
// Keeping the list ordered by end with ties in insertion order is what sorting
// the whole list stably by end before every query gives, but each operation
// here costs O(log n) (a query O(k log n) for k registers) instead of a sort
// per query.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_LINEARSCANACTIVERANGES_H
#define ZEL_TRANSFORMS_LINEARSCANACTIVERANGES_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/DenseMap.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vaskor {
namespace zel {

/// `Reg` is a register key usable in a DenseMap (an attribute, or an integer
/// in tests). Every added range gets an id: its insertion number, from 0.
template <typename Reg>
class LinearScanActiveRanges {
public:
  /// Adds a range ending at `end` that occupies `reg`; returns its id.
  unsigned add(unsigned end, Reg reg) {
    unsigned id = regs.size();
    regs.push_back(reg);
    Key key{end, id};
    all.insert(key);
    byReg[reg].insert(key);
    return id;
  }

  /// Drops every active range whose end is smaller than `start`.
  void expire(unsigned start) {
    while (!all.empty() && all.begin()->first < start) {
      Key key = *all.begin();
      all.erase(all.begin());
      byReg[regs[key.second]].erase(key);
    }
  }

  /// The id of the first active range, in (end, id) order, whose register is
  /// one of `candidates`; none if no active range holds any of them.
  std::optional<unsigned> firstHolding(llvm::ArrayRef<Reg> candidates) const {
    std::optional<Key> best;
    for (const Reg &reg : candidates) {
      auto it = byReg.find(reg);
      if (it == byReg.end() || it->second.empty())
        continue;
      const Key &first = *it->second.begin();
      if (!best || first < *best)
        best = first;
    }
    if (!best)
      return std::nullopt;
    return best->second;
  }

  /// Ids of the active ranges, in (end, id) order.
  std::vector<unsigned> activeIds() const {
    std::vector<unsigned> ids;
    for (const Key &key : all)
      ids.push_back(key.second);
    return ids;
  }

private:
  using Key = std::pair<unsigned, unsigned>; // (end, id)
  std::vector<Reg> regs;                     // by id
  std::set<Key> all;
  llvm::DenseMap<Reg, std::set<Key>> byReg;
};

} // namespace zel
} // namespace vaskor

#endif // ZEL_TRANSFORMS_LINEARSCANACTIVERANGES_H
