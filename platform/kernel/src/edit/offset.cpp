/*
 * Moves chosen faces of a body along their outward normals by a signed distance, where a positive
 * one adds material. withFacesOffset lists four ways, each with a draft of its own from which
 * withoutVanishingFillets first clears collapsing fillets. The first way only gives faces new
 * surfaces, the next two let Reshaping rebuild the solid in a twin, and the last removes overtaken
 * features before it resurfaces. Reshaping alters the body only in take, once the result has
 * passed its checks and each of its faces has been traced to a face of the body.
 */
#include <algorithm>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepTools.hxx>
#include <IntTools_Context.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <TopTools_DataMapOfShapeListOfShape.hxx>

#include "edit/edits.h"
#include "edit/fillet_faces.h"
#include "edit/heirs.h"
#include "edit/neighbours.h"
#include "edit/resurface.h"
#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "shape/deadline.h"
#include "shape/measure.h"
#include "shape/solid_boolean.h"
#include "shape/sub_shapes.h"
#include "shape/tolerances.h"
#include "shape/validity.h"

namespace kernel::edit {
namespace {

// An edge is cut into 32 stretches, which gives 31 points between its ends; overtakes adds the
// vertices separately.
constexpr int kEdgeProbes = 32;

// Fillets that the offset shrinks to nothing become sharp edges beforehand. Answers the faces that are left.
std::vector<FACE*> withoutVanishingFillets(BODY* body, std::vector<FACE*> faces, double distance) {
  std::vector<FACE*> vanishing;
  std::ranges::copy_if(faces, back_inserter(vanishing),
                       [&](const FACE* face) { return collapsesUnderOffset(face, distance) && isFillet(face); });
  // If every chosen face would vanish, sharpening would leave nothing to offset, so the list goes
  // on unchanged.
  if (vanishing.empty() || vanishing.size() == faces.size()) return faces;
  // Counted before the healing, which must take away exactly as many faces as vanish: 10 faces
  // with 2 such fillets must end as 8.
  const size_t staying = entities_of<FACE>(body).size() - vanishing.size();
  healOver(body, vanishing);
  require(entities_of<FACE>(body).size() == staying, EDIT_SURFACE_COLLAPSES, "fillets cannot be made sharp");
  std::erase_if(faces, [](const FACE* face) { return face->is_lost(); });
  return faces;
}

// A coarse grid.
std::vector<SPAposition> pointsInside(const TopoDS_Face& face, IntTools_Context& context) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  std::vector<SPAposition> points;
  // Nine points are tried, at fractions of the parameter box, and only those within the face's
  // bounds are kept. A narrow or ring-shaped face may therefore give few or none, and callers must
  // cope with an empty list.
  for (double u : {0.27, 0.51, 0.73}) {
    for (double v : {0.27, 0.51, 0.73}) {
      const gp_Pnt2d uv(std::lerp(u0, u1, u), std::lerp(v0, v1, v));
      if (context.IsPointInFace(face, uv)) points.push_back(fromOcct(BRep_Tool::Surface(face)->Value(uv.X(), uv.Y())));
    }
  }
  return points;
}

// Whether a planar face passes all of a smaller one when it is offset.
bool overtakes(const FACE* face, double distance, const FACE* other) {
  // A neighbour with the larger box never counts as overtaken, even where it lies wholly within
  // the layer.
  if (sizeOf(other) > sizeOf(face)) return false;
  // Corners alone would not do, since a curved face or edge can bulge out of the layer between
  // them.
  std::vector<SPAposition> points;
  for (const VERTEX* vertex : entities_of<VERTEX>(other)) points.push_back(vertex->position());
  for (const EDGE* edge : entities_of<EDGE>(other)) {
    for (int i = 1; edge->geometry() && i < kEdgeProbes; ++i) points.push_back(pointAlong(edge, 1.0 * i / kEdgeProbes));
  }
  IntTools_Context context;
  for (const TopoDS_Shape& piece : twinOf(bodyOf(other)).piecesOf(other))
    std::ranges::copy(pointsInside(TopoDS::Face(piece), context), back_inserter(points));
  // For a distance of 2, a chamfer that rises 0.5 above the plane lies in the layer, while a boss
  // 3 high does not. The margin keeps points in the plane itself from failing by rounding.
  const SPAinterval layer = SPAinterval(0, distance).enlarged(Precision::Confusion());
  return std::ranges::all_of(points, [&](const SPAposition& point) {
    return layer.contains((point - equation_of<plane>(face)->root_point) % outwardNormal(face, point));
  });
}

// Removes the chamfers, pockets and bosses of planar faces that the offset leaves behind.
void removeOvertaken(BODY* body, std::span<FACE* const> faces, double distance) {
  ENTITY_LIST overtaken;
  for (FACE* face : faces) {
    if (!is_planar_face(face)) continue;
    ENTITY_LIST reached{face};
    // The list grows while it is walked, so faces beyond an overtaken one are tested too, still
    // against the plane of the first. The spread stops at chosen faces and at those that are not
    // overtaken.
    for (int i = 0; i < reached.count(); ++i) {
      for (const COEDGE* coedge : entities_of<COEDGE>(reached[i])) {
        FACE* other = faceAcross(coedge);
        if (!other || reached.lookup(other) >= 0 || std::ranges::count(faces, other) > 0) continue;
        if (!overtakes(face, distance, other)) continue;
        reached.add(other);
        overtaken.add(other);
      }
    }
  }
  // With nothing overtaken, this way would only repeat the plain resurfacing.
  require(!overtaken.empty() && is_closed_solid_body(body), API_UNSUPPORTED, "no face of a solid is overtaken");
  withFacesRemoved(body, overtaken.array<FACE>()).commit();
  // The caller goes on to resurface these faces, so the removal must not have consumed one of
  // them.
  for (const FACE* face : faces) requireAlive(face);
}

// Groups the faces whose slabs, if each had its own, would part from each other or only touch.
std::vector<std::vector<FACE*>> patchesOf(std::span<FACE* const> faces, double distance) {
  std::vector<std::vector<FACE*>> patches;
  for (std::vector<FACE*> left(faces.begin(), faces.end()); !left.empty();) {
    std::vector<FACE*>& patch = patches.emplace_back(1, left.back());
    left.pop_back();
    for (size_t i = 0; i < patch.size(); ++i) {
      for (const COEDGE* coedge : entities_of<COEDGE>(patch[i])) {
        if (!coedge->edge()->geometry() || !faceAcross(coedge)) continue;
        // Outward, slabs on both sides of a convex edge leave a wedge open between them, so the
        // two faces must share a slab. Inward, the same happens at a concave edge. At the other
        // sharp edges the slabs overlap, and the faces may stay apart.
        const bool joins = isSmooth(coedge->edge()) || isConcave(coedge) == (distance < 0);
        // Erasing the face from those left lets it join only once, however many edges lead to it.
        if (joins && std::erase(left, faceAcross(coedge)) > 0) patch.push_back(faceAcross(coedge));
      }
    }
  }
  return patches;
}

// Offsets of a solid in which edges and faces come and go. Either way may answer any solid at all, so each face of the
// result must be found on the surface that a face of the body should have.
class Reshaping {
 public:
  Reshaping(BODY* body, std::span<FACE* const> faces, double distance)
      : body_(body), faces_(faces), distance_(distance), twin_(tidyTwinOf(body).alterableCopy()) {
    require(is_closed_solid_body(body) && std::ranges::all_of(entities_of<FACE>(body), offsetsExactly), API_UNSUPPORTED,
            "only an analytic solid can change its topology");
    // Every face first gets its own unmoved surface; the second loop then overwrites the chosen
    // ones. The order matters, as the other way round the offsets would be lost.
    for (const FACE* face : entities_of<FACE>(body)) wanted_[face] = movedFace(face, {});
    for (const FACE* face : faces) wanted_[face] = offsetFace(face, distance);
  }

