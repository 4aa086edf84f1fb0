#pragma once

#include "mv/ge/curve.h"
#include "mv/ge/knot_vector.h"

// Finds the loops among plane curves that are given in any order and direction. Elements join at their ends only and
// are never cut, so each loop can be built again from the objects behind its user data: loops may nest, cross and
// share elements. Where several elements meet, the loops are the smallest ones.
class MvGeHatchBuilder {
 public:
  struct Loop {
    MvGeCurve2dPtrArray curves;   // end to end; counter-clockwise in a closed loop
    std::vector<void*> userData;  // of each curve's element
    bool closed = false;
  };

  // Ends within the tolerance of each other are joined.
  explicit MvGeHatchBuilder(double tolerance) : tolerance_(tolerance) {}

  // An element whose data define no curve takes part in no loop.
  void addLineSeg(const MvGePoint2d& start, const MvGePoint2d& end, void* userData);
  void addCirArc(const MvGePoint2d& start, const MvGePoint2d& through, const MvGePoint2d& end, void* userData);
  void addCircle(const MvGePoint2d& center, double radius, void* userData);
  void addEllipArc(const MvGePoint2d& center, const MvGeVector2d& majorAxis, const MvGeVector2d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle, double endAngle, void* userData);
  void addNurb(int degree, const MvGePoint2dArray& controlPoints, const MvDoubleArray& weights,
               const MvGeKnotVector& knots, void* userData);
  // A segment without a bulge is straight.
  void addPolyline(const MvGePoint2dArray& points, const MvDoubleArray& bulges, void* userData);

  // False when no element defines a curve.
  bool evaluateHatch();
  // Hands over what evaluateHatch found: the closed loops, in the order of their first elements, and then each element
  // that is in none as an open loop of its own.
  std::vector<Loop> getLoops() { return std::exchange(loops_, {}); }

 private:
  struct Element {
    MvGeCurve2dPtrArray curves;
    void* userData;
  };

  void add(std::unique_ptr<MvGeCurve2d> curve, void* userData);
  static void appendTo(Loop& loop, const Element& element, bool reversed);

  double tolerance_;
  std::vector<Element> elements_;
  std::vector<Loop> loops_;
};
