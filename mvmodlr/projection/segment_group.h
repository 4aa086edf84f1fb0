#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "mv/ge/line.h"
#include "projection/box.h"
#include "projection/projector.h"

class ENTITY;
class IHL_SEGMENT;

using Segments = std::vector<const IHL_SEGMENT*>;
using Chain = std::vector<MvGePoint3d>;

inline constexpr double kProjectionTolerance = 1e-6;

// A kernel segment in the coordinates of the drawing.
struct SegmentRecord {
  SegmentRecord(const IHL_SEGMENT* source, const MvGePoint3d& start, const MvGePoint3d& end);
  SegmentRecord(const IHL_SEGMENT* source, const Projector& projector);

  void setEnds(const MvGePoint3d& start, const MvGePoint3d& end);

  const IHL_SEGMENT* segment;
  MvGeLineSeg3d line;
  Box box;
  bool removed = false;  // merged into another record, or covered
};

// What one edge or face adds to a drawing: its curves once it has any, until then its records.
struct SegmentGroup {
  void addSegment(const SegmentRecord& record);
  void markAllSegmentsRemoved();

  ENTITY* owner = nullptr;
  Box box;
  std::vector<SegmentRecord> records;
  Curves curves;
  bool processed = false;    // its curves have been rebuilt
  bool tangentEdge = false;  // a smooth edge inside the outline of its faces
  uint32_t option = 0;
};

// The visible or the hidden half of a drawing.
class ProjectionContext {
 public:
  explicit ProjectionContext(const Projector& viewProjector) : projector(viewProjector) {}

  // Null when there is none. The pointer holds until the next group is made.
  SegmentGroup* findGroup(const ENTITY* owner, bool tangentEdge);
  void addSegmentToGroup(const SegmentRecord& record, bool tangentEdge);
  // Passes over segments without a model entity.
  void addSegmentsToGroups(const Segments& segments, bool tangentEdge);

  std::vector<SegmentGroup> groups;  // in the order of their first records
  const MvGeTol tol{kProjectionTolerance, kProjectionTolerance};
  const Projector projector;

 private:
  std::map<std::pair<const ENTITY*, bool>, std::size_t> positions_;
};

// Starts an empty chain, or joins the segment to the end that it touches, trying the last point first.
bool addPointsToChain(Chain& chain, const MvGePoint3d& p, const MvGePoint3d& q, const MvGeTol& tol);

// The live records joined at shared ends. Where several could continue a chain, the earliest does.
std::vector<Chain> chainGroupSegments(const SegmentGroup& group, const MvGeTol& tol);
