/*
 * Cuts a body by the section plane and sorts the outcome into cut results, background and
 * foreground. The plane's normal points away from the viewer, so negative distances are on the
 * viewer's side, which is the foreground. The section is taken first, because slicing changes the
 * geometry in place. A body that the plane misses is not divided: one point off the plane is
 * enough to tell its side.
 */
#include "section/section_cut.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "mv/br/brep_service.h"
#include "mv/br/traversers.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/modeler_geometry.h"
#include "mv/ge/curve.h"

namespace {

// The middle of a bounded range, else some value of it.
double sampleOf(const MvGeInterval& range) {
  // The range 2 to 6 gives 4, while one that starts at 3 and has no end gives 3, the value nearest
  // to zero.
  return range.isBounded() ? (range.lowerBound() + range.upperBound()) / 2 : range.clamp(0);
}

// Looks at vertices first, then along edges, then in the middle of faces.
std::optional<MvGePoint3d> firstPointOff(const MvGePlane& plane, const MvBrBrep& brep) {
  // One point decides only because callers ask about bodies that the plane does not cross. Edges
  // and faces matter for shapes such as a half ball resting on the plane: its rim lies in the
  // plane, and only the middle of the dome is off it.
  for (const MvBrVertex& vertex : MvBrBrepVertexTraverser(brep)) {
    if (!plane.isOn(vertex.getPoint())) return vertex.getPoint();
  }
  for (const MvBrEdge& edge : MvBrBrepEdgeTraverser(brep)) {
    const std::unique_ptr<MvGeCurve3d> curve = edge.getCurve();
    if (!curve) continue;
    for (const double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      // Parameters from 2 to 10 are tried at 2, 4, 6, 8 and 10.
      const MvGePoint3d point = curve->evalPoint(curve->startParam() + fraction * curve->interval().length());
      if (!plane.isOn(point)) return point;
    }
  }
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
    const std::unique_ptr<MvGeSurface> surface = face.getSurface();
    if (!surface) continue;
    MvGeInterval u, v;
    surface->getEnvelope(u, v);
    const MvGePoint3d point = surface->evalPoint({sampleOf(u), sampleOf(v)});
    if (!plane.isOn(point)) return point;
  }
  return {};
}

Mvad::ErrorStatus drawIntoBackground(const MvModelerGeometry& geometry, const MvGePlane& plane,
                                     SectionGeometryRecord& record) {
  MvDbEntityArray curves;
  const Mvad::ErrorStatus status = geometry.projectOntoPlane(plane, curves, false);
  // A section that is not a single plane gets the drawing even when no background is wanted. A
  // failed projection is returned in either case.
  if (status == Mvad::eOk && (record.wantBackground || !isSinglePlane(*record.section))) {
    record.background->append(std::move(curves));
  }
  return status;
}

Mvad::ErrorStatus slice(MvModelerGeometry& geometry, const MvGePlane& plane, bool asSolid, bool wantOther,
                        MvDbEntityPtr& other) {
  MvDb3dSolidPtr solid;
  MvDbSurfacePtr surface, kept;
  // Both calls change the geometry itself. The solid or surface handed back is the part cut away,
  // and it is passed on only when wanted.
  const Mvad::ErrorStatus status = asSolid ? geometry.sliceByPlane(plane, wantOther, solid)
                                           : geometry.sliceSurfaceByPlane(plane, surface, kept, false);
  if (wantOther) other = asSolid ? MvDbEntityPtr(solid) : MvDbEntityPtr(surface);
  return status;
}

Mvad::ErrorStatus sendToSides(MvModelerGeometry& geometry, SectionGeometryRecord& record, MvDbEntity* source,
                              bool hasRegion, bool& reachesForeground) {
  const MvGePlane plane = sectionPlaneOf(*record.section);
  // Remembered before the slice, so that an unchanged pointer afterwards shows that the body was
  // not replaced.
  const BODY* whole = geometry.body();
  MvDbEntityPtr other;
  const Mvad::ErrorStatus status = slice(geometry, plane, hasRegion, record.wantForeground, other);
  if (status != Mvad::eOk) return status;

  // A kept half lies behind the plane, though the vertices of its cut may stray to either side.
  if (geometry.body() == whole && classifyBodyAgainstSectionPlane(geometry, plane)) {
    // An uncut body on the viewer's side goes to the foreground whole and never to the background.
    // The flag is set even when no foreground is wanted, since it describes the body and not the
    // output.
    if (record.wantForeground) other = source;
    reachesForeground = true;
  } else if (record.wantBackground && source) {
    record.background->append(source);
  }
  if (other) {
    record.foreground->append(other);
    reachesForeground = true;
  }
  return Mvad::eOk;
}

}  // namespace

bool isSinglePlane(const MvDbSection& section) {
  // A section with a jog has more vertices and is therefore not a single plane.
  return section.state() == MvDbSection::kPlane && section.numVertices() == 2;
}

MvGePlane sectionPlaneOf(const MvDbSection& section) {
  MvGePoint3d point;
  section.getVertex(0, point);
  return {point, section.viewingDirection()};
}

Mvad::ErrorStatus cutBySectionPlane(MvModelerGeometry& geometry, SectionGeometryRecord& record, MvDbEntity* source,
                                    bool* reachesForeground) {
  const MvGePlane plane = sectionPlaneOf(*record.section);
  MvDbRegionPtr region;
  MvDbEntityArray curves;
  // The side is worked out only for an uncut body in a 2D section. One that lies in the plane
  // counts as not in front, so it is drawn as well.
  if (geometry.getSection(plane, region, curves) == Mvad::eNoIntersection &&
      record.sectionType == MvDbSectionSettings::k2dSection && !classifyBodyAgainstSectionPlane(geometry, plane)) {
    return drawIntoBackground(geometry, plane, record);
  }
  if (record.wantBoundary) record.cutResults.append(std::move(curves));
  // The region serves both outline and fill, so either wish adds it, and it is added once. Loose
  // curves enclose nothing to hatch and are needed for the outline alone.
  if (region && (record.wantBoundary || record.wantFill)) record.cutResults.append(region);

  const bool hasRegion = region != nullptr;
  bool reaches = hasRegion;
  Mvad::ErrorStatus status = Mvad::eOk;
  if (record.wantBackground || record.wantForeground) {
    // Starts from what the region has shown; this call can raise the flag but not lower it.
    status = sendToSides(geometry, record, source, hasRegion, reaches);
  } else if (reachesForeground != nullptr && !hasRegion) {
    // Without sides to fill, the body is classified only if the caller asks and no region has
    // answered already.
    reaches = classifyBodyAgainstSectionPlane(geometry, plane);
  }
  if (reachesForeground) *reachesForeground = reaches;
  return status;
}

bool classifyBodyAgainstSectionPlane(MvModelerGeometry& geometry, const MvGePlane& plane) {
  MvBrBrep brep;
  if (!geometry.attachBrep(brep)) return false;
  MvGeMatrix3d placement;
  MvGePlane inBody = plane;
  // The brep's points are in the body's own coordinates, so the plane is moved there for the
  // search, and the point found is moved back for the distance.
  if (mvrxService<MvBrService>().getBrepTransform(brep, placement)) inBody.transformBy(placement.inverse());
  // The side is told in the world, because a mirror would turn the plane's normal round.
  const std::optional<MvGePoint3d> point = firstPointOff(inBody, brep);
  // For the plane z = 0 with its normal upwards, a point at z = -2 gives true and one at z = 2
  // gives false. A body with no point off the plane gives false.
  return point && plane.signedDistanceTo(placement * *point) < -MvGeContext::gTol.equalPoint();
}
