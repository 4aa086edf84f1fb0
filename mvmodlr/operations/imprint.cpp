/*
 * Imprints an entity on a body by way of kernel tools, which are the entity's own body, a finite
 * piece of an unbounded line, or wires. The edges are listed beforehand, so that those found only
 * afterwards can be marked.
 */
#include "operations/imprint.h"

#include "bridge/entity_bodies.h"
#include "bridge/entity_wires.h"
#include "geometry/conversions.h"
#include "geometry/measures.h"
#include "kernel/attrib.h"
#include "kernel/booleans.h"
#include "kernel/query.h"
#include "mv/db/lines.h"

namespace {

// Enough of a ray or a construction line to pass the box, however far away its base point is.
MvDbLine stretchPassing(const MvDbUnboundedLine& line, const SPAbox& box) {
  const MvGePoint3d& base = line.basePoint();
  // With a box diagonal of 10 and a base 100 from the middle, the reach is 120, while no corner is
  // farther than 105.
  const MvGeVector3d reach = line.unitDir() * (2 * box.diagonal() + base.distanceTo(toHost(box.mid())));
  return {MvDbRay::cast(&line) ? base : base - reach, base + reach};
}

// One body, or several for wires that do not unite.
OwnedEntityList toolsOf(const MvDbEntity& entity, BODY* blank) {
  Owned<BODY> tool;
  OwnedEntityList leftovers;
  if (MvDbModelerEntity::cast(&entity)) {
    tool = bodyFromDbEntity(&entity);
  } else if (const auto line = MvDbUnboundedLine::cast(&entity)) {
    const MvDbLine stretch = stretchPassing(*line, entityBox(blank));
    wireBodyFromEntity(&stretch, tool);
  } else {
    wireBodyFromEntity(&entity, tool, &leftovers);
  }
  OwnedEntityList tools({tool.release()});
  tools.add(leftovers.release());
  return tools;
}

}  // namespace

Mvad::ErrorStatus imprintOnBody(const MvDbEntity& entity, BODY* body) {
  const OwnedEntityList tools = toolsOf(entity, body);
  if (tools.empty()) return Mvad::eInvalidInput;

  ENTITY_LIST oldEdges;
  api_get_edges(body, oldEdges);
  bool imprinted = false;
  // The call stands to the right of |=, so the remaining tools are tried whether or not an earlier
  // one succeeded.
  for (BODY* tool : tools.array<BODY>()) imprinted |= api_imprint(tool, body).ok();
  if (!imprinted) return Mvad::eModelingFailure;

  ENTITY_LIST newEdges;
  for (EDGE* edge : entities_of<EDGE>(body)) {
    if (oldEdges.lookup(edge) < 0) newEdges.add(edge);
  }
  api_set_no_merge_attrib(newEdges);
  return Mvad::eOk;
}
