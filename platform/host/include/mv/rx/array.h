/*
 * A thin layer over std::vector that sends element access, insertion and removal by index through
 * one check before the vector is touched, so a bad index throws and leaves the items as they were.
 * Iterators and `data` go to the vector directly, without that check, and follow its rules on
 * invalidation.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "mv/rx/error.h"

// The host's growable array. Every index is checked: one outside the array throws MvError_InvalidIndex.
template <class T>
class MvArray {
  using Items = std::vector<T>;

 public:
  using value_type = T;
  using size_type = std::size_t;
  using reference = typename Items::reference;
  using const_reference = typename Items::const_reference;
  using iterator = typename Items::iterator;
  using const_iterator = typename Items::const_iterator;

  MvArray() = default;
  MvArray(std::initializer_list<T> items) : items_(items) {}
  explicit MvArray(std::vector<T> items) : items_(std::move(items)) {}
  // The constraint keeps two plain numbers, as in MvArray<int>(3, 5), from being taken for a pair
  // of iterators.
  template <std::input_iterator Iterator>
  MvArray(Iterator first, Iterator last) : items_(first, last) {}

  size_type size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  reference operator[](size_type index) { return items_[checked(index, size())]; }
  const_reference operator[](size_type index) const { return items_[checked(index, size())]; }
  reference front() { return (*this)[0]; }
  const_reference front() const { return (*this)[0]; }
  // On an empty array `size() - 1` wraps round to the largest size_type, which the check rejects,
  // so this throws.
  reference back() { return (*this)[size() - 1]; }
  const_reference back() const { return (*this)[size() - 1]; }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

  void push_back(T item) { items_.push_back(std::move(item)); }
  void append(T item) { push_back(std::move(item)); }
  // The argument is a copy of its own, so its items can be moved out, and an array can be appended
  // to itself.
  void append(MvArray other) {
    items_.insert(end(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
  }
  // The limit is one higher than for access, since inserting at the end is allowed: with 3 items,
  // index 3 appends and index 4 throws.
  void insertAt(size_type index, T item) { items_.insert(begin() + checked(index, size() + 1), std::move(item)); }
  void removeAt(size_type index) { items_.erase(begin() + checked(index, size())); }
  void removeLast() { removeAt(size() - 1); }
  void clear() { items_.clear(); }
  void reserve(size_type capacity) { items_.reserve(capacity); }
  // Added items are value-initialised, so numbers start at 0.
  void resize(size_type count) { items_.resize(count); }
  void resize(size_type count, const T& filler) { items_.resize(count, filler); }

  friend bool operator==(const MvArray& a, const MvArray& b) { return a.items_ == b.items_; }

 private:
  static size_type checked(size_type index, size_type limit) {
    // The index is unsigned, so a negative one arrives as a huge value and fails this single
    // comparison.
    if (index >= limit) throw MvError_InvalidIndex();
    return index;
  }

  Items items_;
};

using MvDoubleArray = MvArray<double>;
using MvIntArray = MvArray<int>;
