/*
 * Checks the line segments of a hidden-line picture of a cylinder, and the errors for views that
 * cannot be drawn. The fixture makes the placed body, each test fills the shared segment list from
 * it, and the teardown frees both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/hidden_lines.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/refinement.h"
#include "kernel/transform.h"

namespace {

// A cylinder of radius 2 and height 6 that is mirrored, doubled and moved to x = 10.
class PlacedCylinder : public testing::Test {
 protected:
  void SetUp() override {
    check_outcome(api_make_frustum(6, 2, 2, 2, body));
    // The move comes last, so it is not doubled: the result has radius 4, height 12 and its axis
    // at x = 10.
    check_outcome(
        api_transform_entity(body, reflect_transf({1, 0, 0}) * scale_transf(2) * translate_transf({10, 0, 0})));
  }

  void TearDown() override {
    // Segments refer to edges and faces of the body, so they go first.
    api_ihl_clean(segments);
    api_del_entity(body);
  }

  BODY* body = nullptr;
  ENTITY_LIST segments;
};

TEST_F(PlacedCylinder, SegmentsLieOnItsEdgesAndSilhouettesAsFinelyAsAsked) {
  refinement_ptr refinement;
  check_outcome(api_create_refinement(refinement));
  refinement->set_normal_tol(5);
  check_outcome(api_set_entity_refinement(body, refinement));
  check_outcome(api_ihl_compute_entity_silhouette({body}, {0, -1, 1}, {}, false, true, segments));

  int silhouettes = 0;
  double hiddenLength = 0;
  for (const ENTITY* entity : segments) {
    const auto& segment = static_cast<const IHL_SEGMENT&>(*entity);
    const SPAposition start = segment.start_pos();
    const double length = distance_to_point(start, segment.end_pos());
    EXPECT_NEAR(std::hypot(start.x() - 10, start.y()), 4, 1e-9);
    EXPECT_NEAR(segment.x_start(), start.x(), 1e-9);
    EXPECT_NEAR(segment.y_start(), (start.y() + start.z()) * std::sqrt(0.5), 1e-9);
    EXPECT_EQ(segment.on_edge(), is_circular_edge(segment.model_ent()));
    EXPECT_EQ(segment.on_silhouette(), is_cylindrical_face(segment.model_ent()));
    // A chord that turns by at most 5 degrees is no longer than its arc, 4 * 5 * pi / 180 = 0.35;
    // a silhouette is straight and may span the full height of 12.
    EXPECT_LE(length, segment.on_edge() ? 4 * 5 * SPA_PI / 180 : 12 + 1e-9);
    silhouettes += segment.on_silhouette();
    hiddenLength += segment.visible() ? 0 : length;
  }
  EXPECT_EQ(silhouettes, 2);
  // Seen from above, only the far half of the bottom rim is hidden, half of 2 * pi * 4. The chords
  // fall slightly short of the arc, hence the wide tolerance.
  EXPECT_NEAR(hiddenLength, 4 * SPA_PI, 1e-2);
}

TEST_F(PlacedCylinder, RefusesWhatHasNoPicture) {
  const auto errorOf = [&](ENTITY* entity, const SPAposition& eye, bool perspective) {
    return api_ihl_compute_entity_silhouette({entity}, eye, {}, perspective, true, segments).error_number();
  };
  // The eye coincides with the target, which leaves no viewing direction.
  EXPECT_EQ(errorOf(body, {}, false), API_BAD_ARGUMENT);
  // This eye is 1 from the axis, inside the cylinder.
  EXPECT_EQ(errorOf(body, {9, 0, 0}, true), API_BAD_ARGUMENT);
  EXPECT_EQ(errorOf(entities_of<FACE>(body).front(), {0, 0, 9}, false), API_BAD_ARGUMENT);
  EXPECT_TRUE(segments.empty());
}

}  // namespace
