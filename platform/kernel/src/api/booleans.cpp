#include "kernel/booleans.h"

#include <algorithm>

#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepAlgoAPI_Section.hxx>

#include "api/errors.h"
#include "kernel/attrib.h"
#include "kernel/query.h"
#include "shape/adopt.h"
#include "shape/carriers.h"
#include "shape/general_fuse.h"
#include "shape/half_space.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

// 3 for solids, 2 for sheets, 1 for wires and 0 for nothing.
int dimensionOf(const BODY* body) {
  const TopoDS_Shape& shape = twinOf(body).shape();
  return hasAny(shape, TopAbs_SOLID) ? 3 : hasAny(shape, TopAbs_FACE) ? 2 : hasAny(shape, TopAbs_EDGE) ? 1 : 0;
}

bool isHalfSpace(const BODY* body) {
  const auto isSingleSided = [](const FACE* face) { return face->sides() == SINGLE_SIDED; };
  return dimensionOf(body) == 2 && std::ranges::all_of(entities_of<FACE>(body), isSingleSided);
}

// Whether the normals agree where the two sheets first lie on one surface; nothing when they nowhere do.
std::optional<bool> agreeOnCommonSurface(const BODY* tool, const BODY* blank) {
  if (dimensionOf(tool) != 2 || dimensionOf(blank) != 2) return {};
  const std::vector<FACE*> toolFaces = entities_of<FACE>(tool);
  for (const FACE* one : entities_of<FACE>(blank)) {
    for (const FACE* other : toolFaces) {
      const surface &a = one->geometry()->equation(), &b = other->geometry()->equation();
      if (!same_surface(a, b, mergingTolerance())) continue;
      const surface_foot foot = a.point_perp(get_face_box(one).mid());
      return (foot.normal % b.point_normal(foot.position) > 0) == (one->sense() == other->sense());
    }
  }
  return {};
}

// Open CASCADE can answer a valid solid that is plainly not the result.
void requirePlausible(const TopoDS_Shape& result, const TopoDS_Shape& blank, const TopoDS_Shape& tool,
                      BOOL_TYPE operation) {
  const auto holdsFor = [&](double (*measure)(const TopoDS_Shape&), double accuracy) {
    const double a = measure(blank), b = measure(tool), volume = measure(result);
    require(a > 0 && b > 0, API_BAD_ARGUMENT, "a solid is inside out");
    const double common = operation == UNION ? a + b - volume : operation == INTERSECTION ? volume : a - volume;
    const double slack = accuracy * (operation == UNION ? a + b : operation == INTERSECTION ? std::min(a, b) : a);
    return SPAinterval(0, std::min(a, b)).contains(common, slack);
  };
  require(holdsFor(roughVolumeOf, 1e-4) || holdsFor(volumeOf, 1e-4), BOOLEAN_FAILED,
          "the result has an impossible volume");
}

