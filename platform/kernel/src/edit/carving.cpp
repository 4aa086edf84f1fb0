/*
 * Makes blends by Booleans. For each section a Cutter sweeps a solid along or around the edge,
 * which is then cut from the body at a convex edge or joined to it at a concave one. Each step
 * works on the shape that the last one left, and the histories are chained so that they lead from
 * the twin's faces to the present ones. Nothing is given to the body until all sections are done
 * and the result has passed its checks.
 */
#include "edit/carving.h"

#include <algorithm>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Precision.hxx>
#include <gp_Pln.hxx>

#include "edit/neighbours.h"
#include "edit/result_checks.h"
#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/solid_boolean.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

namespace kernel::edit {
namespace {

using Shapes = std::vector<TopoDS_Shape>;

// The cosine of the angle at which an end face may lean against the edge.
constexpr double kSteepestEnd = 0.1;
constexpr double kCoaxial = 1e-9;

void requireCarvable(bool holds) { require(holds, BLEND_FAILED, "the blend does not fit"); }

// What stands of the faces in a result.
Shapes survivorsOf(const Shapes& faces, const Modelled& result) {
  TopTools_MapOfShape heirs;
  for (const TopoDS_Shape& face : faces) {
    // A face that a step left alone may have no heirs in the history, so it also stands for
    // itself. If it is gone from the result, the filter below drops it.
    heirs.Add(face);
    for (const TopoDS_Shape& heir : result.history(face)) heirs.Add(heir);
  }
  Shapes survivors;
  std::ranges::copy_if(facesOf(result.shape), back_inserter(survivors),
                       [&](const TopoDS_Shape& face) { return heirs.Contains(face); });
  return survivors;
}

// The middle of an edge, with the directions along it and from it into its two faces.
struct Corner {
  // In a cross product with the edge's direction, each outward normal gives the way into its face.
  // For a box edge along x with normal z on the left and -y on the right, toLeft is z * x = y and
  // toRight is x * -y = -z.
  explicit Corner(const COEDGE* left)
      : point(pointAlong(left->edge(), 0.5)),
        along(directionAtMiddle(left)),
        toLeft(normalise(outwardNormal(left->face(), point) * along)),
        toRight(normalise(along * outwardNormal(faceAcross(left), point))),
        concave(isConcave(left)) {}

  double halfAngle() const { return angle_between(toLeft, toRight) / 2; }

  // Members are initialised in the order of these declarations. The directions into the faces are
  // worked out from `point` and `along`, so those two must stay ahead of them.
  SPAposition point;
  SPAunit_vector along, toLeft, toRight;
  bool concave;
};

// The solid between an edge and its blend.
class Cutter {
 public:
  explicit Cutter(const BlendSection& section) : section_(section), corner_(section.left) {
    is_linear_edge(section.left->edge()) ? extrude() : revolve();
  }

  const TopoDS_Shape& solid() const { return solid_; }
  BOOL_TYPE operation() const { return corner_.concave ? UNION : SUBTRACTION; }

  // The faces that show only where the blend hangs over or undercuts something.
  Shapes hiddenFaces() const {
    Shapes hidden;
    std::ranges::copy_if(facesOf(solid_), back_inserter(hidden), [&](const TopoDS_Shape& face) {
      return std::ranges::none_of(shown_, [&](const TopoDS_Shape& shown) { return shown.IsSame(face); });
    });
    return hidden;
  }

  // The line along which the blend meets the left or the right face.
  TopoDS_Shape border(bool left) const {
    const SPAposition foot = footAt(corner_.point, left);
    const EDGE* edge = section_.left->edge();
    if (const auto* rim = equation_of<ellipse>(edge)) {
      return BRepPrimAPI_MakeRevol(BRepBuilderAPI_MakeVertex(toOcct(foot)).Vertex(), axisOf(*rim));
    }
    // A straight edge between planes has the same section all along, so the shift found at its
    // middle serves for both ends.
    const SPAvector shift = foot - corner_.point;
    return BRepBuilderAPI_MakeEdge(toOcct(edge->start_pos() + shift), toOcct(edge->end_pos() + shift));
  }

 private:
  static gp_Ax1 axisOf(const ellipse& rim) { return {toOcct(rim.centre), toOcct(rim.normal)}; }

