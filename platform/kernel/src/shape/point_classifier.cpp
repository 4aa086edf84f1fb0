#include "shape/point_classifier.h"

#include <algorithm>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <Bnd_Box.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <TopoDS.hxx>

#include "geometry/occt_geometry.h"
#include "shape/locator.h"
#include "shape/spline_hits.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Splines with more control points than this are classified by rays.
constexpr int kMostClassifiedPoles = 64;
// A ray that meets a face more steeply than this is not taken to tell which side the point is on.
constexpr double kGrazing = 1e-3;
// Rays tried before a point is given up as unclear.
constexpr int kMostRays = 8;

}  // namespace

// The faces of a solid, made ready for rays. Open CASCADE's part of a face is built when a ray first comes near it.
class PointClassifier::Rays {
 public:
  Rays(const TopoDS_Shape& solid, double tolerance) : tolerance_(tolerance) {
    Bnd_Box whole;
    for (const TopoDS_Face& face : facesOf(solid)) {
      Bnd_Box box;
      BRepBndLib::Add(face, box, false);
      box.Enlarge(tolerance);
      whole.Add(box);
      targets_.push_back({face, box, BRepAdaptor_Surface(face), nullptr});
    }
    if (whole.IsVoid()) return;
    centre_ = (whole.CornerMin().XYZ() + whole.CornerMax().XYZ()) / 2;
    size_ = std::sqrt(whole.SquareExtent());
  }

  // A ray can slip through a spline unseen, so one answer must lead the other by two.
  TopAbs_State stateOf(const gp_Pnt& point) {
    int lead = 0;
    for (int attempt = 0; attempt < kMostRays && std::abs(lead) < 2; ++attempt) {
      const std::optional<TopAbs_State> state = along(gp_Lin(point, toOcct(probingDirection(attempt))));
      if (state == TopAbs_ON) return TopAbs_ON;
      if (state) lead += *state == TopAbs_IN ? 1 : -1;
    }
    return lead >= 2 ? TopAbs_IN : lead <= -2 ? TopAbs_OUT : TopAbs_UNKNOWN;
  }

 private:
  // Where rays meet a face, and whether there they meet it inside or on its rim. A spline's own intersector can miss
  // a crossing on a fold, so splines are met span by span, and the face's bounds place the hits.
  struct Target {
    struct Meeting {
      Hit hit;
      bool onRim;
    };

    std::optional<std::vector<Meeting>> meetings(const gp_Lin& ray, double from, double to) {
      std::vector<Meeting> found;
      if (surface.GetType() == GeomAbs_BSplineSurface) {
        const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
        if (!spline) spline = std::make_unique<SplineHits>(forward);
        if (!bounds) bounds = std::make_unique<BRepTopAdaptor_FClass2d>(forward, Precision::PConfusion());
        for (const Hit& hit : spline->perform(ray, from, to)) {
          const TopAbs_State state = bounds->Perform(hit.uv);
          if (state != TopAbs_OUT) found.push_back({hit, state != TopAbs_IN});
        }
        return found;
      }
      if (!crossings)
        crossings = std::make_unique<IntCurvesFace_Intersector>(face, Precision::Confusion(), true, false);
      crossings->Perform(ray, from, to);
      if (!crossings->IsDone()) return std::nullopt;
      for (int i = 1; i <= crossings->NbPnt(); ++i) {
        const Hit hit{{crossings->UParameter(i), crossings->VParameter(i)}, crossings->WParameter(i)};
        found.push_back({hit, crossings->State(i) != TopAbs_IN});
      }
      return found;
    }

    TopoDS_Face face;
    Bnd_Box box;
    BRepAdaptor_Surface surface;
    std::unique_ptr<IntCurvesFace_Intersector> crossings;
    std::unique_ptr<SplineHits> spline;
    std::unique_ptr<BRepTopAdaptor_FClass2d> bounds;
  };

  struct Crossing {
    double distance;
    double cosine;  // between the ray and the outward normal
    bool onRim;     // on an edge of the face
  };

  // Each place where the ray meets a face, from just behind the point on; empty where a face cannot be intersected.
  std::optional<std::vector<Crossing>> crossingsOf(const gp_Lin& ray) {
    std::vector<Crossing> found;
    for (Target& target : targets_) {
      if (target.box.IsOut(ray)) continue;
      const auto meetings = target.meetings(ray, -tolerance_, ray.Location().Distance(centre_) + size_);
      if (!meetings) return std::nullopt;
      for (const auto& [hit, onRim] : *meetings) {
        gp_Pnt place;
        gp_Vec du, dv;
        target.surface.D1(hit.uv.X(), hit.uv.Y(), place, du, dv);
        const gp_Vec normal = target.face.Orientation() == TopAbs_REVERSED ? dv ^ du : du ^ dv;
        const double length = normal.Magnitude();
        const double cosine = length > gp::Resolution() ? normal.Dot(ray.Direction()) / length : 0;
        found.push_back({hit.distance, cosine, onRim});
      }
    }
    return found;
  }

  // ON where the ray meets a face within the tolerance of the point; empty where the first face that it meets beyond,
  // or one as near as that, is met on its rim or grazed, or the faces disagree.
  std::optional<TopAbs_State> along(const gp_Lin& ray) {
    std::optional<std::vector<Crossing>> found = crossingsOf(ray);
    if (!found) return std::nullopt;
    std::vector<Crossing>& crossings = *found;
    if (std::ranges::any_of(crossings, [&](const Crossing& c) { return std::abs(c.distance) <= tolerance_; }))
      return TopAbs_ON;
    if (crossings.empty()) return TopAbs_OUT;
    std::ranges::sort(crossings, {}, &Crossing::distance);
    const bool leaves = crossings.front().cosine > 0;
    for (const Crossing& crossing : crossings) {
      if (crossing.distance > crossings.front().distance + tolerance_) break;
      if (crossing.onRim || std::abs(crossing.cosine) < kGrazing || (crossing.cosine > 0) != leaves) return {};
    }
    return leaves ? TopAbs_IN : TopAbs_OUT;
  }

  double tolerance_;
  std::vector<Target> targets_;
  gp_Pnt centre_;  // of the box round the solid
  double size_ = 0;
};

PointClassifier::PointClassifier(const TopoDS_Shape& solid, double tolerance) : tolerance_(tolerance) {
  if (isQuickToClassify(solid))
    exact_.emplace(solid);
  else
    rays_ = std::make_unique<Rays>(solid, tolerance);
}

PointClassifier::~PointClassifier() = default;

TopAbs_State PointClassifier::stateOf(const gp_Pnt& point) {
  if (rays_) return rays_->stateOf(point);
  exact_->Perform(point, tolerance_);
  return exact_->State();
}

bool isQuickToClassify(const TopoDS_Shape& shape) {
  return std::ranges::all_of(facesOf(shape), [](const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, false);
    switch (surface.GetType()) {
      case GeomAbs_SurfaceOfExtrusion:
      case GeomAbs_SurfaceOfRevolution: return surface.BasisCurve()->GetType() <= GeomAbs_Ellipse;
      case GeomAbs_BSplineSurface: return surface.NbUPoles() * surface.NbVPoles() <= kMostClassifiedPoles;
      default: return surface.GetType() <= GeomAbs_Torus;
    }
  });
}

}  // namespace kernel
