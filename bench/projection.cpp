#include <cmath>

#include "mv/db/modeler_creator.h"
#include "mv/db/sweep_options.h"
#include "support/curves.h"
#include "support/data_file.h"
#include "timing.h"

namespace {

const MvGeVector3d kSideways{1, -2, 1};

size_t hiddenLines(const Geometry& geometry, int quality) {
  const MvGePoint3d origin;
  MvDbEntityArray visible, hidden;
  geometryCreator()->computeHiddenLines({entityOf<MvDb3dSolid>(geometry)}, origin + kSideways, origin, origin,
                                        kSideways.normal(), visible, hidden, true, false, true, quality, nullptr);
  return visible.size() + hidden.size();
}

Geometry wireAlong(const MvDbEntityPtr& path, double size) {
  Geometry coil = emptyGeometry();
  MvDbSweepOptions options;
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  coil->createSweptObject(newCircle(0.5 * size, {5 * size, 0, 0}).get(), path.get(), options, true, false);
  return coil;
}

// Three turns of wire 1 thick round a radius of 5, 6 high, at that size or scaled.
Geometry springScaledBy(double size) { return wireAlong(newHelix(5 * size, 6 * size, 3), size); }

// The spring's wire along a path of 12 straight pieces a turn through points of its helix: cylinders cut by planes.
Geometry straightCoil() {
  constexpr int kPieces = 36;
  MvGePoint3dArray corners;
  for (int i = 0; i <= kPieces; ++i) {
    const double turn = 6 * kPi * i / kPieces;
    corners.push_back({5 * std::cos(turn), 5 * std::sin(turn), 6.0 * i / kPieces});
  }
  return wireAlong(new3dPolyline(corners, false), 1);
}

// 26 across and 6 high.
Geometry torus() { return geometryFrom(dataFile("torus.sat")); }

}  // namespace

// Bodies whose silhouettes are traced on their faces, against a cylinder of their size, whose silhouettes are lines;
// the spring against its coil of straight pieces, which draws as many lines or more, and that coil against the
// cylinder; and the spring a thousandth of its size against the spring.
void registerProjection() {
  const auto atDefault = [](const Geometry& geometry) { return hiddenLines(geometry, 0); };
  const auto atBest = [](const Geometry& geometry) { return hiddenLines(geometry, 3); };
  registerTiming(
      "hidden spring/traced", [] { return springScaledBy(1); }, atDefault);
  registerTiming(
      "hidden spring/a thousandth", [] { return springScaledBy(0.001); }, atDefault);
  registerTiming(
      "hidden spring/lines", [] { return newCylinder(5.5, 7); }, atDefault);
  registerTiming("hidden spring/straight", straightCoil, atDefault);
  registerTiming("hidden torus at quality 3/traced", torus, atBest);
  registerTiming(
      "hidden torus at quality 3/lines", [] { return newCylinder(13, 6); }, atBest);
}