  SPAposition footAt(const SPAposition& tip, bool left) const {
    return tip + (left ? corner_.toLeft * section_.leftRange : corner_.toRight * section_.rightRange);
  }

  // The section with its tip at a point, and the side of it that makes the blend.
  std::pair<TopoDS_Face, TopoDS_Edge> profileAt(const SPAposition& tip) const {
    const gp_Pnt left = toOcct(footAt(tip, true)), right = toOcct(footAt(tip, false));
    // The distance from the tip to the middle of the arc. For radius r and half angle h it is r /
    // sin h - r, written here with the range r / tan h. At a right angle with radius 1 the range
    // is 1 and the sag 0.414. A straight section makes no use of it.
    const double sag = section_.leftRange * (1 - std::sin(corner_.halfAngle())) / std::cos(corner_.halfAngle());
    const gp_Pnt middle = toOcct(tip + normalise(corner_.toLeft + corner_.toRight) * sag);
    BRepBuilderAPI_MakeWire outline(BRepBuilderAPI_MakeEdge(left, toOcct(tip)),
                                    BRepBuilderAPI_MakeEdge(toOcct(tip), right));
    // This side has to be added last: outline.Edge() answers the edge added last, as it stands in
    // the wire, and `take` asks the sweep for the face generated by just that edge.
    outline.Add(section_.round ? BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(right, middle, left).Value()).Edge()
                               : BRepBuilderAPI_MakeEdge(right, left).Edge());
    return {BRepBuilderAPI_MakeFace(outline.Wire(), true), outline.Edge()};
  }

  void take(BRepPrimAPI_MakeSweep& sweep, const TopoDS_Edge& blend) {
    solid_ = sweep.Shape();
    for (const TopoDS_Shape& face : sweep.Generated(blend)) shown_.push_back(face);
  }

  void extrude() {
    const COEDGE* left = section_.left;
    requireCarvable(is_planar_face(left->face()) && is_planar_face(faceAcross(left)));
    // The prism overshoots both ends so that the end planes cut right through it. A plane at the
    // steepest lean allowed shifts along the edge by nearly 10 times the range. With ranges 1 and
    // 2 that is just under 20, and the spare is 40.
    const SPAvector spare = corner_.along * (2 * std::max(section_.leftRange, section_.rightRange) / kSteepestEnd);
    const auto [profile, blend] = profileAt(left->start_pos() - spare);
    BRepPrimAPI_MakePrism prism(profile, toOcct(left->end_pos() - left->start_pos() + spare * 2));
    take(prism, blend);
    // At a corner of three faces, the coedge before this one and the one after its partner both
    // border the third face. Where more faces meet, the two can differ, and trimAt then refuses.
    trimAt(left->start(), faceAcross(left->previous()), faceAcross(left->partner()->next()));
    trimAt(left->end(), faceAcross(left->next()), faceAcross(left->partner()->previous()));
  }

  // Both faces of the edge must end on one plane there.
  void trimAt(const VERTEX* vertex, const FACE* end, const FACE* otherEnd) {
    requireCarvable(end == otherEnd && is_planar_face(end));
    const SPAunit_vector normal = outwardNormal(end, vertex->position());
    requireCarvable(std::abs(normal % corner_.along) > kSteepestEnd);
    const TopoDS_Face cap = BRepBuilderAPI_MakeFace(gp_Pln(toOcct(vertex->position()), toOcct(normal)));
    BRepAlgoAPI_BooleanOperation common;
    // The half space is the side of the end plane on which the middle of the edge lies, so the
    // overshoot goes and the part along the edge stays. The check of the lean keeps the middle off
    // the plane.
    runBoolean(common, solid_, BRepPrimAPI_MakeHalfSpace(cap, toOcct(corner_.point)).Solid(), INTERSECTION);
    // At the free end of a convex box edge the normal points away from the middle, so this is true
    // == false and the cap must vanish with the cut. Where such an edge runs into a wall, the
    // normal points back, and the cut lays bare more of the wall, so the cap may show.
    const bool extendsEndFace = (normal % (vertex->position() - corner_.point) > 0) == corner_.concave;
    if (extendsEndFace) shown_.push_back(cap);
    solid_ = common.Shape();
    // The Boolean can replace faces, so the list is carried over to the new solid each time. The
    // cap must be in it by now, or its heirs would count as hidden.
    shown_ = survivorsOf(shown_, {solid_, historyOf(common.History())});
  }

