/*
 * Feeds lines, arcs, circles, splines and polylines to a hatch builder and checks which loops it
 * makes of them. Every element carries the address of its own letter as user data; the loops hand
 * these addresses back, and loops() turns them into text to compare. Letters follow the order of
 * the add calls, so an element put in between renames those after it.
 */
#include "mv/ge/hatch_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Each element is tagged with a letter, and a loop is told by its letters in alphabetical order.
class HatchBuilder : public testing::Test {
 protected:
  void* tag() { return &letters_[next_++]; }
  void line(MvGePoint2d start, MvGePoint2d end) { builder.addLineSeg(start, end, tag()); }
  // The sides come as bottom, top, left and right, with the right one drawn downwards, so they
  // have to be sorted and turned to form a chain.
  void square(double x, double y, double side) {
    line({x, y}, {x + side, y});
    line({x, y + side}, {x + side, y + side});
    line({x, y}, {x, y + side});
    line({x + side, y + side}, {x + side, y});
  }

  // Open loops stand in brackets.
  std::string loops() {
    EXPECT_TRUE(builder.evaluateHatch());
    std::string text;
    for (const MvGeHatchBuilder::Loop& loop : builder.getLoops()) {
      std::set<char> letters;
      for (void* data : loop.userData) letters.insert(*static_cast<char*>(data));
      const std::string name(letters.begin(), letters.end());
      text += (text.empty() ? "" : " ") + (loop.closed ? name : "(" + name + ")");
      // The modulo pairs the last curve with the first, so a loop of one curve must close on
      // itself.
      for (size_t i = 0; loop.closed && i < loop.curves.size(); ++i) {
        EXPECT_LE(loop.curves[i]->endPoint().distanceTo(loop.curves[(i + 1) % loop.curves.size()]->startPoint()), 1e-5);
      }
    }
    return text;
  }

  MvGeHatchBuilder builder{1e-5};

 private:
  std::string letters_ = "abcdefghijklmnop";
  size_t next_ = 0;
};

TEST_F(HatchBuilder, NestedAndCrossingLoopsStayWhole) {
  square(0, 0, 10);
  builder.addCircle({5, 5}, 1, tag());
  builder.addCircle({6, 5}, 1, tag());
  square(8, 8, 10);
  builder.addCircle({-1, 0}, 1, tag());
  EXPECT_EQ(loops(), "abcd e f ghij k");
}

TEST_F(HatchBuilder, EveryKindOfElementJoinsInAnyDirection) {
  builder.addCirArc({0, 0}, {-0.8, 0.4}, {0, 2}, tag());
  builder.addEllipArc({5, 1}, {1, 0}, {0, 1}, 3, 1, -kHalfPi, kHalfPi, tag());
  builder.addNurb(2, {{5, 0}, {2, -1}, {0, 0}}, {}, {0, 0, 0, 1, 1, 1}, tag());
  // Starts 5e-6 above the end of the arc, which is within the tolerance of 1e-5.
  builder.addPolyline({{0, 2 + 5e-6}, {2, 3}, {5, 2}}, {0.3, -0.2, 0}, tag());
  builder.addPolyline({{20, 0}, {22, 0}, {20, 0}}, {-1, -1, 0}, tag());
  // Degree 5 takes at least six control points; with two, this element stays out of the result and
  // the others still form their loops.
  builder.addNurb(5, {{0, 0}, {1, 1}}, {}, {0, 1}, tag());
  EXPECT_EQ(loops(), "abcd e");
}

TEST_F(HatchBuilder, SpursBridgesAndGapsAreOpen) {
  square(0, 0, 10);
  square(2, 2, 1);
  line({0, 0}, {2, 2});
  line({10, 10}, {12, 12});
  line({12, 12}, {12, 10});
  // Ends 1e-4 from the corner, ten times the tolerance, so the chain j, k, l stays open.
  line({12, 10}, {10, 10 + 1e-4});
  EXPECT_EQ(loops(), "abcd efgh (i) (j) (k) (l)");
}

TEST_F(HatchBuilder, ADiagonalBelongsToBothHalvesAndATwinToNone) {
  square(0, 0, 1);
  line({1, 1}, {0, 0});
  // Has the same ends as c. One of the two closes the half with b and e, the other is left open,
  // and either choice passes.
  line({0, 1}, {0, 0});
  const std::string found = loops();
  EXPECT_TRUE(found == "ade bce (f)" || found == "ade bef (c)") << found;
}

TEST_F(HatchBuilder, CurvesThatLeaveWithOneTangentArePartedByTheirBend) {
  square(0, 0, 5);
  // An arc of the circle of radius 5 around (0, 5). It leaves (0, 0) along the bottom side and
  // reaches (5, 5) along the right one, so directions alone can't order the curves there.
  builder.addCirArc({0, 0}, {3, 1}, {5, 5}, tag());
  EXPECT_EQ(loops(), "ade bce");
}

TEST_F(HatchBuilder, LoopsThatShareACornerMayOverlap) {
  square(0, 0, 4);
  // Cuts through the square and leaves it at (4, 4/3). Around (0, 0) the lines follow each other
  // as g, a, e, c, so the two loops interleave.
  line({0, 0}, {6, 2});
  line({6, 2}, {6, -2});
  line({0, 0}, {6, -2});
  EXPECT_EQ(loops(), "abcd efg");
}

TEST_F(HatchBuilder, RefusesASetWithoutACurve) {
  line({1, 1}, {1, 1});
  line({NAN, 0}, {1, 1});
  builder.addCircle({0, 0}, 0, tag());
  EXPECT_FALSE(builder.evaluateHatch());
}

}  // namespace
