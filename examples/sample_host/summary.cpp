#include "summary.h"

#include <iomanip>

#include "kernel/check.h"
#include "kernel/query.h"

namespace {

struct Summary {
  size_t faces = 0;
  size_t edges = 0;
  size_t vertices = 0;
  double volume = 0;
  double area = 0;
  bool valid = true;
};

void addTopology(const MvModelerGeometry& geometry, Summary& summary) {
  BODY* body = geometry.body();
  summary.faces += entities_of<FACE>(body).size();
  summary.edges += entities_of<EDGE>(body).size();
  summary.vertices += entities_of<VERTEX>(body).size();

  insanity_list insanities;
  summary.valid &= api_check_entity(body, insanities).ok() && insanities.count(ERROR_TYPE) == 0;
}

void addMeasures(const MvModelerGeometry& geometry, Summary& summary) {
  double area = 0;
  MvMassProperties mass;
  summary.valid &= geometry.getArea(area) == Mvad::eOk;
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
  out << std::setprecision(10);
  out << "bodies: " << bodies.size() << '\n';
  out << "faces: " << summary.faces << '\n';
  out << "edges: " << summary.edges << '\n';
  out << "vertices: " << summary.vertices << '\n';
  out << "volume: " << summary.volume << '\n';
  out << "area: " << summary.area << '\n';
  out << "valid: " << (summary.valid ? "yes" : "no") << '\n';
}
