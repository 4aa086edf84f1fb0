/*
 * Implements polylines as a chain of vertices in world coordinates, each with a bulge that bends
 * the segment after it. segType sorts the segments, and the segment getters, the geometry curve
 * and explode rely on its answer. When the polyline type asks for a fit, a spline with the
 * vertices as its control polygon takes the place of the segments. Planar polylines add a normal
 * and an elevation, which must change together with the vertices.
 */
#include "mv/db/polylines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "db/clamped_knots.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/ge/arc.h"
#include "mv/ge/composite_curve.h"
#include "mv/ge/line.h"
#include "mv/ge/nurb_curve.h"
#include "mv/ge/plane.h"

MVRX_DEFINE_MEMBERS(MvDbVertexChain, MvDbCurve);
MVRX_DEFINE_MEMBERS(MvDbPlanarPolyline, MvDbVertexChain);
MVRX_DEFINE_MEMBERS(MvDbPolyline, MvDbPlanarPolyline);
MVRX_DEFINE_MEMBERS(MvDb2dPolyline, MvDbPlanarPolyline);
MVRX_DEFINE_MEMBERS(MvDb3dPolyline, MvDbVertexChain);
MVRX_DEFINE_MEMBERS(MvDbLeader, MvDbVertexChain);

namespace {

// Smaller bulges count as straight, which also keeps the divisor in getArcSegAt away from zero.
constexpr double kMinBulge = 1e-10;
constexpr int kChordsPerSpan = 8;

bool isBulged(const MvDbVertex& vertex) { return std::abs(vertex.bulge()) > kMinBulge; }

MvGePoint3d between(const MvGePoint3d& from, const MvGePoint3d& to, double fraction) {
  return from + (to - from) * fraction;
}

// The control points of the smooth closed spline about a polygon, cut open so that its knots can be clamped.
MvGePoint3dArray cutOpen(MvGePoint3dArray polygon, int degree) {
  // Copies, because front() is overwritten below while the new last point still needs the old
  // value.
  const MvGePoint3d first = polygon.front(), last = polygon.back();
  // A quadratic spline of this kind passes through the middle of each polygon side, so the closing
  // side is cut there.
  MvGePoint3d seam = between(last, first, 0.5);
  // The cubic is cut at its point nearest to the first vertex's place in the sequence. With last,
  // first and second at -3, 0 and 6 along an axis, the new neighbours are 2 and -1 and the seam is
  // 0.5, which equals (-3 + 4 * 0 + 6) / 6.
  if (degree == 3) {
    polygon.front() = between(first, polygon[1], 1.0 / 3);
    polygon.push_back(between(first, last, 1.0 / 3));
    seam = between(polygon.front(), polygon.back(), 0.5);
  }
  polygon.insertAt(0, seam);
  polygon.push_back(seam);
  return polygon;
}

}  // namespace

bool MvDbVertexChain::hasBulges() const { return std::ranges::any_of(vertices_, isBulged); }

MvDbVertexChain::SegType MvDbVertexChain::segType(unsigned index) const {
  if (index >= numVerts()) return kEmpty;
  // The last vertex of an open chain has no segment after it. In a closed chain it starts the
  // closing segment, so positionAt has to count round to the first vertex.
  if (index + 1 == numVerts() && !closed_) return kPoint;
  // Comes before the bulge test, so that an arc without a chord does not reach getArcSegAt.
  if (positionAt(index) == positionAt(index + 1)) return kCoincident;
  return isBulged(vertices_[index]) ? kArc : kLine;
}

