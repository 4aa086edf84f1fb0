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

// Three turns of wire 1 thick round a radius of 5, 6 high, at that size or scaled.
Geometry springScaledBy(double size) {
  Geometry coil = emptyGeometry();
  MvDbSweepOptions options;
  options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
  coil->createSweptObject(newCircle(0.5 * size, {5 * size, 0, 0}).get(), newHelix(5 * size, 6 * size, 3).get(), options,
                          true, false);
  return coil;
}

// 26 across and 6 high.
Geometry torus() { return geometryFrom(dataFile("torus.sat")); }

}  // namespace

// Bodies whose silhouettes are traced on their faces, against a cylinder of their size, whose silhouettes are lines;
// and the spring a thousandth of its size against the spring.
void registerProjection() {
  const auto atDefault = [](const Geometry& geometry) { return hiddenLines(geometry, 0); };
  const auto atBest = [](const Geometry& geometry) { return hiddenLines(geometry, 3); };
  registerTiming(
      "hidden spring/traced", [] { return springScaledBy(1); }, atDefault);
  registerTiming(
      "hidden spring/a thousandth", [] { return springScaledBy(0.001); }, atDefault);
  registerTiming(
      "hidden spring/lines", [] { return newCylinder(5.5, 7); }, atDefault);
  registerTiming("hidden torus at quality 3/traced", torus, atBest);
  registerTiming(
      "hidden torus at quality 3/lines", [] { return newCylinder(13, 6); }, atBest);
}
