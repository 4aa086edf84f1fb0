/*
 * The entry points for skinning. Each overload passes a callback that writes its own variant, such
 * as guides, a path or take-offs, into a SkinPlan, and the shared skin function does the rest.
 * That function reads the sections, runs the callback, builds the shape, checks it and turns it
 * into a body. The sections come first because some callbacks look at them.
 */
#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "kernel/skin.h"
#include "runtime/errors.h"
#include "shape/adopt.h"
#include "shape/validity.h"
#include "sweep/graph_input.h"
#include "sweep/skins.h"

namespace kernel::sweep {
namespace {

// A body without edges can still be a section if it holds exactly one vertex: the skin then closes
// to that point. The position is taken through the body's transformation.
Outline sectionOf(const BODY* body, bool byLength) {
  Chain chain = chainOf(body);
  if (!chain.segments.empty()) return {std::move(chain), byLength};
  const std::vector<VERTEX*> vertices = entities_of<VERTEX>(body);
  require(vertices.size() == 1, SKIN_BAD_SECTIONS, "a section is empty");
  return Outline(toOcct(vertices.front()->position() * get_owner_transf(body)).XYZ());
}

Outline guideOf(const BODY* body) {
  Chain chain = chainOf(body);
  // Unlike a section, a guide cannot shrink to a point.
  require(!chain.segments.empty(), SKIN_BAD_GUIDES, "a guide is empty");
  // Parameters would change pace from one edge to the next.
  const bool byLength = chain.segments.size() > 1;
  return {std::move(chain), byLength};
}

outcome skin(std::span<BODY* const> sections, BODY*& result, const skin_options& options,
             const std::function<void(SkinPlan&)>& shape) {
  // Cleared before any work, and set again only by the last step, so a failure on the way leaves
  // the caller with null.
  result = nullptr;
  return apiCall([&] {
    require(sections.size() >= 2, SKIN_BAD_SECTIONS, "there are too few sections");
    SkinPlan plan;
    for (const BODY* section : sections) plan.sections.push_back(sectionOf(section, options.get_arc_length()));
    shape(plan);
    // The start of a closed path would otherwise leave an edge across a torus.
    const bool merge = plan.path && plan.path->chain().closed;
    // The plan is moved away here, so whatever is needed from it later must be read before this.
    const TopoDS_Shape skin = skinned(std::move(plan), options);
    requireSound(skin);
    // The caller owns the body from here on.
    result = adoptNew(skin, {.merge = merge, .keepSplines = !options.get_simplify()}).release();
  });
}

}  // namespace
}  // namespace kernel::sweep

using namespace kernel;
using namespace kernel::sweep;

outcome api_skin_wires(std::span<BODY* const> sections, BODY*& result, const skin_options& options) {
  return skin(sections, result, options, [](SkinPlan&) {});
}

outcome api_skin_wires(std::span<BODY* const> sections, skinning_ruled, BODY*& result, const skin_options& options) {
  return skin(sections, result, options, [](SkinPlan& plan) { plan.ruled = true; });
}

outcome api_skin_wires(std::span<BODY* const> sections, std::span<BODY* const> guides, BODY*& result,
                       const skin_options& options) {
  return skin(sections, result, options, [&](SkinPlan& plan) {
    for (const BODY* guide : guides) plan.guides.push_back(guideOf(guide));
  });
}

outcome api_skin_wires(std::span<BODY* const> sections, BODY* path, BODY*& result, const skin_options& options) {
  return skin(sections, result, options, [&](SkinPlan& plan) { plan.path = pathOf(path); });
}

outcome api_skin_wires(std::span<BODY* const> sections, skinning_normals normals, BODY*& result,
                       const skin_options& options) {
  return skin(sections, result, options, [&](SkinPlan& plan) {
    // The callback runs after the check for two sections, so this cannot wrap and the first and
    // last differ.
    const size_t last = sections.size() - 1;
    for (size_t k = 0; k <= last; ++k) {
      // Of three sections, FIRST_NORMAL picks 0, LAST_NORMAL picks 2 and ALL_NORMAL picks all;
      // inner sections take part only in the last case.
      const bool wanted = k == 0 ? normals != LAST_NORMAL : k == last ? normals != FIRST_NORMAL : normals == ALL_NORMAL;
      // At a right angle the cosine part of the slope vanishes and the skin leaves straight along
      // the normal.
      if (wanted && !plan.sections[k].isPoint()) plan.takeOffs[k] = {SPA_PI / 2};
    }
    // Reached, for example, with FIRST_NORMAL when the first section is a point.
    require(!plan.takeOffs.empty(), SKIN_BAD_SECTIONS, "a point has no normal");
  });
}

outcome api_skin_wires(std::span<BODY* const> sections, double start_angle, double end_angle, double start_magnitude,
                       double end_magnitude, BODY*& result, const skin_options& options) {
  return skin(sections, result, options, [&](SkinPlan& plan) {
    requireUsable(start_angle, end_angle, start_magnitude, end_magnitude);
    require(start_magnitude >= 0 && end_magnitude >= 0, API_BAD_ARGUMENT, "a magnitude is negative");
    // Angles are measured from the section's own plane. A magnitude of 0 leaves the slope
    // unscaled.
    plan.takeOffs = {{0, {start_angle, start_magnitude}}, {sections.size() - 1, {end_angle, end_magnitude}}};
  });
}
