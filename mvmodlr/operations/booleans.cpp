/*
 * Runs unions, intersections and subtractions on kernel bodies, choosing the tolerance and the
 * method by the kind of operands. Solids go to the kernel in one call; a subtraction of sheets is
 * split into single faces, worked on as copies and joined again. Tolerances are set through a
 * ResabsScope that covers the kernel calls made while it lives. Kernel outcomes are kept long
 * enough for the retry to see why the first attempt failed.
 */
#include "operations/booleans.h"

#include <algorithm>
#include <utility>

#include "display/edge_sink.h"
#include "geometry/body_queries.h"
#include "geometry/size_tolerance.h"
#include "kernel/booleans.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/transform.h"
#include "runtime/api_block.h"
#include "runtime/messages.h"
#include "runtime/resabs_scope.h"

namespace {

constexpr double kRetryTolerance = 0.001;

// Raises a kernel error for a number that is no operation.
BOOL_TYPE kernelOperation(BooleanOperation operation) {
  switch (operation) {
    case BooleanOperation::kUnite: return UNION;
    case BooleanOperation::kIntersect: return INTERSECTION;
    case BooleanOperation::kSubtract: return SUBTRACTION;
  }
  sys_error(API_BAD_ARGUMENT, "unknown boolean operation");
}

outcome booleanKeepingOperands(BooleanOperation operation, BODY* tool, BODY* blank, Owned<BODY>& result) {
  // kernelOperation is called inside the block because it may raise a kernel error.
  return apiBlock([&] { return api_boolean(tool, blank, kernelOperation(operation), NDBOOL_KEEP_BOTH, result.out()); });
}

// The kernel's boolean, which uses up the tool when it succeeds.
outcome booleanUsingUpTool(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank) {
  const outcome result = apiBlock([&] { return api_boolean(tool.get(), blank.get(), kernelOperation(operation)); });
  // The kernel has already disposed of the tool, so the owner must let go of it or it would be
  // deleted twice. After a failure the owner keeps it.
  if (result.ok()) tool.release();
  return result;
}

double sizeTolerance(BODY* body) { return entityTolerance(body, SPAresabs); }

// The remainder of a sheet after each of the tools has been taken from it; null after a failure, whose outcome is left
// in `failure`.
Owned<BODY> subtractAll(Owned<BODY> sheet, const std::vector<Owned<BODY>>& tools, outcome& failure) {
  for (const Owned<BODY>& tool : tools) {
    // Stops when nothing is left to cut, or when the last subtraction failed and left a null
    // sheet.
    if (!sheet || isEmptyBody(*sheet)) break;
    Owned<BODY> remainder;
    failure = booleanKeepingOperands(BooleanOperation::kSubtract, tool.get(), sheet.get(), remainder);
    sheet = std::move(remainder);
  }
  return sheet;
}

// Null after a failure. A boolean that fails leaves its outcome in `failure`.
Owned<BODY> subtractFaceByFace(BODY* tool, BODY* blank, outcome& failure) {
  std::vector<Owned<BODY>> toolSheets, blankSheets;
  // Both operands are only read here; the cutting is done on the copies.
  if (!splitSheetIntoFaceSheets(tool, toolSheets) || !splitSheetIntoFaceSheets(blank, blankSheets)) return nullptr;

  Owned<BODY> result;
  // Two blank faces and three tool faces take at most six subtractions, and then one union to join
  // the two remainders.
  for (Owned<BODY>& sheet : blankSheets) {
    Owned<BODY> remainder = subtractAll(std::move(sheet), toolSheets, failure);
    if (!remainder) return nullptr;
    // An empty result is replaced by the next remainder, even an empty one. A blank that is cut
    // away completely therefore gives an empty body and not null, which would mean failure.
    if (!result || isEmptyBody(*result)) {
      result = std::move(remainder);
    } else if (!isEmptyBody(*remainder)) {
      failure = booleanUsingUpTool(BooleanOperation::kUnite, remainder, result);
      if (!failure.ok()) return nullptr;
    }
  }
  return result;
}

// Combines two sheets as `booleanSheets` does, and leaves the outcome of a boolean that fails in `failure`.
Mvad::ErrorStatus sheetsCombined(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank, outcome& failure) {
  if (!tool || !blank) return Mvad::eInvalidInput;
  // Sheets use the finer of the two operand tolerances, whereas booleanWithRetry takes the coarser
  // one for other bodies.
  const ResabsScope scope(std::min(sizeTolerance(tool.get()), sizeTolerance(blank.get())));
  if (operation != BooleanOperation::kSubtract) {
    failure = booleanUsingUpTool(operation, tool, blank);
    return failure.ok() ? Mvad::eOk : Mvad::eModelingFailure;
  }

  Owned<BODY> result = subtractFaceByFace(tool.get(), blank.get(), failure);
  if (!result) return Mvad::eModelingFailure;
  // The operands are replaced only now that the result is complete, so a failure above leaves them
  // intact.
  blank = std::move(result);
  tool.reset();
  return Mvad::eOk;
}

}  // namespace

