#pragma once

#include <atomic>

#include "kernel/entity.h"

// An entity that is counted while it lives.
class CountedEntity : public ENTITY {
 public:
  explicit CountedEntity(std::atomic<int>& living) : living_(living) { ++living_; }
  ~CountedEntity() override { --living_; }

 private:
  std::atomic<int>& living_;
};
