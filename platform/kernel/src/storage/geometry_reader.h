#pragma once

#include <memory>
#include <unordered_map>

#include "kernel/curve.h"
#include "kernel/pcurve.h"
#include "kernel/surface.h"
#include "storage/stored_data.h"

namespace kernel {

// Turns geometry records into equations. A procedural spline is read as the spline that approximates it; one that was
// saved without raises STORAGE_UNSUPPORTED.
class GeometryReader {
 public:
  explicit GeometryReader(const StoredData& data) : data_(data) {}

  std::unique_ptr<curve> readCurve(const Record& record);
  std::unique_ptr<surface> readSurface(const Record& record);
  // Without a spline when it refers to a parameter curve that its space curve does not hold.
  pcurve readPcurve(const Record& record);
  SPAtransf readTransform(const Record& record) const;

 private:
  intcurve readIntcurve(ValueCursor& fields);
  intcurve readCurveDefinition(ValueCursor definition);
  spline readSpline(ValueCursor& fields);
  pcurve readSupportPcurve(ValueCursor& fields, int index);
  void charge(ValueCursor copied);

  const StoredData& data_;
  size_t valuesCopied_ = 0;
  // Each subtype is read once, however many records refer to it.
  std::unordered_map<const TaggedData*, intcurve> curves_;
  std::unordered_map<const TaggedData*, spline> surfaces_;
};

}  // namespace kernel
