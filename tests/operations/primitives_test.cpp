/*
 * Builds primitive bodies and reads their position and edge curves back from the kernel.
 */
#include "operations/primitives.h"

#include "kernel/query.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

TEST(PrimitiveBodies, AreMovedToTheirCentreWithoutATransform) {
  const MvGePoint3d centre(1, 2, 3);
  const Owned<BODY> bodies[] = {makeBoxAt(centre, 1, 2, 3), makeCone(centre, 2, 1, 1), makeSphere(centre, 1),
                                makeTorus(centre, 3, 1)};
  for (const Owned<BODY>& body : bodies) {
    ASSERT_TRUE(body);
    // Without a transform, the centre must already be in the body's own geometry.
    EXPECT_EQ(body->transform(), nullptr);
    EXPECT_TRUE(isAt(centroidOf(geometryOfBody(body.get())), centre));
  }
}

TEST(PrimitiveBodies, RadiiWithinTheToleranceMakeARoundCylinder) {
  const Owned<BODY> body = makeFrustum({}, 1, 2, 2 + SPAresabs / 2, 2 - SPAresabs / 2);
  for (const EDGE* edge : entities_of<EDGE>(body.get())) {
    EXPECT_EQ(equation_of<ellipse>(edge)->radius_ratio, 1);
    // The mean of 2 and 2 + SPAresabs / 2 is 2 + SPAresabs / 4; both edges take it, although the
    // last radius passed is smaller than 2.
    EXPECT_DOUBLE_EQ(equation_of<ellipse>(edge)->GetMajorAxisLength(), 2 + SPAresabs / 4);
  }
}

}  // namespace
