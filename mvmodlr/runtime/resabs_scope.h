#pragma once

// Sets the calling thread's SPAresabs for the length of a scope.
class ResabsScope {
 public:
  explicit ResabsScope(double value);
  ResabsScope(const ResabsScope&) = delete;
  ResabsScope& operator=(const ResabsScope&) = delete;
  ~ResabsScope();

 private:
  double saved;
  bool changed;
};
