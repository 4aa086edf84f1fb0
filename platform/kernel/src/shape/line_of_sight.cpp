#include "shape/line_of_sight.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <gp_Torus.hxx>

#include "shape/spline_hits.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Fractions of the scene's size. A ray starts a step beside its line, ignores the faces that meet at the line, and
// may stay inside a curved face that it grazes for the length of a chord.
constexpr double kSideStep = 2e-6;
constexpr double kHeadStart = 1e-4;
constexpr double kGrazingChord = 2e-2;

bool isIn(TopAbs_State state) { return state == TopAbs_IN || state == TopAbs_ON; }

TopoDS_Face boundedOnlyBy(const TopoDS_Face& face, const TopoDS_Wire& wire) {
  TopoDS_Face bounded = TopoDS::Face(face.EmptyCopied());
  BRep_Builder().Add(bounded, wire);
  return bounded;
}

// Open CASCADE's quick box of a torus face leaves out all that lies at a negative v, and its close box costs more than
// the rest of a drawing of the torus. With the box of the whole torus, which holds every face of it, the box is whole.
Bnd_Box boxOf(const TopoDS_Face& face) {
  Bnd_Box box;
  BRepBndLib::Add(face, box, false);
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() != GeomAbs_Torus) return box;
  const gp_Torus torus = surface.Torus();
  const gp_XYZ axis = torus.Axis().Direction().XYZ(), centre = torus.Location().XYZ();
  gp_XYZ reach;
  for (int i = 1; i <= 3; ++i) {
    const double across = std::sqrt(std::max(0.0, 1 - axis.Coord(i) * axis.Coord(i)));
    reach.SetCoord(i, torus.MajorRadius() * across + torus.MinorRadius());
  }
  box.Add(gp_Pnt(centre - reach));
  box.Add(gp_Pnt(centre + reach));
  box.Enlarge(BRep_Tool::Tolerance(face));
  return box;
}

}  // namespace

// A face that is ready for rays. Placing a point near a boundary visits all of a face's edges, so the holes of a
// flat face are asked one by one. A spline face finds where rays meet its surface span by span, and the face's own
// bounds tell which of those lie on the face, as the face's intersector would tell them.
class LineOfSight::Target {
 public:
  explicit Target(const TopoDS_Face& face) {
    if (BRepAdaptor_Surface(face, false).GetType() == GeomAbs_BSplineSurface) {
      spline_.emplace(TopoDS::Face(face.Oriented(TopAbs_FORWARD)));
      bounds_.emplace(TopoDS::Face(face.Oriented(TopAbs_FORWARD)), 0);
    } else {
      intersector_.emplace(takeHoles(TopoDS::Face(face.Oriented(TopAbs_FORWARD))), Precision::Confusion(), true, false);
    }
  }

  double farthestHit(const gp_Lin& ray, double from, double to) {
    double farthest = 0;
    for (const auto& [uv, distance] : hits(ray, from, to)) {
      const auto holds = [&](const Hole& hole) { return !hole.box.IsOut(uv) && hole.rest.Perform(uv) == TopAbs_OUT; };
      if (bounds_ && !isIn(bounds_->Perform(uv))) continue;
      if (std::ranges::none_of(holes_, holds)) farthest = std::max(farthest, distance);
    }
    return farthest;
  }

 private:
  struct Hole {
    explicit Hole(const TopoDS_Face& around) : rest(around, Precision::Confusion()) {
      BRepTools::AddUVBounds(around, box);
    }

    BRepTopAdaptor_FClass2d rest;
    Bnd_Box2d box;
  };

  std::vector<Hit> hits(const gp_Lin& ray, double from, double to) {
    if (spline_) return spline_->perform(ray, from, to);
    intersector_->Perform(ray, from, to);
    std::vector<Hit> found;
    for (int i = 1; intersector_->IsDone() && i <= intersector_->NbPnt(); ++i) {
      found.push_back({{intersector_->UParameter(i), intersector_->VParameter(i)}, intersector_->WParameter(i)});
    }
    return found;
  }

  TopoDS_Face takeHoles(const TopoDS_Face& face) {
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    if (outer.IsNull() || BRepAdaptor_Surface(face, false).GetType() != GeomAbs_Plane) return face;
    for (const TopoDS_Wire& wire : wiresOf(face)) {
      if (!wire.IsSame(outer)) holes_.emplace_back(boundedOnlyBy(face, wire));
    }
    return boundedOnlyBy(face, outer);
  }

  std::deque<Hole> holes_;
  std::optional<IntCurvesFace_Intersector> intersector_;
  std::optional<SplineHits> spline_;
  std::optional<BRepTopAdaptor_FClass2d> bounds_;
};

LineOfSight::LineOfSight(const TopoDS_Shape& scene, const Viewpoint& viewpoint) : viewpoint_(viewpoint) {
  Bnd_Box whole;
  for (const TopoDS_Face& face : facesOf(scene)) {
    const Bnd_Box box = boxOf(face);
    whole.Add(box);
    obstacles_.push_back({face, box, nullptr});
  }
  size_ = std::sqrt(whole.SquareExtent());
}

LineOfSight::~LineOfSight() = default;

// A ray from the line itself would graze the faces whose outline it is, so one is cast on either side.
LineOfSight::Verdict LineOfSight::test(const gp_Pnt& point, const gp_Vec& tangent,
                                       std::span<const TopoDS_Face> passable) {
  const gp_Vec across = tangent.Crossed(viewpoint_.towardEye(point));
  if (across.Magnitude() <= Precision::Angular() * tangent.Magnitude()) return kEndOn;

  const gp_Vec step = across.Normalized() * kSideStep * size_;
  const double left = farthestHit(point.Translated(step), passable);
  const double right = farthestHit(point.Translated(-step), passable);
  if (left > 0 && right > 0) return kBlocked;
  if (left == 0 && right == 0) return kClear;
  return std::max(left, right) < kGrazingChord * size_ ? kGrazing : kUnderOutline;
}

bool LineOfSight::isHidden(const gp_Pnt& point, std::span<const TopoDS_Face> passable) {
  return farthestHit(point, passable) > 0;
}

double LineOfSight::farthestHit(const gp_Pnt& from, std::span<const TopoDS_Face> passable) {
  const gp_Lin ray(from, viewpoint_.towardEye(from));
  double farthest = 0;
  for (auto& [face, box, target] : obstacles_) {
    if (box.IsOut(ray) || std::ranges::any_of(passable, [&](const TopoDS_Face& own) { return own.IsSame(face); }))
      continue;
    if (!target) target = std::make_unique<Target>(face);
    farthest = std::max(farthest, target->farthestHit(ray, kHeadStart * size_, viewpoint_.distanceToEye(from)));
  }
  return farthest;
}

}  // namespace kernel