  void revolve() {
    const COEDGE* left = section_.left;
    requireCarvable(is_circular_edge(left->edge()) && left->start() == left->end());
    const ellipse& rim = *equation_of<ellipse>(left->edge());
    for (const FACE* face : {left->face(), faceAcross(left)}) {
      const auto* wall = equation_of<cone>(face);
      requireCarvable(is_planar_face(face) ||
                      (wall && wall->circular() && biparallel(wall->base.normal, rim.normal, kCoaxial)));
    }
    for (bool side : {true, false}) {
      // How far the foot lies from the axis, on the side of the rim. Beyond the axis the turning
      // section would sweep through itself: on a rim of radius 5, a range of 6 towards the centre
      // gives -1 and is refused, while 5 gives 0 and passes.
      const double fromAxis = (footAt(corner_.point, side) - rim.centre) % normalise(corner_.point - rim.centre);
      requireCarvable(fromAxis > -Precision::Confusion());
    }
    const auto [profile, blend] = profileAt(corner_.point);
    BRepPrimAPI_MakeRevol revolution(profile, axisOf(rim));
    take(revolution, blend);
  }

  BlendSection section_;
  Corner corner_;
  TopoDS_Shape solid_;
  // The faces of `solid_` that may appear in the finished body: the blend, and caps that carry on
  // an end face. hiddenFaces answers all the others.
  Shapes shown_;
};

// A blend that nowhere reaches one of its faces is too large.
void requireSupported(const TopoDS_Shape& border, const Shapes& support) {
  const BRepExtrema_DistShapeShape gap(border, compoundOf(support));
  requireCarvable(gap.IsDone() && gap.Value() < 10 * Precision::Confusion());
}

}  // namespace

BlendSection filletSection(const EDGE* edge, double radius) {
  // A circle that touches both faces does so equally far from the edge, so either coedge can serve
  // as the left one. With 60 degrees between the faces and radius 1, the range is 1 / tan 30 =
  // 1.73.
  const double range = radius / std::tan(Corner(edge->coedge()).halfAngle());
  return {edge->coedge(), range, range, true};
}

void carveBlends(BODY* body, std::span<const BlendSection> sections) {
  requireCarvable(is_closed_solid_body(body));
  ENTITY_LIST ends;
  for (const BlendSection& section : sections) {
    // Cutters are shaped by the corners of the unblended body, which a blend at a shared vertex
    // would have changed. Both ends are looked up before either is added, so a closed rim does not
    // clash with itself.
    requireCarvable(ends.lookup(section.left->start()) < 0 && ends.lookup(section.left->end()) < 0);
    ends.add({section.left->start(), section.left->end()});
  }
  const Twin twin = tidyTwinOf(body).alterableCopy();
  Modelled result{twin.shape(), [](const TopoDS_Shape&) { return TopTools_ListOfShape(); }};
  for (const BlendSection& section : sections) {
    const Cutter cutter(section);
    for (bool left : {true, false}) {
      const auto& pieces = twin.piecesOf(left ? section.left->face() : faceAcross(section.left));
      // The border comes from the body as it was, but the support is what earlier cutters left of
      // the face. A blend therefore fails if those before it took everything that its border would
      // touch.
      requireSupported(cutter.border(left), survivorsOf({pieces.begin(), pieces.end()}, result));
    }
    const Modelled step = combinedSolids(result.shape, cutter.solid(), cutter.operation());
    requireCarvable(step.history && survivorsOf(cutter.hiddenFaces(), step).empty());
    result = {step.shape, chained(result.history, step.history)};
  }
  // A cut that parts the solid adds a shell, and one that breaks into a cavity joins two.
  requireCarvable(shellsOf(result.shape).size() == shellsOf(twin.shape()).size());
  requireSound(result.shape);
  requireUncrossed(result.shape);
  adopt({{body, &twin}}, result.shape, result.history, {.merge = true});
}

}  // namespace kernel::edit