// Sheets that overlap come back as shells that share the faces of the overlap.
TopoDS_Shape withEachFaceOnce(const TopoDS_Shape& shape) {
  if (hasAny(shape, TopAbs_SOLID)) return shape;
  TopoDS_Compound loose = compoundOf(facesOf(shape));
  for (TopExp_Explorer edges(shape, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
    BRep_Builder().Add(loose, edges.Current());
  }
  return loose;
}

Trimmed combined(const BODY* tool, const BODY* blank, BOOL_TYPE operation) {
  const int toolDimension = dimensionOf(tool), blankDimension = dimensionOf(blank);
  const TopoDS_Shape &toolShape = twinOf(tool).shape(), &blankShape = twinOf(blank).shape();
  if (toolDimension == 0 || blankDimension == 0) {
    if (operation == INTERSECTION) return {compoundOf({})};
    return {operation == UNION && blankDimension == 0 ? toolShape : blankShape};
  }
  require(operation == INTERSECTION || toolDimension == blankDimension ||
              (operation == SUBTRACTION && toolDimension > blankDimension),
          API_UNSUPPORTED, "bodies of these dimensions cannot be combined so");
  BRepAlgoAPI_BooleanOperation algorithm;
  algorithm.SetOperation(operation == UNION ? BOPAlgo_FUSE : operation == INTERSECTION ? BOPAlgo_COMMON : BOPAlgo_CUT);
  runOnOperands(algorithm, blankShape, toolShape);
  if (toolDimension == 3 && blankDimension == 3) requirePlausible(algorithm.Shape(), blankShape, toolShape, operation);
  return {withEachFaceOnce(algorithm.Shape()), historyOf(algorithm.History())};
}

Trimmed resultOf(BODY* tool, const BODY* blank, BOOL_TYPE operation) {
  if (const std::optional<bool> agree = agreeOnCommonSurface(tool, blank)) {
    if (!*agree) std::ranges::for_each(entities_of<FACE>(tool), reverseFace);
  } else if (operation == INTERSECTION && isHalfSpace(blank)) {
    return trimmedBySheet(twinOf(tool).shape(), twinOf(blank).shape(), true);
  } else if (operation != UNION && isHalfSpace(tool) && !isHalfSpace(blank)) {
    return trimmedBySheet(twinOf(blank).shape(), twinOf(tool).shape(), operation == INTERSECTION);
  }
  return combined(tool, blank, operation);
}

// A copy of the tool in the space of a body that has the transform.
Held<BODY> copyInSpace(const BODY* tool, const SPAtransf& transform) {
  Held<BODY> copy = copyOf(tool);
  changeTransform(copy.get(), transform);
  return copy;
}

void combine(const BODY* tool, BODY* blank, BOOL_TYPE operation) {
  require(operation == UNION || operation == INTERSECTION || operation == SUBTRACTION, API_BAD_ARGUMENT,
          "there is no such boolean operation");
  const Held<BODY> near = copyInSpace(tool, get_owner_transf(blank));
  const Trimmed result = resultOf(near.get(), blank, operation);
  const Twin &blankTwin = twinOf(blank), &toolTwin = twinOf(near.get());
  requireSound(result.shape, compoundOf({blankTwin.shape(), toolTwin.shape()}));
  adopt({{blank, &blankTwin}, {near.get(), &toolTwin}}, result.shape, result.history, {.merge = true});
}

}  // namespace

outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE operation, NDBOOL_KEEP keep, BODY*& result) {
  result = nullptr;
  return apiCall([&] {
    requireAlive(tool);
    requireAlive(blank);
    if (keep == NDBOOL_KEEP_BOTH) {
      Held<BODY> copy = copyOf(blank);
      combine(tool, copy.get(), operation);
      result = copy.release();
    } else {
      require(tool != blank, API_BAD_ARGUMENT, "a body cannot be its own tool");
      combine(tool, blank, operation);
      api_del_entity(tool);
    }
  });
}

outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE operation) {
  BODY* none = nullptr;
  return api_boolean(tool, blank, operation, NDBOOL_KEEP_NEITHER, none);
}

outcome api_slice(BODY* tool, BODY* blank, BODY*& graph) {
  graph = nullptr;
  return apiCall([&] {
    const Held<BODY> one = copyInSpace(blank, {}), other = copyInSpace(tool, {});
    BRepAlgoAPI_Section section;
    section.Approximation(true);
    runOnOperands(section, twinOf(one.get()).shape(), twinOf(other.get()).shape());
    std::vector<TopoDS_Edge> edges = edgesOf(section.Shape());
    std::erase_if(edges, BRep_Tool::Degenerated);
    if (!edges.empty()) graph = adoptNew(compoundOf(edges), {.merge = true}).release();
  });
}

outcome api_regularise_entity(ENTITY* entity) {
  return apiCall([&] {
    BODY* body = bodyOf(entity);
    const Twin& twin = twinOf(body);
    adopt({{body, &twin}}, twin.shape(), {}, {.merge = true});
  });
}

outcome api_clean_wire(BODY* wire) { return api_regularise_entity(wire); }

outcome api_separate_body(BODY* body, std::vector<BODY*>& bodies) {
  return apiCall([&] {
    requireAlive(body);
    bodies = {body};
    const std::vector<LUMP*> lumps = chain_from(body->lump());
    for (LUMP* lump : lumps) lump->set_next(nullptr);
    for (size_t i = 1; i < lumps.size(); ++i) {
      // The copy shares no geometry with the lumps that stay.
      TOPOLOGY* lump = lumps[i];
      auto* piece = bodies.emplace_back(new BODY(static_cast<LUMP*>(copyDown({&lump, 1}).at(lump))));
      if (body->transform()) piece->set_transform(std::make_unique<TRANSFORM>(body->transform()->transform()));
      for (ATTRIB* attrib : chain_from(body->attrib())) attrib->split_owner(piece);
      for (TOPOLOGY* moved : topologyOf(lump)) body->bury(moved);
    }
  });
}
