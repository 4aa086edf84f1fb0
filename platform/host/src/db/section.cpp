/*
 * Stores a section as a path of vertices with a vertical and a view side, and looks up section
 * styles by type and geometry. The viewing direction is derived on demand from these three, and a
 * transform carries it along.
 */
#include "mv/db/section.h"

MVRX_DEFINE_MEMBERS(MvDbSection, MvDbEntity);
MVRX_DEFINE_MEMBERS(MvDbSectionSettings, MvDbObject);

MvDbSection::MvDbSection(MvGePoint3dArray vertices, const MvGeVector3d& vertical, const MvGeVector3d& viewSide)
    : vertices_(std::move(vertices)), vertical_(vertical), viewSide_(viewSide) {}

Mvad::ErrorStatus MvDbSection::getVertex(int index, MvGePoint3d& vertex) const {
  if (index < 0 || index >= numVertices()) return Mvad::eInvalidIndex;
  vertex = vertices_[index];
  return Mvad::eOk;
}

// The vertical crossed with the first segment gives the line of view, and the view side picks its
// sign. With vertical (0,0,1), segment (1,0,0) and view side (0,-1,0) the cross product is
// (0,1,0), so the result is (0,-1,0).
MvGeVector3d MvDbSection::viewingDirection() const {
  const MvGeVector3d across = numVertices() < 2 ? MvGeVector3d() : vertical_.crossProduct(vertices_[1] - vertices_[0]);
  if (across.isZeroLength()) return viewSide_.normal();
  return across.dotProduct(viewSide_) < 0 ? -across.normal() : across.normal();
}

Mvad::ErrorStatus MvDbSection::transformBy(const MvGeMatrix3d& matrix) {
  // Must come first, since viewingDirection() reads the vertical and the vertices that the next
  // lines move.
  viewSide_ = matrix * viewingDirection();
  vertical_.transformBy(matrix);
  for (MvGePoint3d& vertex : vertices_) vertex.transformBy(matrix);
  return Mvad::eOk;
}

Mvad::ErrorStatus MvDbSection::getGeomExtents(MvDbExtents& extents) const {
  extents = {};
  for (const MvGePoint3d& vertex : vertices_) extents.addPoint(vertex);
  return extents.isEmpty() ? Mvad::eDegenerateGeometry : Mvad::eOk;
}

void MvDbSectionSettings::getHatchPattern(SectionType type, Geometry geometry, MvDbHatchPattern::Type& patternType,
                                          MvString& name) const {
  const MvDbHatchPattern pattern = style(type, geometry).hatch;
  patternType = pattern.type;
  name = pattern.name;
}

MvDbSectionSettings::Style MvDbSectionSettings::style(SectionType type, Geometry geometry) const {
  // A pair without an entry gets a default style.
  const auto found = styles_.find({type, geometry});
  return found == styles_.end() ? Style() : found->second;
}
