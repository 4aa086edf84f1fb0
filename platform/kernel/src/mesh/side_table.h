#pragma once

#include <cstdint>
#include <vector>

namespace kernel {

// The key of the side of a mesh that runs from node `from` to node `to`.
inline uint64_t sideKey(int from, int to) { return static_cast<uint64_t>(from) << 32 | static_cast<uint32_t>(to); }

// Values by the key of a side, in one flat table with linear probing. A mesh's sides are looked up millions of times,
// and a table of linked nodes costs a cache miss and an allocation for each.
template <class Value>
class SideTable {
 public:
  // Null where the table does not hold the side.
  const Value* find(uint64_t key) const {
    const Slot& slot = slots_[slotOf(key)];
    return slot.key == key ? &slot.value : nullptr;
  }
  bool contains(uint64_t key) const { return find(key) != nullptr; }

  void set(uint64_t key, const Value& value) {
    size_t slot = slotOf(key);
    if (slots_[slot].key != key) {
      if (2 * (size_ + 1) > slots_.size()) {
        grow();
        slot = slotOf(key);
      }
      slots_[slot].key = key;
      ++size_;
    }
    slots_[slot].value = value;
  }

  // Removes a side that the table holds, and answers its value.
  Value take(uint64_t key) {
    size_t hole = slotOf(key);
    const Value value = slots_[hole].value;
    for (size_t next = following(hole); slots_[next].key != kEmpty; next = following(next)) {
      // An entry stays where it is if its home lies after the hole, up to it; otherwise it fills the hole.
      const size_t home = homeOf(slots_[next].key);
      const bool stays = hole < next ? hole < home && home <= next : hole < home || home <= next;
      if (stays) continue;
      slots_[hole] = slots_[next];
      hole = next;
    }
    slots_[hole].key = kEmpty;
    --size_;
    return value;
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};  // no side has it, since nodes are numbered from 0 up

  struct Slot {
    uint64_t key = kEmpty;
    Value value{};
  };

  size_t following(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
  // Fibonacci hashing: the top bits of the key times 2^64 over the golden ratio.
  size_t homeOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15) >> shift_); }

  // Where the key is, or the empty slot where it would go.
  size_t slotOf(uint64_t key) const {
    size_t slot = homeOf(key);
    while (slots_[slot].key != key && slots_[slot].key != kEmpty) slot = following(slot);
    return slot;
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    --shift_;
    size_ = 0;
    for (const Slot& slot : old) {
      if (slot.key != kEmpty) set(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(16);
  int shift_ = 60;  // 64 less the power of two of the slots
  size_t size_ = 0;
};

}  // namespace kernel