  // Open CASCADE's offset, which crashes on some solids with curved faces.
  void byIntersection() {
    require(std::ranges::all_of(entities_of<FACE>(body_), is_planar_face), API_UNSUPPORTED, "a face is curved");
    std::vector<TopoDS_Solid> solids;
    for (const TopoDS_Solid& solid : solidsOf(twin_.shape())) {
      for (const TopoDS_Solid& part : offset(solid)) solids.push_back(part);
    }
    const TopoDS_Shape result = compoundOf(solids);
    // Equal lower and upper limits force every tolerance to this one value, whatever the offset
    // left behind.
    ShapeFix_ShapeTolerance().LimitTolerance(result, Precision::Confusion(), Precision::Confusion());
    fitTolerances(result);
    requireSound(result);
    // originOf shows only that the faces present are in place. This shows that the chosen ones
    // really moved.
    requireSwept(result);
    take(result, {});
  }

  // Adds or takes away the space that the faces pass through. That is the offset where no other face must grow.
  void bySlabs() {
    // Slabs that meet along fitted curves take long to combine, and hardly ever do.
    require(faces_.size() == 1 || std::ranges::none_of(entities_of<EDGE>(body_), is_intcurve_edge), API_UNSUPPORTED,
            "an edge is a spline");
    for (const FACE* face : faces_) {
      for (const COEDGE* coedge : entities_of<COEDGE>(face)) {
        // A smooth edge to a face that stays put is refused; one between two chosen faces is fine,
        // since patchesOf puts both under one slab.
        require(!isSmooth(coedge->edge()) || std::ranges::count(faces_, faceAcross(coedge)) > 0, API_UNSUPPORTED,
                "a slab would leave a step in a smooth wall");
      }
    }
    std::vector<TopoDS_Shape> slabs;
    for (const std::vector<FACE*>& patch : patchesOf(faces_, distance_)) slabs.push_back(slabOver(patch, distance_));
    Deadline deadline(kPatience);
    TopoDS_Shape result = twin_.shape();
    for (const TopoDS_Shape& slab : slabs) {
      result = combinedSolids(result, slab, distance_ > 0 ? UNION : SUBTRACTION).shape;
      require(hasAny(result, TopAbs_SOLID), API_INVALID_RESULT, "the offset gave no solid");
      // Checked after each slab, so a long row of them cannot add up unnoticed.
      require(!deadline.UserBreak(), API_TIMED_OUT, "the offset took too long");
    }
    requireSound(result);
    take(result, {.merge = true});
  }

