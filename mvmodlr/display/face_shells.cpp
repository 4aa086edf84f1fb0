/*
 * Turns the mesh of each face into one host shell. The faces must have been faceted before, as
 * this code only asks for meshes and makes none. For each mesh the traits are set first, and then
 * ShellArrays refills its arrays and builds the shell that is drawn under them.
 */
#include "display/face_shells.h"

#include <unordered_set>
#include <vector>

#include "display/directed_edges.h"
#include "display/trait_scopes.h"
#include "geometry/conversions.h"
#include "geometry/subent_index.h"
#include "kernel/faceter.h"
#include "kernel/query.h"
#include "mv/gi/shell.h"

namespace {

// The arrays of one shell; they serve face after face.
class ShellArrays {
 public:
  MvGiShell shellOf(const LINKED_MESH& mesh, bool planar) {
    copy(mesh);
    if (planar) {
      showOutlineOnly(mesh);
    } else {
      // One entry for each side of each triangle, in the order of the face list.
      visibility_.assign(3 * mesh.polygons.size(), MvGiVisibility::kSilhouette);
    }
    MvGiShell shell{positions_, faceList_, {}, {}};
    shell.edgeData.setVisibility(visibility_);
    shell.vertexData.setNormals(normals_);
    return shell;
  }

 private:
  void copy(const LINKED_MESH& mesh) {
    positions_.clear();
    normals_.clear();
    for (const LINKED_MESH::node& node : mesh.nodes) {
      positions_.push_back(toHost(node.position));
      normals_.push_back(toHost(node.normal));
    }
    faceList_.clear();
    // Each triangle becomes its corner count and three node indices, which hold unchanged because
    // the nodes were copied in their own order.
    for (const auto& [a, b, c] : mesh.polygons) faceList_.insert(faceList_.end(), {3, a, b, c});
  }

  // A side lies inside the face when some triangle runs along it the other way. With triangles (0,
  // 1, 2) and (0, 2, 3), side 2-0 of the first meets 0-2 of the second, so both are invisible and
  // the other four sides are visible. The lookup waits until the set is full, since the partner
  // may come later, and backwards keeps the sides in face list order to match the visibility
  // entries.
  void showOutlineOnly(const LINKED_MESH& mesh) {
    std::vector<uint64_t> backwards;
    std::unordered_set<uint64_t> edges(3 * mesh.polygons.size());
    for (const auto& [a, b, c] : mesh.polygons) {
      edges.insert({edgeKey(a, b), edgeKey(b, c), edgeKey(c, a)});
      backwards.insert(backwards.end(), {edgeKey(b, a), edgeKey(c, b), edgeKey(a, c)});
    }
    visibility_.clear();
    for (const uint64_t edge : backwards) {
      visibility_.push_back(edges.contains(edge) ? MvGiVisibility::kInvisible : MvGiVisibility::kVisible);
    }
  }

  std::vector<MvGePoint3d> positions_;
  std::vector<MvGeVector3d> normals_;
  std::vector<int> faceList_;
  std::vector<MvGiVisibility> visibility_;
};

}  // namespace

void drawFaceShells(const ENTITY* entity, MvGiCommonDraw& draw, const MvCmColor* fallbackColor) {
  ShellArrays arrays;
  int index = 0;
  for (const FACE* face : entities_of<FACE>(entity)) {
    // Faces without a mesh are counted too, so that a marker depends on the face's place and not
    // on what could be meshed.
    const GsMarker marker = gsMarkerOf(MvDb::kFaceSubentType, ++index);
    const std::shared_ptr<const LINKED_MESH> mesh = af_query(face);
    if (!mesh || mesh->polygons.empty()) continue;

    const MaterialTraitsScope material(face, draw);
    draw.subEntityTraits().setSelectionMarker(marker);
    const FaceColorScope color(face, draw.subEntityTraits(), fallbackColor);
    draw.rawGeometry().shell(arrays.shellOf(*mesh, is_planar_face(face)));
  }
}
