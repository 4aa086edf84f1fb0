/*
 * Sweeps a body's profile and puts the result into the same body. The four entry points differ
 * only in the sweep that they hand to `sweepInPlace`, which checks the input, reads the profile,
 * runs the sweep, brings the shape into the body's own space and has it adopted. The history given
 * with it is found by comparing places and sizes, not by tracing the sweep.
 */
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Transform.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "kernel/sweep.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"
#include "sweep/graph_input.h"
#include "sweep/sweeps.h"

namespace kernel::sweep {
namespace {

// Where a vertex, an edge or a planar face lies and how large it is: enough to know it again.
struct Footprint {
  gp_Pnt centre;
  double extent = 0;
};

std::optional<Footprint> footprintOf(const TopoDS_Shape& shape) {
  if (shape.ShapeType() == TopAbs_VERTEX) return Footprint{BRep_Tool::Pnt(TopoDS::Vertex(shape))};
  if (shape.ShapeType() == TopAbs_EDGE) {
    // A degenerated edge has no curve in space to measure.
    if (BRep_Tool::Degenerated(TopoDS::Edge(shape))) return std::nullopt;
    const BRepAdaptor_Curve curve(TopoDS::Edge(shape));
    const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
    // The sum of the chords from the middle to both ends also works for closed edges: a full
    // circle of radius 5 gives 10 + 10 = 20, where the distance between its ends would be 0.
    return Footprint{middle, middle.Distance(curve.Value(curve.FirstParameter())) +
                                 middle.Distance(curve.Value(curve.LastParameter()))};
  }
  if (BRepAdaptor_Surface(TopoDS::Face(shape), false).GetType() != GeomAbs_Plane) return std::nullopt;
  const GProp_GProps measures = areaPropertiesOf(shape);
  // The root of the area is a length, so it compares with the same tolerance as a distance: a 4 by
  // 4 square gives 4.
  return Footprint{measures.CentreOfMass(), std::sqrt(std::abs(measures.Mass()))};
}

// The faces, edges and vertices of a profile live on where the result has their like in the same place.
History historyByPlace(const TopoDS_Shape& result) {
  // Footprints are gathered for one type of shape at a time, when first asked for. The type
  // travels as a double, the argument of a memoized function. `result` is held by value, so the
  // history can outlive this call.
  const auto footprints = memoized([result](double type) {
    std::vector<std::pair<TopoDS_Shape, Footprint>> known;
    for (const TopoDS_Shape& shape : subShapes<TopoDS_Shape>(result, TopAbs_ShapeEnum(type))) {
      if (const std::optional<Footprint> footprint = footprintOf(shape)) known.emplace_back(shape, *footprint);
    }
    return known;
  });
  return [footprints](const TopoDS_Shape& original) {
    TopTools_ListOfShape images;
    const std::optional<Footprint> wanted = footprintOf(original);
    if (!wanted) return images;
    // Larger shapes get more room: with extent 9 the allowance is ten contact tolerances, shared
    // by the shift in place and the change in size.
    const double tolerance = contactTolerance() * (1 + wanted->extent);
    for (const auto& [shape, footprint] : footprints(double(original.ShapeType()))) {
      if (footprint.centre.Distance(wanted->centre) + std::abs(footprint.extent - wanted->extent) > tolerance) continue;
      images.Append(shape);
      // The first match is taken as the sole image; an empty list says that the original has none.
      break;
    }
    return images;
  };
}

void requireSensible(const sweep_options& options) {
  requireUsable(options.get_start_draft_dist(), options.get_end_draft_dist(), options.get_sweep_angle());
  // A NaN angle fails this comparison and the next, so it is refused as well.
  require(std::abs(options.get_draft_angle()) < SPA_PI / 2, API_BAD_ARGUMENT,
          "the draft angle is a right angle or more");
  require(std::abs(options.get_twist_angle()) <= 50 * SPA_2PI, API_BAD_ARGUMENT, "the twist is too great");
  if (const std::optional<SPAposition>& point = options.get_sweep_to_point()) {
    requireUsable(point->x(), point->y(), point->z());
  }
}

// Everything, the given sweep included, runs inside `apiCall`. `adopt` comes last, so a failed
// sweep or an unsound shape does not reach it.
outcome sweepInPlace(ENTITY* entity, const sweep_options& options, const std::function<Swept(Profile)>& sweep) {
  return apiCall([&] {
    requireAlive(entity);
    requireSensible(options);
    BODY* body = bodyOf(entity);
    require(entity == body || (is_FACE(entity) && entities_of<FACE>(body).size() == 1), API_UNSUPPORTED,
            "only a body, or the only face of one, can be swept");
    auto [shape, split, ring] = sweep(profileOf(body));
    // The sweep works in world space while the body keeps its transform, so the shape goes through
    // the inverse first. The history below must be built from this moved shape, not from the one
    // that the sweep returned.
    if (const SPAtransf toWorld = get_owner_transf(body); !toWorld.identity()) {
      shape = BRepBuilderAPI_Transform(shape, toOcct(toWorld.inverse()), true).Shape();
    }
    requireSound(shape);
    // In a ring the profile bounds nothing, so its faces and edges are given no images.
    const History none = [](const TopoDS_Shape&) { return TopTools_ListOfShape(); };
    adopt({{body, &twinOf(body)}}, shape, ring ? none : historyByPlace(shape), {.merge = split});
  });
}

// A twist turns the profile about its own centre.
Swept extrudedFromCentre(Profile profile, const gp_XYZ& vector, const sweep_options& options) {
  requireUsable(vector.Modulus());
  // Read before the profile is moved away below. With several regions the first one's centre
  // serves them all.
  const gp_XYZ centre = profile.front().centre();
  return extruded(std::move(profile), centre, vector, options);
}

}  // namespace
}  // namespace kernel::sweep

using namespace kernel;
using namespace kernel::sweep;

// A negative distance sweeps against the normal of the first region's plane. The plane is copied
// out, since the regions are moved on afterwards.
outcome api_sweep_with_options(ENTITY* profile, double distance, const sweep_options& options) {
  return sweepInPlace(profile, options, [&](Profile regions) {
    const std::optional<Plane> plane = regions.front().plane;
    require(plane.has_value(), SWEEP_BAD_PROFILE, "the profile has no plane to be swept away from");
    return extrudedFromCentre(std::move(regions), plane->normal * distance, options);
  });
}

// The vector gives both direction and length, so unlike the form with a distance this one asks for
// no plane.
outcome api_sweep_with_options(ENTITY* profile, const SPAvector& vector, const sweep_options& options) {
  return sweepInPlace(profile, options, [&](Profile regions) {
    return extrudedFromCentre(std::move(regions), toOcct(vector).XYZ(), options);
  });
}

outcome api_sweep_with_options(ENTITY* profile, const SPAposition& root, const SPAvector& axis,
                               const sweep_options& options) {
  return sweepInPlace(profile, options, [&](Profile regions) {
    requireUsable(root.x(), root.y(), root.z(), axis.len());
    return revolved(std::move(regions), toOcct(root).XYZ(), toOcct(axis).XYZ(), options);
  });
}

// The path is built inside the callback, so trouble with it is reported like trouble with the
// sweep, and it lasts until the sweep has returned.
outcome api_sweep_with_options(ENTITY* profile, ENTITY* path, const sweep_options& options) {
  return sweepInPlace(profile, options, [&](Profile regions) {
    return sweptAlong(std::move(regions), pathOf(path, options.get_rail_laws()), options);
  });
}