 private:
  static constexpr std::chrono::seconds kPatience{20};

  void take(const TopoDS_Shape& result, const AdoptOptions& options) {
    TopTools_DataMapOfShapeListOfShape heirs;
    // Each face of the twin gets an empty list first, because the lookup below needs a bound key.
    // A list that stays empty means that the face has no heir in the result.
    for (const TopoDS_Face& piece : facesOf(twin_.shape())) heirs.Bind(piece, {});
    for (const TopoDS_Face& face : facesOf(result)) heirs(twin_.piecesOf(originOf(face)).front()).Append(face);
    adopt({{body_, &twin_}}, result, completedFromFaces(twin_, result, heirs), options);
  }

  std::vector<TopoDS_Solid> offset(const TopoDS_Solid& solid) const {
    const auto isChosen = [&](const TopoDS_Face& piece) {
      return std::ranges::count(faces_, twin_.entityOf(piece)) > 0;
    };
    // A solid without a chosen face passes through untouched, and so cannot fail in the algorithm.
    if (std::ranges::none_of(facesOf(solid), isChosen)) return {solid};
    BRepOffset_MakeOffset algorithm;
    // The intersection join extends neighbouring faces until they meet in a sharp edge, where an
    // arc join would round the gap.
    algorithm.Initialize(solid, distance_, Precision::Confusion(), BRepOffset_Skin, true, false, GeomAbs_Intersection);
    for (const TopoDS_Face& piece : facesOf(solid)) {
      // The distance given above holds for all faces by default, so those not chosen must be set
      // back to 0.
      if (!isChosen(piece)) algorithm.SetOffsetOnFace(piece, 0);
    }
    Deadline deadline(kPatience);
    algorithm.MakeOffsetShape(deadline.Start());
    deadline.requireMet();
    require(algorithm.IsDone() && !algorithm.Shape().IsNull() && hasAny(algorithm.Shape(), TopAbs_SOLID),
            API_INVALID_RESULT, "the offset gave no solid");
    return solidsOf(algorithm.Shape());
  }

