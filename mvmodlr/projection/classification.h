#pragma once

#include <unordered_map>
#include <vector>

#include "mv/ge/line.h"
#include "projection/segment_group.h"

class FACE;

struct SegmentsByVisibility {
  void add(const IHL_SEGMENT* segment);

  Segments visible;
  Segments hidden;
};

// Sorts the segments into `sorted`. With `setTangentsApart`, those of smooth edges that are no silhouette are answered
// instead, the hidden ones only with `keepHidden`.
Segments classifySilhouetteSegments(const Segments& segments, SegmentsByVisibility& sorted, bool setTangentsApart,
                                    bool keepHidden);

// Sorts the segments into `sorted`, but those of smooth edges inside the outline of their faces into `tangent`.
void classifyWithTangentEdges(const Segments& segments, SegmentsByVisibility& sorted, SegmentsByVisibility& tangent);

// A smooth edge says nothing in a drawing unless it bounds the picture of its own faces. It does where one side of it
// is free of their lines.
class TangentEdgeFilter {
 public:
  explicit TangentEdgeFilter(const Segments& drawing);

  bool isTangentSegmentOnOutline(const IHL_SEGMENT* segment);

  // Sorts the segments on the outline into `sorted` and drops the rest.
  void filterTangentSegments(const Segments& tangents, SegmentsByVisibility& sorted);

 private:
  struct ViewSegment {
    const IHL_SEGMENT* segment;
    MvGeLineSeg2d line;
  };
  using ViewSegments = std::vector<ViewSegment>;

  void setCurrentEdge(ENTITY* edge);
  const ViewSegments& linesOfFace(FACE* face);

  std::unordered_map<const ENTITY*, ViewSegments> linesOfEntity_;
  std::unordered_map<const FACE*, ViewSegments> linesOfFace_;  // its silhouettes and its edges
  const ENTITY* currentEdge_ = nullptr;
  std::vector<const ViewSegments*> neighbours_;
};
