#include "kernel/faceter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include <BRepBuilderAPI_Transform.hxx>

#include "kernel/query.h"
#include "mesh/face_facets.h"
#include "mesh/facet_budget.h"
#include "mesh/mesher_context.h"
#include "mesh/vertex_nodes.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"

using namespace kernel;

namespace {

thread_local MESH_MANAGER* meshManager = nullptr;

struct FacetStore {
  double scaling = 1;
  std::unordered_map<const FACE*, std::shared_ptr<const LINKED_MESH>> meshes;
};

// Moving a body keeps its meshes. Scaling it does not, since their limits are distances in the world.
FacetStore& storeOf(const ENTITY* entity) {
  requireAlive(entity);
  FacetStore& store = twinOf(entity).cache<FacetStore>();
  const double scaling = get_owner_transf(entity).scaling();
  if (std::abs(scaling / store.scaling - 1) > SPAresnor) store = {scaling};
  return store;
}

// A solid a few tenths of a thousandth across came out of the mesher with faces missing. A small solid is meshed at a
// larger size, and its facets are brought back to its own size.
class AtMeshingSize {
 public:
  explicit AtMeshingSize(const TopoDS_Shape& shape) : shape_(shape) {
    factor_ = enlargementFor(roughBoxOf(shape).diagonal());
    if (factor_ == 1) return;
    gp_Trsf scaling;
    scaling.SetScale(gp::Origin(), factor_);
    enlarged_.emplace(shape, scaling, true);
    shape_ = enlarged_->Shape();
  }

  const TopoDS_Shape& shape() const { return shape_; }
  double factor() const { return factor_; }
  TopoDS_Shape copyOf(const TopoDS_Shape& part) const {
    return enlarged_ ? enlarged_->ModifiedShape(part).Oriented(part.Orientation()) : part;
  }

 private:
  TopoDS_Shape shape_;
  double factor_ = 1;
  std::optional<BRepBuilderAPI_Transform> enlarged_;
};

constexpr const char* kTooManyFacets = "the mesh would have too many facets";

REFINEMENT refinementFor(ENTITY* entity) {
  refinement_ptr refinement;
  check_outcome(api_get_entity_refinement(entity, refinement));
  if (!refinement) check_outcome(api_get_default_refinement(refinement));
  return *refinement;
}

}  // namespace

void LINKED_MESH::transform(const SPAtransf& transform) {
  for (node& each : nodes) each = {each.position * transform, each.normal * transform};
  if (transform.reflect()) std::ranges::for_each(polygons, std::ranges::reverse);
}

void LINKED_MESH_MANAGER::save_mesh_output(FACE* face, LINKED_MESH mesh) {
  guarded([&] { storeOf(face).meshes[face] = std::make_shared<const LINKED_MESH>(std::move(mesh)); });
}

outcome api_get_mesh_manager(MESH_MANAGER*& manager) {
  manager = meshManager;
  return {};
}

outcome api_set_mesh_manager(MESH_MANAGER* manager) {
  meshManager = manager;
  return {};
}

outcome api_facet_entity(ENTITY* entity, const facet_options_expert& /*options*/) {
  return apiCall([&] {
    require(meshManager, API_BAD_ARGUMENT, "there is no mesh manager");
    const std::vector<FACE*> faces = entities_of<FACE>(entity);
    if (faces.empty()) return;

    const AtMeshingSize shape(shapeOf(entity));
    const FacetLimits limits(shape.shape(), refinementFor(entity), get_owner_transf(entity).scaling() / shape.factor());
    require(isUsual(limits) || fewestFacets(shape.shape(), limits) <= kMostFacets, API_OUT_OF_MEMORY, kTooManyFacets);
    FacetTally tally(limits);
    const auto requireWithinBudget = [&] { require(!tally.isExceeded(), API_OUT_OF_MEMORY, kTooManyFacets); };
    EdgePolygons polygons;
    const MeshedCopy meshed(shape.shape(), limits.mesher, mesherContext(limits, tally, polygons));
    requireWithinBudget();
    joinVerticesMeshedAsOne(meshed.shape());
    // The meshes that the faces hold stay until all the new ones are made, since the budget may run out on the last.
    std::vector<std::pair<FACE*, LINKED_MESH>> made;
    bool complete = true;
    for (FACE* face : faces) {
      LINKED_MESH mesh;
      const bool done = std::ranges::all_of(twinOf(face).piecesOf(face), [&](const TopoDS_Shape& piece) {
        return appendFacets(TopoDS::Face(meshed.copyOf(shape.copyOf(piece))), limits, polygons, tally, mesh);
      });
      requireWithinBudget();
      if (shape.factor() != 1) mesh.transform(scale_transf(1 / shape.factor()));
      if (done) made.emplace_back(face, std::move(mesh));
      complete &= done;
    }
    check_outcome(api_delete_entity_facets(entity));
    for (auto& [face, mesh] : made) meshManager->save_mesh_output(face, std::move(mesh));
    require(complete, API_FAILED, "a face cannot be meshed");
  });
}

outcome api_delete_entity_facets(ENTITY* entity) {
  return apiCall([&] {
    FacetStore& store = storeOf(entity);
    for (const FACE* face : entities_of<FACE>(entity)) store.meshes.erase(face);
  });
}

std::shared_ptr<const LINKED_MESH> af_query(const FACE* face) {
  std::shared_ptr<const LINKED_MESH> mesh;
  // A body without a twin has no meshes, and is not worth lowering to find that out.
  apiCall([&] {
    requireAlive(face);
    if (static_cast<TOPOLOGY*>(rootOf(face))->twin()) mesh = storeOf(face).meshes[face];
  });
  return mesh;
}
