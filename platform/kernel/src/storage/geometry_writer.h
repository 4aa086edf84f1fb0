#pragma once

#include <string_view>
#include <unordered_map>

#include "kernel/curve.h"
#include "kernel/pcurve.h"
#include "kernel/surface.h"
#include "storage/value_writer.h"

namespace kernel {

// The first level of the id of their records.
std::string_view storedName(const curve& equation);
std::string_view storedName(const surface& equation);

// Writes the fields of geometry records. A spline surface is written once, and referred to after that.
class GeometryWriter {
 public:
  explicit GeometryWriter(ValueWriter& out) : out_(out) {}

  void write(const curve& equation);
  void write(const surface& equation);
  // The surface may be null.
  void write(const pcurve& equation, const surface* support);
  void write(const SPAtransf& transform);

 private:
  void writeFields(const straight& line);
  void writeFields(const ellipse& conic);
  void writeFields(const intcurve& equation);
  void writeFields(const plane& flat);
  void writeFields(const cone& conic);
  void writeFields(const sphere& ball);
  void writeFields(const torus& ring);
  void writeFields(const spline& equation);
  void writeSupport(const surface* support);
  void writeApproximationLevel();
  void writeNoDiscontinuities(int directions);

  ValueWriter& out_;
  std::unordered_map<const bs_surface_data*, int> splineSurfaces_;
};

}  // namespace kernel
