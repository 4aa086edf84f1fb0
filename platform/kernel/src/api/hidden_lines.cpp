#include "kernel/hidden_lines.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "kernel/refinement.h"
#include "kernel/surface.h"
#include "kernel/tolerance.h"
#include "kernel/topology.h"
#include "runtime/errors.h"
#include "shape/hidden_lines.h"
#include "shape/twin.h"

namespace kernel {
namespace {

// Faces that were made tangent are so only as exactly as they were computed or fitted.
constexpr double kExactTangency = 1e-6;
constexpr double kFittedTangency = 5e-3;
constexpr int kTangencySamples = 7;

// On the side from which the coedge's edge runs with the face to its left.
SPAunit_vector normalBeside(const COEDGE* coedge, const SPAposition& point) {
  const SPAunit_vector normal = coedge->face()->geometry()->equation().point_normal(point);
  return coedge->face()->sense() == coedge->sense() ? normal : -normal;
}

// The coedge across the edge from its first one, when exactly two faces meet there.
const COEDGE* oppositeCoedge(const EDGE* edge) {
  const COEDGE* first = edge->coedge();
  const COEDGE* second = first ? first->partner() : nullptr;
  if (!second || second == first || second->partner() != first) return nullptr;
  const auto hasSurface = [](const COEDGE* coedge) { return coedge->face() && coedge->face()->geometry(); };
  return hasSurface(first) && hasSurface(second) ? second : nullptr;
}

bool isTangent(const EDGE* edge, double tolerance) {
  const COEDGE* opposite = oppositeCoedge(edge);
  if (!opposite || !edge->geometry()) return false;
  const bool fitted =
      is_intcurve_edge(edge) || is_spline_face(opposite->face()) || is_spline_face(edge->coedge()->face());
  tolerance = std::max(tolerance, fitted ? kFittedTangency : kExactTangency);

  for (int i = 0; i < kTangencySamples; ++i) {
    const SPAposition point =
        edge->position_at(std::lerp(edge->start_param(), edge->end_param(), (i + 0.5) / kTangencySamples));
    // The faces lie on either side of the edge, so these two normals are opposed where the faces run on smoothly.
    if (angle_between(normalBeside(edge->coedge(), point), -normalBeside(opposite, point)) > tolerance) return false;
  }
  return true;
}

// Where a closed spline face meets itself without a crease.
bool isSeam(const EDGE* edge) {
  const COEDGE* opposite = oppositeCoedge(edge);
  return opposite && opposite->face() == edge->coedge()->face() && isTangent(edge, 0);
}

SceneShape sceneShapeOf(ENTITY* body) {
  require(entity_cast<BODY>(body), API_BAD_ARGUMENT, "hidden lines are computed for bodies");
  refinement_ptr refinement;
  check_outcome(api_get_entity_refinement(body, refinement));
  if (!refinement) check_outcome(api_get_default_refinement(refinement));
  return {twinOf(body).shape(), toOcct(get_owner_transf(body)), refinement->get_normal_tol(),
          refinement->get_surface_tol()};
}

// A seam is drawn only where it happens to be its face's silhouette.
ENTITY* modelEntityOf(const DrawnLine& line, const Twin& twin) {
  EDGE* edge = line.edge.IsNull() ? nullptr : entity_cast<EDGE>(twin.entityOf(line.edge));
  if (edge && !isSeam(edge)) return edge;
  return line.outlined.IsNull() ? nullptr : twin.entityOf(line.outlined);
}

// Collects the segments of each entity together, the entities in the order in which they first appear.
class SegmentCollector {
 public:
  explicit SegmentCollector(const Viewpoint& viewpoint) : viewpoint_(viewpoint) {}

  void add(const DrawnLine& line, ENTITY* entity) {
    const unsigned flags = (line.visible ? IHL_VISIBLE : 0U) | (entity_cast<EDGE>(entity) ? IHL_ON_EDGE : 0U) |
                           (line.outlined.IsNull() ? 0U : IHL_ON_SILHOUETTE);
    entities_.add(entity);
    auto& segments = segmentsOf_[entity];
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      segments.push_back(
          std::make_unique<IHL_SEGMENT>(entity, endAt(line.points[i - 1]), endAt(line.points[i]), flags));
    }
  }

  void handOver(ENTITY_LIST& segments) {
    for (const ENTITY* entity : entities_) {
      for (auto& segment : segmentsOf_[entity]) segments.add(segment.release());
    }
  }

 private:
  IHL_SEGMENT::end_point endAt(const gp_Pnt& point) const {
    const gp_Pnt2d inView = viewpoint_.project(point);
    return {fromOcct(point), inView.X(), inView.Y()};
  }

  const Viewpoint& viewpoint_;
  ENTITY_LIST entities_;
  std::unordered_map<const ENTITY*, std::vector<std::unique_ptr<IHL_SEGMENT>>> segmentsOf_;
};

}  // namespace
}  // namespace kernel

using namespace kernel;

outcome api_ihl_compute_entity_silhouette(const ENTITY_LIST& bodies, const SPAposition& eye, const SPAposition& target,
                                          bool perspective, bool with_hidden, ENTITY_LIST& segments) {
  return apiCall([&] {
    requireUsable(eye.x(), eye.y(), eye.z(), target.x(), target.y(), target.z());
    require(!same_point(eye, target), API_BAD_ARGUMENT, "the eye is at the target");
    const Viewpoint viewpoint(toOcct(eye), toOcct(target), perspective);
    std::vector<SceneShape> scene;
    for (ENTITY* body : bodies) scene.push_back(sceneShapeOf(body));

    SegmentCollector collector(viewpoint);
    for (const DrawnLine& line : drawHiddenLines(scene, viewpoint)) {
      if (!line.visible && !with_hidden) continue;
      if (ENTITY* entity = modelEntityOf(line, twinOf(bodies[static_cast<int>(line.shape)]))) {
        collector.add(line, entity);
      }
    }
    collector.handOver(segments);
  });
}

outcome api_ihl_clean(ENTITY_LIST& segments) {
  for (const ENTITY* segment : segments) delete segment;
  segments.clear();
  return {};
}

outcome api_edge_tangent(EDGE* edge, bool& tangent, double tolerance) {
  return apiCall([&] {
    require(edge, API_BAD_ARGUMENT, "there is no edge");
    require(!edge->is_lost(), API_LOST_ENTITY, "the edge is no longer part of its body");
    tangent = isTangent(edge, tolerance);
  });
}
