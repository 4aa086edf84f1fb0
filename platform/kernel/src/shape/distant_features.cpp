/*
 * Splits a solid into a core for a boolean to work on and groups of faces that lie clear of the
 * tool, then joins the two again afterwards. The constructor collects the far inner wires of
 * planar faces, lets FeatureSearch decide which groups of faces hang on those wires alone, and
 * rebuilds the remaining faces without them. It notes a Host for each face that lost wires.
 * restoredTo finds these hosts again through the boolean's history, gives their wires back and
 * adds the faces set aside. The search names a face by its index in one list, so its vectors run
 * in step.
 */
#include "shape/distant_features.h"

#include <algorithm>

#include <BRepAdaptor_Surface.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>

#include "geometry/disjoint_sets.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Fewer are not worth the search.
constexpr size_t kLeastRims = 6;

// The inner wires of a planar face that lie clear of the tool.
std::vector<TopoDS_Shape> distantRimsOf(const TopoDS_Face& face, const SPAbox& toolBox) {
  std::vector<TopoDS_Shape> rims;
  if (face.NbChildren() < 2 || BRepAdaptor_Surface(face, false).GetType() != GeomAbs_Plane) return rims;
  std::vector<std::pair<TopoDS_Shape, SPAbox>> wires;
  for (TopoDS_Iterator each(face); each.More(); each.Next()) {
    if (each.Value().ShapeType() == TopAbs_WIRE) wires.emplace_back(each.Value(), roughBoxOf(each.Value()));
  }
  // On a plane the outer wire surrounds the others, so the one with the longest box diagonal is
  // taken for it and must not be reported as a rim.
  wires.erase(std::ranges::max_element(wires, {}, [](const auto& wire) { return wire.second.diagonal(); }));
  for (const auto& [wire, box] : wires) {
    if (!box.overlaps(toolBox)) rims.push_back(wire);
  }
  return rims;
}

// The builder checks nothing, so the closed flag is this function's own claim: the faces passed in
// must share their edges and leave no gap. All go into one shell.
TopoDS_Shape solidOf(const std::vector<TopoDS_Shape>& faces) {
  const BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (const TopoDS_Shape& face : faces) builder.Add(shell, face);
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

// EmptyCopied makes a new shape on the same surface. The rebuilt face therefore no longer counts
// as the old one, which is why hosts keep both.
TopoDS_Shape withWires(const TopoDS_Shape& face, const std::vector<TopoDS_Shape>& wires) {
  TopoDS_Shape rebuilt = face.EmptyCopied();
  for (const TopoDS_Shape& wire : wires) BRep_Builder().Add(rebuilt, wire);
  return rebuilt;
}

std::vector<TopoDS_Shape> childrenOf(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Shape> children;
  for (TopoDS_Iterator each(shape); each.More(); each.Next()) children.push_back(each.Value());
  return children;
}

// Finds the groups of faces that hang on the rest by distant rims alone.
class FeatureSearch {
 public:
  // A patch is what stays connected when the distant rims are cut. One face that overlaps the
  // tool's box makes its whole patch near, so a near and a far face can meet at a distant rim
  // alone.
  FeatureSearch(const std::vector<TopoDS_Face>& faces, const std::vector<std::vector<TopoDS_Shape>>& rims,
                const SPAbox& toolBox)
      : isNear_(faces.size()) {
    readEdges(faces, rims);
    DisjointSets patches(faces.size());
    for (const Edge& edge : edges_) {
      if (edge.rimOf < 0) patches.join(edge.one, edge.other);
    }
    for (const TopoDS_Face& face : faces) boxes_.push_back(roughBoxOf(face));
    for (const std::vector<int>& patch : patches.groups()) {
      const bool near = std::ranges::any_of(patch, [&](int face) { return boxes_[face].overlaps(toolBox); });
      for (int face : patch) isNear_[face] = near;
    }
  }

  // For each face, whether it belongs to a feature that can be set aside.
  std::vector<bool> run() const {
    // Far faces join across distant rims too, so a pocket with a further hole in its floor is one
    // feature.
    DisjointSets features(isNear_.size());
    for (const Edge& edge : edges_) {
      if (!isNear_[edge.one] && !isNear_[edge.other]) features.join(edge.one, edge.other);
    }
    std::vector<std::vector<int>> hosts(isNear_.size());
    std::vector<bool> isStuck(isNear_.size());
    for (const Edge& edge : edges_) {
      // Exactly one of the two faces is near from here on, and becomes a host. If the edge is a
      // rim of the far face instead, the near part sits inside that face, and the feature has to
      // stay.
      if (isNear_[edge.one] == isNear_[edge.other]) continue;
      const auto [host, face] = isNear_[edge.one] ? std::pair(edge.one, edge.other) : std::pair(edge.other, edge.one);
      hosts[features.find(face)].push_back(host);
      if (edge.rimOf != host) isStuck[features.find(face)] = true;
    }
    std::vector<int> staying;
    for (int face = 0; face < std::ssize(isNear_); ++face) {
      // Near faces were joined to nothing and have no hosts, so they stay by the same test. If the
      // tool misses the whole solid, no face has a host and all stay. The list comes out
      // ascending, as binary_search needs.
      if (hosts[features.find(face)].empty() || isStuck[features.find(face)]) staying.push_back(face);
    }
    std::vector<bool> aside(isNear_.size());
    for (const std::vector<int>& feature : features.groups()) {
      // The hosts were stored under features.find, so this relies on a group's first member being
      // the one that find returns.
      if (std::ranges::binary_search(staying, feature[0]) || !isClear(feature, hosts[feature[0]], staying)) continue;
      for (int face : feature) aside[face] = true;
    }
    return aside;
  }

  // An Edge has room for two faces. If faces 1, 4 and 9 shared one, it would end up with 1 and 9,
  // so run() needs this to be true.
  bool isManifold() const { return isManifold_; }

 private:
  struct Edge {
    int one;
    int other;
    int rimOf = -1;
    int uses = 0;
  };

  void readEdges(const std::vector<TopoDS_Face>& faces, const std::vector<std::vector<TopoDS_Shape>>& rims) {
    TopTools_IndexedMapOfShape numbers;
    for (int face = 0; face < std::ssize(faces); ++face) {
      for (TopExp_Explorer each(faces[face], TopAbs_EDGE); each.More(); each.Next()) {
        // The map ignores orientation, so both uses of an edge get one number. Its indices start
        // at 1, and a number equal to the count so far means a new edge.
        const size_t number = numbers.Add(each.Current()) - 1;
        if (number == edges_.size()) edges_.push_back({face, face});
        edges_[number].other = face;
        isManifold_ &= ++edges_[number].uses <= 2;
      }
      for (const TopoDS_Shape& rim : rims[face]) {
        for (TopoDS_Iterator each(rim); each.More(); each.Next())
          edges_[numbers.FindIndex(each.Value()) - 1].rimOf = face;
      }
    }
  }

  // Filling a hole must not run a face through what passes through that hole.
  bool isClear(const std::vector<int>& feature, const std::vector<int>& hosts, const std::vector<int>& staying) const {
    SPAbox box;
    for (int face : feature) box |= boxes_[face];
    return std::ranges::none_of(
        staying, [&](int face) { return boxes_[face].overlaps(box) && !std::ranges::count(hosts, face); });
  }

  std::vector<Edge> edges_;
  std::vector<SPAbox> boxes_;
  std::vector<bool> isNear_;
  bool isManifold_ = true;
};

// Turns away what solidOf could not rebuild as one shell: several solids, a solid with an inner
// void, or loose shapes beside it.
bool isOneShell(const TopoDS_Shape& shape) {
  return shape.NbChildren() == 1 && solidsOf(shape).size() == 1 && shellsOf(shape).size() == 1;
}

}  // namespace