  // The space that the faces have passed through must all have been filled, or all cleared.
  void requireSwept(const TopoDS_Shape& result) const {
    std::vector<gp_Pnt> passed;
    for (const FACE* face : faces_) {
      for (const TopoDS_Shape& piece : twinOf(body_).piecesOf(face)) {
        for (const SPAposition& point : pointsInside(TopoDS::Face(piece), *context_)) {
          const SPAvector path = outwardNormal(face, point) * distance_;
          // One point near the start of the path and one just short of its end: for a distance of
          // 5 they lie 0.5 and 4.9 above the old face and must be filled. For -5 they lie as deep
          // below it and must be clear.
          passed.insert(passed.end(), {toOcct(point + path * 0.1), toOcct(point + path * 0.98)});
        }
      }
    }
    const std::vector<TopoDS_Solid> solids = solidsOf(result);
    for (const gp_Pnt& point : passed) {
      const bool isFilled = std::ranges::any_of(solids, [&](const TopoDS_Solid& solid) {
        BRepClass3d_SolidClassifier& classifier = context_->SolidClassifier(solid);
        classifier.Perform(point, Precision::Confusion());
        // A point on the boundary counts as filled when adding and as clear when cutting, so it
        // does not fail the check in either case.
        return classifier.State() == TopAbs_IN || (classifier.State() == TopAbs_ON && distance_ > 0);
      });
      require(isFilled == (distance_ > 0), API_INVALID_RESULT, "the offset has left out a face");
    }
  }

  // The nearest face on whose wanted surface this one lies, the right way out. Without one the result is wrong.
  const FACE* originOf(const TopoDS_Face& face) const {
    gp_Pnt inside;
    gp_Pnt2d uv;
    gp_Vec normal;
    require(BOPTools_AlgoTools3D::PointInFace(face, inside, uv, context_) == 0, API_INVALID_RESULT, "a face is empty");
    BRepGProp_Face(face).Normal(uv.X(), uv.Y(), inside, normal);
    std::vector<FACE*> origins = entities_of<FACE>(body_);
    std::erase_if(origins, [&](const FACE* origin) {
      const surface_foot foot = wanted_.at(origin).outward->point_perp(fromOcct(inside));
      // Position alone cannot tell apart two faces in one plane that look opposite ways, so the
      // normals must agree as well.
      return !same_point(foot.position, fromOcct(inside), 10 * Precision::Confusion()) ||
             foot.normal % fromOcct(normal) <= 0;
    });
    require(!origins.empty(), API_INVALID_RESULT, "a face of the offset is out of place");
    // Several faces may share one wanted surface, such as the tops of two bosses of equal height.
    // The one whose box has its middle nearest to this face's is taken.
    const SPAposition middle = roughBoxOf(face).mid();
    return std::ranges::min(origins, {},
                            [&](const FACE* origin) { return distance_to_point(get_face_box(origin).mid(), middle); });
  }

  BODY* body_;
  // Only a view: the caller's list must outlive this object.
  std::span<FACE* const> faces_;
  double distance_;
  Twin twin_;
  FaceChanges wanted_;
  // Shared by the point searches and the classifier, so that a solid's classifier can serve many
  // points.
  Handle(IntTools_Context) context_ = new IntTools_Context;
};

}  // namespace

Draft withFacesOffset(BODY* body, std::span<FACE* const> faces, double distance) {
  using Faces = std::span<FACE* const>;
  const auto way = [&](const std::function<void(BODY*, Faces)>& offset) {
    // Captures by value, since the function passed in may be a temporary that is gone when the way
    // is run. The fresh draft means that a failed way leaves nothing behind for the next.
    return [=] {
      Draft draft(body);
      offset(draft.body(), withoutVanishingFillets(draft.body(), draft.of(faces), distance));
      draft.requireSound();
      return draft;
    };
  };
  const auto keepingTopology = [&](BODY*, Faces chosen) {
    resurface(chosen, [&](const FACE* face) { return offsetFace(face, distance); });
  };
  const auto pastFeatures = [&](BODY* copy, Faces chosen) {
    removeOvertaken(copy, chosen, distance);
    keepingTopology(copy, chosen);
  };
  const auto byIntersection = [&](BODY* copy, Faces chosen) { Reshaping(copy, chosen, distance).byIntersection(); };
  const auto bySlabs = [&](BODY* copy, Faces chosen) { Reshaping(copy, chosen, distance).bySlabs(); };
  return firstThatWorks({way(keepingTopology), way(byIntersection), way(bySlabs), way(pastFeatures)});
}

}  // namespace kernel::edit
