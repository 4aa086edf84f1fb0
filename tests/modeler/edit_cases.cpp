/*
 * Supplies the shapes, edits and table runners for tests that change solids. An Edit is a function
 * that looks up its edges and faces on the shape it is given, so one edit can be applied to
 * several forms of a shape whose numbering may differ. expectResults takes such forms through a
 * case, and expectRefusals compares the shape before and after.
 */
#include "modeler/edit_cases.h"

#include <algorithm>

#include "kernel/query.h"
#include "kernel/transform.h"
#include "mv/rx/stream.h"
#include "support/data_file.h"

namespace {

Geometry inOtherSpace(const Geometry& shape) {
  // Combines a mirroring, a turn, a doubling and a shift, so code that ignores the body's
  // transform gets lengths, places and orientation wrong. The solid itself stays where it was,
  // which is why the same points and volumes still hold.
  const SPAtransf placement =
      reflect_transf({1, 0, 0}) * rotate_transf(0.7, {1, 2, 3}) * scale_transf(2) * translate_transf({5, -7, 11});
  Geometry copy = copyOf(shape);
  check_outcome(api_change_body_trans(copy->body(), &placement));
  return copy;
}

// True when no face lies on a spline surface and no edge on an interpolated curve.
bool isAnalytic(const Geometry& geometry) {
  return std::ranges::none_of(entities_of<FACE>(geometry->body()), is_spline_face) &&
         std::ranges::none_of(entities_of<EDGE>(geometry->body()), is_intcurve_edge);
}

}  // namespace

Geometry block() { return newBox({0, 0, 0}, {40, 30, 20}); }
Geometry drilledBlock() { return differenceOf(block(), newCylinder(5, 30, kHoleWall)); }
Geometry bossedBlock() { return unionOf(block(), newCylinder(5, 10, kBossWall)); }
// The cutter overshoots the block by 1 on its outer sides, so no coplanar faces have to be
// resolved there.
Geometry lPrism() { return differenceOf(block(), newBox({20, 15, -1}, {41, 31, 21})); }
Geometry roundedBlock() { return after(block(), filletingAll(3)); }
Geometry drum() { return newCylinder(10, 20, {0, 0, 10}); }

Geometry storedShape(const std::string& name) { return geometryFrom(dataFile(name)); }

double roundedBoxVolume(double x, double y, double z, double radius) {
  const double a = x - 2 * radius, b = y - 2 * radius, c = z - 2 * radius;
  // Adds the core, a slab on each side, the edge rounds, which form one full cylinder per
  // direction, and the corners, which form one ball. For 40, 30, 20 and 3 that is 11424 + 9768 +
  // 684 pi, about 23341.
  return a * b * c + 2 * radius * (a * b + b * c + c * a) + kPi * radius * radius * (a + b + c + 4 * radius / 3);
}

MvDbSubentIdArray facesAt(const Geometry& geometry, const MvGePoint3dArray& centres) {
  MvDbSubentIdArray ids;
  for (const MvGePoint3d& centre : centres) ids.append(faceAt(geometry, centre));
  return ids;
}

MvDbSubentIdArray edgesAt(const Geometry& geometry, const MvGePoint3dArray& centres) {
  MvDbSubentIdArray ids;
  for (const MvGePoint3d& centre : centres) ids.append(edgeAt(geometry, centre));
  return ids;
}

Edit filleting(const MvGePoint3dArray& edges, const MvDoubleArray& radii) {
  // Captures copies, because the edit runs after the arguments are gone.
  return [=](const Geometry& shape) { return shape->fillet(edgesAt(shape, edges), radii); };
}

Edit filletingAll(double radius) {
  return [=](const Geometry& shape) {
    MvDbSubentIdArray edges;
    MvDoubleArray radii;
    // Edge indices start at 1, so the count itself is the last valid one.
    for (int index = countsOf(shape).edges; index > 0; --index) {
      edges.append({MvDb::kEdgeSubentType, index});
      radii.append(radius);
    }
    return shape->fillet(edges, radii);
  };
}

Edit chamfering(const MvGePoint3dArray& edges, const MvGePoint3d& baseFace, double baseDistance, double otherDistance) {
  return [=](const Geometry& shape) {
    return shape->chamfer(edgesAt(shape, edges), faceAt(shape, baseFace), baseDistance, otherDistance);
  };
}

Geometry after(const Geometry& shape, const Edit& edit) {
  Geometry copy = copyOf(shape);
  throwOnFailure(edit(copy));
  return copy;
}

std::vector<std::pair<std::string, Geometry>> formsOf(const Geometry& shape) {
  return {{"as made", copyOf(shape)}, {"restored", restoredCopyOf(shape)}, {"in another space", inOtherSpace(shape)}};
}

void expectResults(const std::vector<EditCase>& cases) {
  for (const EditCase& each : cases) {
    for (const auto& [form, shape] : formsOf(each.shape)) {
      SCOPED_TRACE(each.name + ", " + form);
      const Mvad::ErrorStatus status = each.edit(shape);
      EXPECT_EQ(status, Mvad::eOk);
      // After a failure the volume and face count would merely repeat the error, so the next form
      // is tried.
      if (status != Mvad::eOk) continue;
      EXPECT_TRUE(isSolidOfVolume(shape, each.volume));
      EXPECT_EQ(countsOf(shape).faces, each.faces);
      EXPECT_EQ(isAnalytic(shape), each.analytic);
    }
  }
}

void expectRefusals(const std::vector<Refusal>& refusals) {
  for (const Refusal& each : refusals) {
    // The edit runs on the case's own shape, so the snapshot has to be taken first.
    const std::string before = snapshotOf(each.shape);
    EXPECT_EQ(each.edit(each.shape), each.status) << each.name;
    EXPECT_EQ(snapshotOf(each.shape), before) << each.name;
  }
}
