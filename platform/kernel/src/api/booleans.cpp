/*
 * Combines two bodies by union, intersection or subtraction, and also finds their section edges,
 * imprints one on the other, merges what a body need not keep apart, and splits a body into its
 * lumps. A boolean copies the tool into the blank's space, chooses a method from the kinds of the
 * two bodies, and runs it on their twins. A loose or failed result is tried again with slightly
 * twisted twins, and the tightest one is kept. Just the chosen result is adopted into the blank,
 * together with the twins it was made from.
 */
#include "kernel/booleans.h"

#include <algorithm>

#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepAlgoAPI_Section.hxx>

#include "kernel/attrib.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/carriers.h"
#include "shape/deadline.h"
#include "shape/distant_features.h"
#include "shape/general_fuse.h"
#include "shape/half_space.h"
#include "shape/imprint.h"
#include "shape/measure.h"
#include "shape/solid_boolean.h"
#include "shape/sub_shapes.h"
#include "shape/validity.h"

using namespace kernel;

namespace {

// As a share of the size: a result with wider gaps than this is worth another try.
constexpr double kNeatTolerance = 2e-6;

// 3 for solids, 2 for sheets, 1 for wires and 0 for nothing.
int dimensionOf(const TopoDS_Shape& shape) {
  // The highest dimension found decides, so a shape with a solid and loose faces counts as 3.
  return hasAny(shape, TopAbs_SOLID) ? 3 : hasAny(shape, TopAbs_FACE) ? 2 : hasAny(shape, TopAbs_EDGE) ? 1 : 0;
}

bool isSheet(const BODY* body) { return dimensionOf(twinOf(body).shape()) == 2; }

bool isHalfSpace(const BODY* body) {
  // One double-sided face makes the whole body an ordinary sheet, since such a face has no side to
  // keep.
  const auto isSingleSided = [](const FACE* face) { return face->sides() == SINGLE_SIDED; };
  return isSheet(body) && std::ranges::all_of(entities_of<FACE>(body), isSingleSided);
}

// Whether the normals agree where the two sheets first lie on one surface; nothing when they nowhere do.
std::optional<bool> agreeOnCommonSurface(const BODY* tool, const BODY* blank) {
  // An empty answer differs from false: methodFor turns the tool round on false alone.
  if (!isSheet(tool) || !isSheet(blank)) return {};
  const std::vector<FACE*> toolFaces = entities_of<FACE>(tool);
  for (const FACE* one : entities_of<FACE>(blank)) {
    for (const FACE* other : toolFaces) {
      const surface &a = one->geometry()->equation(), &b = other->geometry()->equation();
      if (!same_surface(a, b, mergingTolerance())) continue;
      const surface_foot foot = a.point_perp(get_face_box(one).mid());
      // A reversed face flips its surface's normal, so two flips cancel. With surface normals
      // opposed and one of the faces reversed, both comparisons are false, they are equal, and the
      // faces agree.
      return (foot.normal % b.point_normal(foot.position) > 0) == (one->sense() == other->sense());
    }
  }
  return {};
}

// Whether some face of the body lies on no surface of the sheet.
bool leavesSurfacesOf(const BODY* body, const BODY* sheet) {
  const std::vector<FACE*> sheetFaces = entities_of<FACE>(sheet);
  return std::ranges::any_of(entities_of<FACE>(body), [&](const FACE* face) {
    return std::ranges::none_of(sheetFaces, [&](const FACE* other) {
      return same_surface(face->geometry()->equation(), other->geometry()->equation(), mergingTolerance());
    });
  });
}

// The operand that cuts the other as a half-space, if one does.
const BODY* halfSpaceAmong(const BODY* blank, const BODY* tool, BOOL_TYPE operation) {
  if (operation == UNION) return nullptr;
  // Two sheets that lie wholly on common surfaces have nothing to cut, so they go to the general
  // boolean as overlapping areas.
  const auto cuts = [](const BODY* sheet, const BODY* body) { return !isSheet(body) || leavesSurfacesOf(body, sheet); };
  // Intersection is symmetric, so the blank may be the cutter there. In a subtraction it is what
  // gets cut, and a blank of single-sided faces then rules out the half-space method altogether.
  if (isHalfSpace(blank)) return operation == INTERSECTION && cuts(blank, tool) ? blank : nullptr;
  return isHalfSpace(tool) && cuts(tool, blank) ? tool : nullptr;
}

// Sheets that overlap come back as shells that share the faces of the overlap.
TopoDS_Shape withEachFaceOnce(const TopoDS_Shape& shape) {
  // The faces go in without their shells. The explorer skips edges that lie in a face, so the
  // second pass adds just free edges, such as those of a wire result.
  TopoDS_Compound loose = compoundOf(facesOf(shape));
  for (TopExp_Explorer edges(shape, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
    BRep_Builder().Add(loose, edges.Current());
  }
  return loose;
}

Modelled combined(const TopoDS_Shape& blank, const TopoDS_Shape& tool, BOOL_TYPE operation) {
  const int toolDimension = dimensionOf(tool), blankDimension = dimensionOf(blank);
  if (toolDimension == 0 || blankDimension == 0) {
    // With an empty operand no algorithm runs: an intersection is empty, a union is the other
    // operand, and a subtraction leaves the blank as it is.
    if (operation == INTERSECTION) return {compoundOf({})};
    return {operation == UNION && blankDimension == 0 ? tool : blank};
  }
  // A solid may cut a wire (3 > 1), but a union of a solid and a sheet is refused. A single-sided
  // sheet that cuts a solid does not get here, because methodFor sends it to trimmedBySheet.
  require(operation == INTERSECTION || toolDimension == blankDimension ||
              (operation == SUBTRACTION && toolDimension > blankDimension),
          API_UNSUPPORTED, "bodies of these dimensions cannot be combined so");
  if (toolDimension == 3 && blankDimension == 3) return combinedSolids(blank, tool, operation);
  BRepAlgoAPI_BooleanOperation algorithm;
  runBoolean(algorithm, blank, tool, operation);
  return {withEachFaceOnce(algorithm.Shape()), historyOf(algorithm.History())};
}

struct Method {
  std::function<Modelled(const TopoDS_Shape& blank, const TopoDS_Shape& tool)> run;
  bool isLocal = false;  // it leaves the blank as it is outside the tool
};

// Sheets on one surface can only merge when they face one way, so this may turn the tool round.
Method methodFor(const BODY* blank, BODY* tool, BOOL_TYPE operation) {
  const BODY* halfSpace = halfSpaceAmong(blank, tool, operation);
  // The first argument is the blank, here the cutting sheet, so the lambda swaps the two for
  // trimmedBySheet.
  if (halfSpace == blank)
    return {[](const auto& sheet, const auto& shape) { return trimmedBySheet(shape, sheet, true); }};
  if (halfSpace == tool) {
    const bool keepBehind = operation == INTERSECTION;
    return {[=](const auto& shape, const auto& sheet) { return trimmedBySheet(shape, sheet, keepBehind); }};
  }
  // The faces turned belong to the copy that combine made, so the caller's tool keeps its sense.
  // This has to come before bestAttempt asks for the tool's twin.
  if (agreeOnCommonSurface(tool, blank) == false) std::ranges::for_each(entities_of<FACE>(tool), reverseFace);
  return {[=](const auto& one, const auto& other) { return combined(one, other, operation); },
          operation != INTERSECTION};
}

Modelled soundResultOf(const Method& method, const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  Modelled result = method.run(blank, tool);
  requireSound(result.shape, compoundOf({blank, tool}));
  return result;
}

Modelled resultOf(const Method& method, const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  std::optional<Modelled> quick;
  if (method.isLocal) {
    // Features of the blank beyond the tool's slightly enlarged box are set aside, the method runs
    // on the smaller core, and they are put back afterwards. If that fails for a reason other than
    // time, `quick` stays empty and the whole blank is used.
    const DistantFeatures distant(blank, enlarge_box(roughBoxOf(tool), 10 * mergingTolerance()));
    if (!distant.empty())
      requireInTime(apiCall([&] { quick = distant.restoredTo(soundResultOf(method, distant.core(), tool)); }));
  }
  return quick ? *quick : soundResultOf(method, blank, tool);
}

// One run of a method, with the twins it ran on. Sharing their ownership keeps them alive even
// when the bodies drop or replace theirs, and adoption needs them to match the history.
struct Attempt {
  Attempt(std::shared_ptr<Twin> blankTwin, std::shared_ptr<Twin> toolTwin, const Method& method)
      : blank(std::move(blankTwin)),
        tool(std::move(toolTwin)),
        result(resultOf(method, blank->shape(), tool->shape())),
        tolerance(loosestToleranceOf(result.shape)) {}

  bool isNeat() const {
    // Any one bound is enough. Operands with gaps of 0.01 allow 0.03 in the result, and a result
    // with a diagonal of 1000 allows 0.002.
    return tolerance <= 3 * mergingTolerance() ||
           tolerance <= 3 * loosestToleranceOf(compoundOf({blank->shape(), tool->shape()})) ||
           tolerance <= kNeatTolerance * roughBoxOf(result.shape).diagonal();
  }

  // Members are initialised in this order: the result reads both twins, and the tolerance reads
  // the result.
  std::shared_ptr<Twin> blank;
  std::shared_ptr<Twin> tool;
  Modelled result;
  double tolerance;
};

Held<BODY> copyWithTwin(BODY* body, const Twin& twin) {
  TOPOLOGY* top = body;
  const Copies copies = copyDown({&top, 1});
  Held<BODY> copy(static_cast<BODY*>(copies.at(body)));
  // The twin is carried over to the copied entities, so the result's history fits the copies as it
  // does the originals.
  copy->twin() = twin.forCopies(copies);
  return copy;
}

// A loose result may hold together only by what the graph does not keep, and so fall apart once it has been stored.
Attempt durable(Attempt attempt, BODY* blank, BODY* tool) {
  if (attempt.isNeat()) return attempt;
  // Adopting and lowering a result of many faces takes long.
  OperationTime::requireLeft();
  const Held<BODY> one = copyWithTwin(blank, *attempt.blank), other = copyWithTwin(tool, *attempt.tool);
  // A rehearsal on copies, which leaves the real bodies alone. If it throws, the assignment to
  // `best` in bestAttempt does not happen and an earlier best stands.
  adopt({{one.get(), &twinOf(one.get())}, {other.get(), &twinOf(other.get())}}, attempt.result.shape,
        attempt.result.history, {.merge = true});
  // What this returns is dropped; it matters just that the shape can be built again from the
  // adopted graph.
  twistedTwinOf(one.get(), 0);
  return attempt;
}

Attempt bestAttempt(BODY* blank, BODY* tool, const Method& method) {
  // These calls make sure that both bodies hold a twin before the pointers are taken below.
  twinOf(blank);
  twinOf(tool);
  std::optional<Attempt> best;
  const outcome first = apiCall([&] { best = durable({blank->twin(), tool->twin(), method}, blank, tool); });
  requireInTime(first);
  // Twisting changes no dimensions, so an unsupported combination is not tried again.
  bool isFinal = first.error_number() == API_UNSUPPORTED;
  for (double twist : kTwists) {
    if (isFinal || (best && best->isNeat())) break;
    const outcome later = apiCall([&] {
      // The tool gets a third of the blank's twist, so that the two do not change alike.
      Attempt again(twistedTwinOf(blank, twist), twistedTwinOf(tool, twist / 3), method);
      // On equal tolerances the earlier attempt stays, being the less twisted or not twisted at
      // all.
      if (!best || again.tolerance < best->tolerance) best = durable(std::move(again), blank, tool);
    });
    // The deadline ends the boolean, which keeps the best result that it has by then.
    isFinal = later.error_number() == API_TIMED_OUT;
    if (isFinal && !best) check_outcome(later);
  }
  // When everything failed, the error of the untwisted attempt is the one reported.
  if (!best) check_outcome(first);
  return std::move(*best);
}

// The attempts share one allowance of time. The result chosen is then adopted, whatever time is left.
Attempt bestAttemptInTime(BODY* blank, BODY* tool, BOOL_TYPE operation) {
  const OperationTime time;
  return bestAttempt(blank, tool, methodFor(blank, tool, operation));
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
  // In the blank's own space the result needs no further transform when the blank adopts it.
  const Held<BODY> near = copyInSpace(tool, get_owner_transf(blank));
  const Attempt best = bestAttemptInTime(blank, near.get(), operation);
  // The twins come from the chosen attempt, not from the bodies, because after a twist the history
  // refers to the twisted shapes.
  adopt({{blank, best.blank.get()}, {near.get(), best.tool.get()}}, best.result.shape, best.result.history,
        {.merge = true});
}

}  // namespace

outcome api_boolean(BODY* tool, BODY* blank, BOOL_TYPE operation, NDBOOL_KEEP keep, BODY*& result) {
  result = nullptr;
  return apiCall([&] {
    requireAlive(tool);
    requireAlive(blank);
    if (keep == NDBOOL_KEEP_BOTH) {
      // The copy is freed if combine throws; `result` is set on success alone.
      Held<BODY> copy = copyOf(blank);
      combine(tool, copy.get(), operation);
      result = copy.release();
    } else {
      // Otherwise the deletion below would destroy the blank that holds the result.
      require(tool != blank, API_BAD_ARGUMENT, "a body cannot be its own tool");
      combine(tool, blank, operation);
      // Reached after combine has succeeded, so a failed boolean leaves the tool in existence.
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
    // Both copies get the same default transform, so bodies with different transforms meet in one
    // space and neither operand is touched.
    const Held<BODY> one = copyInSpace(blank, {}), other = copyInSpace(tool, {});
    BRepAlgoAPI_Section section;
    section.Approximation(true);
    runOnOperands(section, twinOf(one.get()).shape(), twinOf(other.get()).shape());
    std::vector<TopoDS_Edge> edges = edgesOf(section.Shape());
    // A degenerated edge has no curve in space. If no edge remains, the call succeeds and `graph`
    // stays null.
    std::erase_if(edges, BRep_Tool::Degenerated);
    if (!edges.empty()) graph = adoptNew(compoundOf(edges), {.merge = true}).release();
  });
}

outcome api_imprint(BODY* tool, BODY* blank) {
  return apiCall([&] {
    requireAlive(tool);
    requireAlive(blank);
    const Held<BODY> near = copyInSpace(tool, get_owner_transf(blank));
    outcome result = apiCall([&] { imprint(blank, twinOf(blank), twinOf(near.get())); });
    for (double twist : kTwists) {
      // These two errors alone lead to another try; success or any other error ends the loop.
      // Unlike a boolean, the first success is taken and no tolerances are compared.
      if (result.error_number() != API_INVALID_RESULT && result.error_number() != BOOLEAN_FAILED) break;
      result = apiCall([&] { imprint(blank, *twistedTwinOf(blank, twist), *twistedTwinOf(near.get(), twist / 3)); });
    }
    check_outcome(result);
  });
}

outcome api_regularise_entity(ENTITY* entity) {
  return apiCall([&] {
    BODY* body = bodyOf(entity);
    const Twin& twin = twinOf(body);
    // The body adopts its own shape with merging on, so the work is done by the merge and there is
    // no history to pass.
    adopt({{body, &twin}}, twin.shape(), {}, {.merge = true});
  });
}

outcome api_clean_wire(BODY* wire) { return api_regularise_entity(wire); }

outcome api_separate_body(BODY* body, std::vector<BODY*>& bodies) {
  return apiCall([&] {
    requireAlive(body);
    bodies = {body};
    const std::vector<LUMP*> lumps = chain_from(body->lump());
    // The links are cut after the chain has been collected. The first lump stays in `body`; three
    // lumps give `body` and two new bodies.
    for (LUMP* lump : lumps) lump->set_next(nullptr);
    for (size_t i = 1; i < lumps.size(); ++i) {
      // The copy shares no geometry with the lumps that stay.
      TOPOLOGY* lump = lumps[i];
      auto* piece = bodies.emplace_back(new BODY(static_cast<LUMP*>(copyDown({&lump, 1}).at(lump))));
      // A body owns its transform, so each piece needs one of its own to stay in place in the
      // world.
      if (body->transform()) piece->set_transform(std::make_unique<TRANSFORM>(body->transform()->transform()));
      for (ATTRIB* attrib : chain_from(body->attrib())) attrib->split_owner(piece);
      // The original lump and what lies below it are marked lost but kept by `body`, so pointers
      // to them stay valid until it is deleted.
      for (TOPOLOGY* moved : topologyOf(lump)) body->bury(moved);
    }
  });
}