Mvad::ErrorStatus booleanPlain(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank) {
  if (!tool || !blank) return Mvad::eInvalidInput;
  return booleanUsingUpTool(operation, tool, blank).ok() ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus booleanWithTolerance(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank,
                                       double tolerance) {
  const ResabsScope scope(tolerance);
  return booleanPlain(operation, tool, blank);
}

Mvad::ErrorStatus booleanSheets(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank) {
  outcome failure;
  return sheetsCombined(operation, tool, blank, failure);
}

Mvad::ErrorStatus booleanWithRetry(BooleanOperation operation, Owned<BODY>& tool, Owned<BODY>& blank) {
  if (!tool || !blank) return Mvad::eInvalidInput;
  outcome first;
  // Both operands must be sheets for this way; a sheet with a solid takes the other branch.
  if (classifyBody(tool.get()) == BodyKind::kSheet && classifyBody(blank.get()) == BodyKind::kSheet) {
    if (sheetsCombined(operation, tool, blank, first) == Mvad::eOk) return Mvad::eOk;
  } else {
    const ResabsScope scope(std::max(sizeTolerance(tool.get()), sizeTolerance(blank.get())));
    first = booleanUsingUpTool(operation, tool, blank);
    if (first.ok()) return Mvad::eOk;
  }
  // A boolean that has used up its time ends there, for sheets as for solids.
  if (first.error_number() == API_TIMED_OUT) return Mvad::eModelingFailure;
  // The first tolerance scope has ended by now. This attempt is a plain boolean even for two
  // sheets, so a subtraction doesn't go face by face again.
  return booleanWithTolerance(operation, tool, blank, kRetryTolerance);
}

Mvad::ErrorStatus booleanToEntityList(BooleanOperation operation, BODY* tool, BODY* blank, OwnedEntityList& results,
                                      MvDbEntityArray& curves) {
  const ResabsScope scope(std::max(sizeTolerance(tool), sizeTolerance(blank)));
  Owned<BODY> result;
  reportErrorCode(booleanKeepingOperands(operation, tool, blank, result));
  if (!result) return Mvad::eModelingFailure;
  if (!isEmptyBody(*result)) {
    // The list takes over the ownership of the result.
    results.add(result.release());
    return Mvad::eOk;
  }

  // Operands with no volume or area in common may still meet along curves.
  Owned<BODY> graph;
  // The slice is computed from the same operands, which the boolean above has kept.
  if (!api_slice(tool, blank, graph.out()).ok() || !graph) return Mvad::eNotApplicable;
  api_clean_wire(graph.get());
  // The body's transformation is worked into its geometry before the edges are drawn.
  api_change_body_trans(graph.get());
  drawEntityEdges(graph.get(), curves);
  return Mvad::eOk;
}

bool splitSheetIntoFaceSheets(BODY* body, std::vector<Owned<BODY>>& sheets) {
  sheets.clear();
  ENTITY_LIST faces;
  if (!api_get_faces(body, faces).ok()) return false;
  for (FACE* face : faces.array<FACE>()) {
    // The slot is added before the kernel call, so after a failure the list can end in an entry
    // without a body. Callers should use the list only when true is returned.
    if (!api_sheet_from_ff({&face, 1}, sheets.emplace_back().out()).ok()) return false;
  }
  return true;
}