// An early return leaves core_ null and faces_ empty, so callers have to ask empty() before they
// use core().
DistantFeatures::DistantFeatures(const TopoDS_Shape& solid, const SPAbox& toolBox) {
  if (!isOneShell(solid)) return;
  const std::vector<TopoDS_Face> faces = facesOf(solid);
  std::vector<std::vector<TopoDS_Shape>> rims;
  size_t rimCount = 0;
  for (const TopoDS_Face& face : faces) rimCount += rims.emplace_back(distantRimsOf(face, toolBox)).size();
  if (rimCount < kLeastRims) return;
  const FeatureSearch search(faces, rims, toolBox);
  if (!search.isManifold()) return;

  const std::vector<bool> aside = search.run();
  TopTools_IndexedMapOfShape edgesAside;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (aside[i]) TopExp::MapShapes(faces_.emplace_back(faces[i]), TopAbs_EDGE, edgesAside);
  }
  std::vector<TopoDS_Shape> core;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (aside[i]) continue;
    std::vector<TopoDS_Shape> kept, removed;
    for (const TopoDS_Shape& wire : childrenOf(faces[i])) {
      (wire.NbChildren() > 0 && edgesAside.Contains(TopoDS_Iterator(wire).Value()) ? removed : kept).push_back(wire);
    }
    // An untouched face goes in as the same shape, so the boolean's history can still be asked
    // about it directly.
    core.push_back(removed.empty() ? TopoDS_Shape(faces[i]) : withWires(faces[i], kept));
    if (!removed.empty()) hosts_.push_back({faces[i], core.back(), removed});
  }
  core_ = solidOf(core);
}

std::optional<Modelled> DistantFeatures::restoredTo(const Modelled& result) const {
  if (!isOneShell(result.shape)) return {};
  std::vector<TopoDS_Shape> faces = subShapes<TopoDS_Shape>(result.shape, TopAbs_FACE);
  TopTools_DataMapOfShapeShape restored;
  for (const Host& host : hosts_) {
    // The filled face counts as its own image too, for a boolean that leaves it as it was.
    TopTools_ListOfShape images = result.history(host.filled);
    images.Append(host.filled);
    const auto isImage = [&](const TopoDS_Shape& face) {
      return images.Contains(face) || images.Contains(face.Reversed());
    };
    const auto image = std::ranges::find_if(faces, isImage);
    // The count comes first, since `image` is the end of the list when there is none. If two hosts
    // were merged into one face, the first replaces it in `faces`, the second finds no image, and
    // the restoring is given up.
    if (std::ranges::count_if(faces, isImage) != 1 ||
        BRep_Tool::Surface(TopoDS::Face(*image)) != BRep_Tool::Surface(TopoDS::Face(host.filled))) {
      return {};
    }
    std::vector<TopoDS_Shape> wires = childrenOf(*image);
    wires.insert(wires.end(), host.rims.begin(), host.rims.end());
    restored.Bind(host.whole, *image = withWires(*image, wires));
  }
  faces.insert(faces.end(), faces_.begin(), faces_.end());
  // The boolean was given `filled`, not `whole`, so `restored` has to answer for the original
  // host. Both captures are copies and outlive this object.
  return Modelled{solidOf(faces), [restored, history = result.history](const TopoDS_Shape& shape) {
                    TopTools_ListOfShape images = history(shape);
                    if (restored.IsBound(shape)) images.Append(restored(shape));
                    return images;
                  }};
}

}  // namespace kernel
