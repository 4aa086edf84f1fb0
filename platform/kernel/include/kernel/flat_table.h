#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace kernel {

// Values by a 64-bit key, in one flat table with linear probing. A table of linked nodes costs an allocation and a
// cache miss for each entry, which tells on the large tables of a mesh's sides or of a body's listings.
template <class Value>
class FlatTable {
 public:
  // Null where the table does not hold the key.
  const Value* find(uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[slotOf(key)];
    return slot.key == key ? &slot.value : nullptr;
  }
  bool contains(uint64_t key) const { return find(key) != nullptr; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Adds the key with the value where the table does not hold it yet, and answers whether it did.
  bool add(uint64_t key, const Value& value) {
    if (contains(key)) return false;
    if (2 * (size_ + 1) > slots_.size()) grow();
    Slot& slot = slots_[slotOf(key)];
    slot = {key, value};
    ++size_;
    return true;
  }

  void set(uint64_t key, const Value& value) {
    if (!add(key, value)) slots_[slotOf(key)].value = value;
  }

  // Removes a key that the table holds, and answers its value.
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

  void clear() {
    slots_.clear();
    size_ = 0;
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};  // no key: neither an address nor a pair of node numbers
  static constexpr size_t kFewestSlots = 16;

  struct Slot {
    uint64_t key = kEmpty;
    Value value{};
  };

  size_t following(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
  // Fibonacci hashing: the top bits of the key times 2^64 over the golden ratio.
  size_t homeOf(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15) >> (64 - std::countr_zero(slots_.size())));
  }

  // Where the key is, or the empty slot where it would go.
  size_t slotOf(uint64_t key) const {
    size_t slot = homeOf(key);
    while (slots_[slot].key != key && slots_[slot].key != kEmpty) slot = following(slot);
    return slot;
  }

  void grow() {
    std::vector<Slot> old(slots_.empty() ? kFewestSlots : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.key != kEmpty) slots_[slotOf(slot.key)] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two of them, or none before the first key
  size_t size_ = 0;
};

// The key of an object by its address.
inline uint64_t addressKey(const void* object) { return reinterpret_cast<uintptr_t>(object); }

}  // namespace kernel
