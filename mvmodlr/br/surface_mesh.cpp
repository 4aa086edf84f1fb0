/*
 * Shows faceted faces to the host as a mesh of polygons with corner nodes.
 * TzSpaBrMesh2d::setFaceMeshes walks each source and makes one element per polygon, and the
 * element in turn makes its nodes. Nodes keep only a pointer to the source and a position in it,
 * so coordinates are fetched from the source when asked for. Normals and parameters of the surface
 * come instead from the kernel face behind the element's face.
 */
#include "br/surface_mesh.h"

#include <algorithm>

#include "br/brep_file.h"
#include "geometry/conversions.h"
#include "kernel/query.h"

namespace {

// A key that is not among the items leaves `current` alone.
template <class Item>
void stepRound(const MvArray<MvSmartPtr<Item>>& items, Item* start, Item*& current) {
  if (!start) {
    current = items.empty() ? nullptr : items.front().get();
    return;
  }
  auto found = std::ranges::find(items, current ? current : start, &MvSmartPtr<Item>::get);
  // The walk is a ring: with items a, b and c, a step from c gives a again, and the caller knows
  // it is round when current equals start.
  if (found != items.end()) current = (++found == items.end() ? items.front() : *found).get();
}

}  // namespace

Mvad::ErrorStatus TzSpaBrNode::getPoint(MvGePoint3d& point) const {
  point = source->position(nodeData);
  return Mvad::eOk;
}

void TzSpaBrElement2d::setPolygon(FaceMeshSource::Polygon polygon, const FaceMeshSource& from) {
  polygonId = polygon;
  source = &from;
  nodes.clear();
  FaceMeshSource::Node node = from.firstNode(polygon);
  for (int i = 0, count = from.nodeCount(polygon); i < count; ++i) {
    // The step comes before each node but the first, so the source is never asked to go past the
    // last corner.
    if (i > 0) from.nextNode(node);
    nodes.append(MvRxObjectImpl<TzSpaBrNode>::createObject(from, node));
  }
}

Mvad::ErrorStatus TzSpaBrElement2d::getEntityAssociated(const MvBrEntity*& entity) const {
  if (!source) return Mvad::eUnboundMeshElement;
  if (isNull()) return Mvad::eNullMeshElement;
  if (face.isNull()) return Mvad::eOutOfMemory;  // how the host reports an object that was never made
  // The pointer leads into this element, so it is good only while the element lives, and a later
  // setFace changes what it shows.
  entity = &face;
  return Mvad::eOk;
}

Mvad::ErrorStatus TzSpaBrElement2d::getNormal(MvGeVector3d& normal) const {
  if (!source) return Mvad::eUnboundMeshElement;
  if (nodes.size() < 3) return Mvad::eDegenerateGeometry;
  MvGePoint3d corners[3];
  for (int i = 0; i < 3; ++i) nodes[i]->getPoint(corners[i]);
  // The first three corners decide. For (0,0,0), (1,0,0) and (1,1,0) the sides (1,0,0) and (0,1,0)
  // give (0,0,1): corners that run counterclockwise have the normal towards the viewer.
  normal = (corners[1] - corners[0]).crossProduct(corners[2] - corners[1]).normal();
  return Mvad::eOk;
}

void TzSpaBrElement2d::getNextNode(TzIBrNode* start, TzIBrNode*& current) const { stepRound(nodes, start, current); }

const FACE* TzSpaBrElement2d::kernelFace() const {
  const FACE* meshed = face.isNull() ? nullptr : entityBehind<FACE>(&face.implementation());
  return meshed && meshed->geometry() ? meshed : nullptr;
}

Mvad::ErrorStatus TzSpaBrElement2d::getSurfaceNormal(MvGeVector3d& normal) const {
  const FACE* meshed = kernelFace();
  if (!meshed) return Mvad::eUnboundMeshElement;
  const SPAunit_vector facing = meshed->geometry()->equation().eval_normal({0, 0}) * get_owner_transf(meshed);
  // The surface may face the other way from its face; a REVERSED sense turns the normal back to
  // the face's side.
  normal = toHost(meshed->sense() == FORWARD ? facing : -facing);
  return Mvad::eOk;
}

Mvad::ErrorStatus TzSpaBrElement2d::getParamOf(const MvGePoint3d& point, MvGePoint2d& param) const {
  const FACE* meshed = kernelFace();
  if (!meshed) return Mvad::eUnboundMeshElement;
  // The surface is stored in the body's own space, so the world point goes back through the
  // inverse transform first.
  const SPApar_pos uv = meshed->geometry()->equation().param(toKernel(point) * get_owner_transf(meshed).inverse());
  param = {uv.u, uv.v};
  return Mvad::eOk;
}

size_t TzSpaBrMesh2d::setFaceMeshes(const MvArray<FaceMeshEntry>& entries, const MvBrEntity* meshed,
                                    MvSpaBrFile& file) {
  elements.clear();
  // Only the pointer is kept, so the caller's entity must outlive its use through this mesh.
  associated = meshed;
  for (const auto& [source, face] : entries) {
    FaceMeshSource::Polygon polygon = 0;
    if (!source || !source->firstPolygon(polygon)) continue;
    // The polygon count ends the loop, since nextPolygon does not report an end.
    for (int left = source->polygonCount(); left > 0; --left, source->nextPolygon(polygon)) {
      const auto element = MvRxObjectImpl<TzSpaBrElement2d>::createObject();
      element->setPolygon(polygon, *source);
      element->setFace(MvBrFace(file.getWrapper(face)));
      elements.append(element);
    }
  }
  // Entries skipped for want of a source or polygons are counted too: three entries, one of them
  // empty, give 3.
  return entries.size();
}

Mvad::ErrorStatus TzSpaBrMesh2d::getEntityAssociated(const MvBrEntity*& entity) const {
  entity = associated;
  return Mvad::eOk;
}

void TzSpaBrMesh2d::getNextElement(TzIBrElement2d* start, TzIBrElement2d*& current) const {
  stepRound(elements, start, current);
}