Mvad::ErrorStatus MvDbVertexChain::getLineSegAt(unsigned index, MvGeLineSeg3d& line) const {
  if (segType(index) != kLine) return Mvad::eInvalidIndex;
  line.set(positionAt(index), positionAt(index + 1));
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbVertexChain::getArcSegAt(unsigned index, MvGeCircArc3d& arc) const {
  if (segType(index) != kArc) return Mvad::eInvalidIndex;
  const MvGePoint3d& start = positionAt(index);
  const MvGeVector3d chord = positionAt(index + 1) - start;
  const double bulge = std::abs(vertices_[index].bulge());
  // The sweep angle below is always positive, so a negative bulge turns the normal round instead.
  const MvGeVector3d normal = vertices_[index].bulge() > 0 ? normal_ : -normal_;
  // A bulge is the tangent of a quarter of the arc's angle. For a chord from (0, 0) to (2, 0),
  // normal z and bulge 0.5, the centre is at (1, 0.75) and the radius is 1.25. At bulge 1 the
  // centre lies on the chord, and beyond that it crosses to the other side.
  const MvGeVector3d toCenter = chord / 2 + normal.crossProduct(chord) * ((1 - bulge * bulge) / (4 * bulge));
  arc.set(start + toCenter, normal, -toCenter, toCenter.length(), 0, 4 * std::atan(bulge));
  return Mvad::eOk;
}

std::unique_ptr<MvGeCurve3d> MvDbVertexChain::segmentAt(unsigned index) const {
  if (MvGeLineSeg3d line; getLineSegAt(index, line) == Mvad::eOk) return line.copy();
  if (MvGeCircArc3d arc; getArcSegAt(index, arc) == Mvad::eOk) return arc.copy();
  return nullptr;
}

bool MvDbVertexChain::getNurbData(int& degree, bool& periodic, MvGePoint3dArray& controlPoints,
                                  MvGeKnotVector& knots) const {
  if (polyType_ == kSimplePoly || numVerts() < 3) return false;
  // An open cubic needs four control points, so three open vertices fall back to degree 2. A
  // closed chain manages with three, since cutOpen makes six points of them.
  degree = polyType_ == kCubicSplinePoly && (closed_ || numVerts() > 3) ? 3 : 2;
  periodic = closed_;
  controlPoints.clear();
  for (const MvDbVertex& vertex : vertices_) controlPoints.push_back(vertex.position());
  if (closed_) controlPoints = cutOpen(controlPoints, degree);
  // n control points of degree d give n - d spans: five open vertices make a cubic of two.
  knots.set(clampedKnots(degree, static_cast<int>(controlPoints.size()) - degree));
  return true;
}

std::unique_ptr<MvGeCurve3d> MvDbVertexChain::fitSpline() const {
  int degree = 0;
  bool periodic = false;
  MvGePoint3dArray controlPoints;
  MvGeKnotVector knots;
  if (!getNurbData(degree, periodic, controlPoints, knots)) return nullptr;
  return std::make_unique<MvGeNurbCurve3d>(degree, knots, controlPoints, periodic);
}

std::unique_ptr<MvGeCurve3d> MvDbVertexChain::getMvGeCurve() const {
  // A fit takes precedence, and bulges then play no part.
  if (auto spline = fitSpline()) return spline;
  MvGeCurve3dPtrArray segments;
  for (unsigned index = 0; index < numVerts(); ++index) {
    // Coincident vertices and the end of an open chain give no segment and are passed over. If
    // nothing is left, the result is null.
    if (auto segment = segmentAt(index)) segments.push_back(std::move(segment));
  }
  return segments.empty() ? nullptr : std::make_unique<MvGeCompositeCurve3d>(std::move(segments));
}

Mvad::ErrorStatus MvDbVertexChain::reverseCurve() {
  // A closed polyline keeps its start. Each bulge moves to the other end of its segment.
  const unsigned count = numVerts();
  MvArray<MvDbVertex> reversed;
  for (unsigned i = 0; i < count; ++i) {
    // Counts down from the second lap, so that from - 1 stays above zero in unsigned arithmetic.
    // With four closed vertices, from starts at 8, which is vertex 0, and takes the bulge of
    // vertex 3. With four open ones it starts at 7, which is vertex 3, and takes the bulge of
    // vertex 2.
    const unsigned from = (closed_ ? 2 * count : 2 * count - 1) - i;
    reversed.push_back({positionAt(from), -vertices_[(from - 1) % count].bulge()});
  }
  vertices_ = std::move(reversed);
  return Mvad::eOk;
}

void MvDbVertexChain::moveVertices(const MvGeMatrix3d& matrix) {
  for (MvDbVertex& vertex : vertices_) vertex = {matrix * vertex.position(), vertex.bulge()};
}

Mvad::ErrorStatus MvDbVertexChain::transformBy(const MvGeMatrix3d& matrix) {
  moveVertices(matrix);
  return Mvad::eOk;
}

void MvDbVertexChain::appendChords(const MvGeCurve3d& spline, MvDbEntityArray& pieces) const {
  // The knots step by one per span, so the end parameter is the number of spans. Three spans give
  // 24 chords.
  const long count = std::lround(spline.endParam()) * kChordsPerSpan;
  MvGePoint3d start = spline.startPoint();
  for (long i = 1; i <= count; ++i) {
    const MvGePoint3d end = spline.evalPoint(static_cast<double>(i) / kChordsPerSpan);
    // Moves start on while handing over its old value. A chord of no length is skipped and start
    // stays put, so the next chord joins on without a gap.
    if (start != end) appendPiece(MvDbLine::createObject(std::exchange(start, end), end), pieces);
  }
}

Mvad::ErrorStatus MvDbVertexChain::explode(MvDbEntityArray& pieces) const {
  // The array may already hold other entities, so success is judged by growth.
  const std::size_t before = pieces.size();
  if (const auto spline = fitSpline()) {
    appendChords(*spline, pieces);
  } else {
    for (unsigned index = 0; index < numVerts(); ++index) {
      if (segType(index) == kLine) {
        appendPiece(MvDbLine::createObject(positionAt(index), positionAt(index + 1)), pieces);
      } else if (segType(index) == kArc) {
        const auto arc = MvDbArc::createObject();
        arc->setFromMvGeCurve(*segmentAt(index));
        appendPiece(arc, pieces);
      }
    }
  }
  return pieces.size() > before ? Mvad::eOk : Mvad::eDegenerateGeometry;
}

void MvDbPlanarPolyline::appendVertex(const MvGePoint2d& point, double bulge) {
  // The point comes in plane coordinates and is stored in world ones, so normal and elevation must
  // be set beforehand.
  vertices_.push_back({getEcs() * MvGePoint3d(point.x, point.y, elevation_), bulge});
}

void MvDbPlanarPolyline::placeOn(const MvGeVector3d& normal, double elevation) {
  if (normal.isZeroLength()) return;
  // Read from right to left: into the old plane's coordinates, along the normal by the change in
  // elevation, and out onto the new plane. The flat shape is kept. It needs the old normal_ and
  // elevation_, which is why they are replaced afterwards.
  moveVertices(MvGeMatrix3d::planeToWorld(normal) * MvGeMatrix3d::translation({0, 0, elevation - elevation_}) *
               MvGeMatrix3d::worldToPlane(normal_));
  normal_ = normal;
  elevation_ = elevation;
}

Mvad::ErrorStatus MvDbPlanarPolyline::transformBy(const MvGeMatrix3d& matrix) {
  // The normal follows the plane's axes, so that bulges keep their signs in a mirror.
  const MvGeMatrix3d placed = matrix * getEcs();
  const MvGeVector3d normal = (placed * MvGeVector3d::kXAxis).crossProduct(placed * MvGeVector3d::kYAxis);
  // Uneven scaling would turn arcs into ellipses, which a bulge cannot express, so it is allowed
  // for straight segments alone. A zero normal means that the plane has collapsed.
  if (normal.isZeroLength() || (hasBulges() && !matrix.isUniScaledOrtho())) return Mvad::eNotApplicable;
  moveVertices(matrix);
  normal_ = normal.normal();
  // Measures the moved plane along the new normal, starting from the old elevation: a plane at
  // height 2 scaled by 3 ends up at 6.
  elevation_ = (placed * MvGePoint3d(0, 0, elevation_)).asVector().dotProduct(normal_);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbPlanarPolyline::getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const {
  plane.set(MvGePoint3d::kOrigin + normal_ * elevation_, normal_);
  planarity = MvDb::kPlanar;
  return Mvad::eOk;
}
