/*
 * Checks an entity and everything below it, first for its links and then for its geometry. The
 * link check walks the listing and picks a check by each entity's type; the geometry check tests
 * vertices, edges and faces as they will lie after a transform. Either one raises an error at the
 * first failure and changes nothing. The geometry check reads each face's surface without testing
 * for it, so the links must be sound beforehand.
 */
#include "topology/links.h"

#include <algorithm>

#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/graph.h"

namespace kernel {
namespace {

void requireLink(bool holds, const char* text) { require(holds, TOPOLOGY_BROKEN, text); }

template <class T>
void requireOwned(const std::vector<T*>& children, const ENTITY* owner) {
  for (const T* child : children) requireLink(child->owner() == owner, "an entity does not point back to its owner");
}

void check(const BODY* body) {
  requireOwned(chain_from(body->lump()), body);
  requireOwned(chain_from(body->wire()), body);
}

void check(const LUMP* lump) { requireOwned(chain_from(lump->shell()), lump); }

void check(const SHELL* shell) {
  requireOwned(chain_from(shell->face()), shell);
  requireOwned(chain_from(shell->wire()), shell);
}

void check(const WIRE* wire) { requireOwned(wire->coedges(), wire); }

void check(const FACE* face) {
  requireLink(face->geometry() != nullptr, "a face has no surface");
  requireOwned(chain_from(face->loop()), face);
}

void check(const LOOP* loop) {
  const std::vector<COEDGE*> ring = loop->coedges();
  // The last coedge has to lead back to the first. This comes before the loop below, which follows
  // every next pointer without testing it.
  requireLink(!ring.empty() && ring.back()->next() == ring.front(), "a loop does not close");
  requireOwned(ring, loop);
  for (const COEDGE* coedge : ring) {
    requireLink(coedge->next()->previous() == coedge, "a loop differs in its two directions");
    // Both sides are vertex pointers, so neighbours must share the vertex itself; two vertices at
    // the same position still count as a gap.
    requireLink(coedge->end() == coedge->next()->start(), "a loop has a gap");
  }
}

void check(const COEDGE* coedge) {
  // A coedge may name an edge whose partner ring does not contain it; the count is then 0.
  requireLink(coedge->edge() && std::ranges::count(coedgesOf(coedge->edge()), coedge) == 1,
              "a coedge is not among the coedges of its edge");
}

void check(const EDGE* edge) {
  requireLink(edge->start() && edge->end(), "an edge lacks a vertex");
  for (const COEDGE* coedge : coedgesOf(edge)) requireLink(coedge->edge() == edge, "partners have different edges");
}

void check(const VERTEX* vertex) { requireLink(vertex->geometry() != nullptr, "a vertex has no point"); }

template <class... Types>
void checkAs(const ENTITY* entity) {
  ((entity->identity(1) == Types::kType ? check(static_cast<const Types*>(entity)) : void()), ...);
}

// False for a coordinate that is not a number, too.
bool isUsable(const SPAposition& point) {
  const auto near = [](double coordinate) { return std::abs(coordinate) <= kFarthestPlace; };
  return near(point.x()) && near(point.y()) && near(point.z());
}

// The corners of a box bound the magnitude of what it holds, however the transform turns it.
bool isUsable(const EDGE* edge, const SPAtransf& after) {
  if (!edge->geometry()) return true;
  const SPAinterval& range = edge->curve_range();
  const curve& path = edge->geometry()->equation();
  // An edge may go round a closed curve once at most, with a little slack for rounding: on a
  // period of 6.283, a range of 12.566 is refused. Open curves have no such limit.
  const double longest = path.closed() ? path.natural_range().length() * (1 + 1e-6) : SPA_INFINITY;
  return kernel::isUsable(range.start_pt()) && kernel::isUsable(range.end_pt()) && range.length() <= longest &&
         isUsable(path.bound(range).low() * after) && isUsable(path.bound(range).high() * after);
}

bool isUsable(const FACE* face, const SPAtransf& after) {
  const surface& equation = face->geometry()->equation();
  // Splines are accepted without a test of their own; only the vertices and edges around them are
  // checked.
  if (is_spline(equation)) return true;
  const auto* ball = equation_of<sphere>(face);
  const auto* ring = equation_of<torus>(face);
  // The size that counts is the sphere's radius or the torus's minor radius, by magnitude, since
  // the sign may be negative. A radius of 2 under a scaling of 0.5 is tested as 1. Other surfaces
  // skip the size test.
  const double scaled = after.scaling() * std::abs(ball ? ball->radius : ring ? ring->minor_radius : 1);
  if ((ball || ring) && scaled < kLeastSize) return false;
  // Two sample points stand for the whole surface: a coordinate in its definition that is not
  // finite or lies too far out shows up in them.
  return isUsable(equation.eval_position({0, 0}) * after) && isUsable(equation.eval_position({1, 1}) * after);
}

}  // namespace

void requireLinked(const ENTITY* top) {
  for (const TOPOLOGY* entity : topologyOf(top))
    checkAs<BODY, LUMP, SHELL, WIRE, FACE, LOOP, COEDGE, EDGE, VERTEX>(entity);
}

void requireUsableGeometry(const ENTITY* top, const SPAtransf& after) {
  // The generic parameter lets one lambda serve edges and faces, each reaching its own overload.
  const auto usable = [&](const auto* entity) { return isUsable(entity, after); };
  const auto placed = [&](const VERTEX* vertex) { return isUsable(vertex->position() * after); };
  require(std::ranges::all_of(entities_of<VERTEX>(top), placed) &&
              std::ranges::all_of(entities_of<EDGE>(top), usable) &&
              std::ranges::all_of(entities_of<FACE>(top), usable),
          GEOMETRY_DEGENERATE, "geometry is not finite, or is too large or too small");
}

}  // namespace kernel
