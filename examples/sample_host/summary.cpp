/*
 * Adds up counts and measures over the bodies and prints them. Each geometry goes through
 * addTopology and addMeasures, which add to one shared Summary; its valid flag can only fall, so a
 * single failure turns the answer to "no".
 */
#include "summary.h"

#include <iomanip>

#include "mv/br/traversers.h"

namespace {

struct Summary {
  size_t faces = 0;
  size_t edges = 0;
  size_t vertices = 0;
  double volume = 0;
  double area = 0;
  bool valid = true;
};

template <class Traverser>
size_t countOf(const MvBrBrep& brep) {
  size_t count = 0;
  for (Traverser traverser(brep); !traverser.done(); traverser.next()) ++count;
  return count;
}

void addTopology(MvModelerGeometry& geometry, Summary& summary) {
  MvBrBrep brep;
  // The &= does not short-circuit, so the brep is attached even after an earlier body has failed,
  // and the counts below rely on that. The check runs only on a brep that was attached.
  summary.valid &= geometry.attachBrep(brep) && brep.checkEntity();
  summary.faces += countOf<MvBrBrepFaceTraverser>(brep);
  summary.edges += countOf<MvBrBrepEdgeTraverser>(brep);
  summary.vertices += countOf<MvBrBrepVertexTraverser>(brep);
}

void addMeasures(const MvModelerGeometry& geometry, Summary& summary) {
  double area = 0;
  MvMassProperties mass;
  summary.valid &= geometry.getArea(area) == Mvad::eOk;
  // Only solids are asked for a volume, so an open body is not called invalid for lacking one.
  if (geometry.getBodyKind() == BodyKind::kSolid) summary.valid &= geometry.getMassProperties(mass) == Mvad::eOk;
  summary.area += area;
  summary.volume += mass.volume;
}

}  // namespace

void printSummary(const MvArray<MvModelerGeometryPtr>& bodies, std::ostream& out) {
  Summary summary;
  for (const MvModelerGeometryPtr& geometry : bodies) {
    addTopology(*geometry, summary);
    addMeasures(*geometry, summary);
  }
  // The precision stays set on the caller's stream afterwards.
  out << std::setprecision(10);
  out << "bodies: " << bodies.size() << '\n';
  out << "faces: " << summary.faces << '\n';
  out << "edges: " << summary.edges << '\n';
  out << "vertices: " << summary.vertices << '\n';
  out << "volume: " << summary.volume << '\n';
  out << "area: " << summary.area << '\n';
  out << "valid: " << (summary.valid ? "yes" : "no") << '\n';
}
