/*
 * Turns each block of a network into a flat set of cells, nests the blocks of one plane inside one
 * another, and gives each remaining cell back as a patch with its holes. Signed area tells the
 * outline of a block from its cells, as it alone runs clockwise. Normals are aligned before
 * nesting, because a hole's outline is used as it stands in the patch around it and must run
 * clockwise there too. The nesting keeps references to the network and the blocks, so neither may
 * change while it is in use.
 */
#include "geometry/patches.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "geometry/box_pairs.h"
#include "geometry/contacts.h"

namespace kernel {
namespace {

using Step = Network::Step;
using Walk = Network::Walk;

// Both the order of the steps and the direction of each one turn round, so the ring stays joined
// end to start.
Walk reversed(const Walk& ring) {
  Walk back;
  for (auto step = ring.rbegin(); step != ring.rend(); ++step) back.push_back(step->reversed());
  return back;
}

// A block of the network that lies flat, with the cells into which it parts the inside of its outline.
struct Block {
  plane flat;
  SPAbox box;
  double area = 0;
  Walk outline;  // clockwise, as a hole has it
  std::vector<Walk> cells;

  // Turning the normal swaps left and right, so the rings turn with it. The area is kept without a
  // sign and stays as it is.
  void faceAlong(const SPAvector& direction) {
    if (flat.normal % direction >= 0) return;
    flat = plane(flat.root_point, -flat.normal);
    outline = reversed(outline);
    for (Walk& cell : cells) cell = reversed(cell);
  }
};

// Curves that leave a joint along one tangent part a little further on, so that is where they are compared.
void sortCounterClockwise(std::vector<Step>& steps, const Network& network, const plane& flat) {
  constexpr double kFractionOfShortest = 1e-3;
  // One distance serves the whole fan: with a shortest link of length 10, each curve is compared
  // 0.01 from the joint.
  double reach = SPA_INFINITY;
  for (const Step& step : steps) reach = std::min(reach, kFractionOfShortest * network.links()[step.link].length());
  std::ranges::sort(steps, {}, [&](const Step& step) {
    const bounded_curve stretch = network.stretchOf(step);
    const curve& path = stretch.get_curve();
    const SPAvector away = path.eval_position(path.length_param(stretch.start_param(), reach)) - stretch.start_point();
    return std::atan2(away % flat.v_deriv(), away % flat.u_deriv);
  });
}

// The rings that keep a space to their left, found by turning as far left as possible at each joint.
std::vector<Walk> ringsOf(const Network& network, const std::vector<int>& links, const plane& flat) {
  std::map<int, std::vector<Step>> fans;
  for (const int link : links) {
    for (const Step& step : {Step{link, false}, Step{link, true}}) fans[network.from(step)].push_back(step);
  }
  for (auto& [joint, fan] : fans) {
    // Two steps have the same cyclic order either way, so only larger fans need sorting.
    if (fan.size() > 2) sortCounterClockwise(fan, network, flat);
  }
  const auto after = [&](const Step& step) {
    const std::vector<Step>& fan = fans[network.to(step)];
    const auto back = std::ranges::find(fan, step.reversed());
    // The fan runs counter-clockwise, so the entry before the way back is the next one clockwise
    // from it, which is the leftmost turn. The first entry wraps round to the last.
    return back == fan.begin() ? fan.back() : *(back - 1);
  };

  std::vector<Walk> rings;
  std::set<std::pair<int, bool>> taken;
  for (const int link : links) {
    for (Step step : {Step{link, false}, Step{link, true}}) {
      Walk ring;
      // Each directed step has one successor and one predecessor, so a ring ends where it began. A
      // square with a diagonal has 10 directed steps: two cells of 3 and an outline of 4.
      for (; taken.emplace(step.link, step.backwards).second; step = after(step)) ring.push_back(step);
      if (!ring.empty()) rings.push_back(std::move(ring));
    }
  }
  return rings;
}

double areaWithin(const Network& network, const Walk& ring, const plane& flat) {
  double area = 0;
  for (const auto& [link, backwards] : ring)
    area += (backwards ? -1 : 1) * (sweptArea(network.links()[link], flat.root_point) % flat.normal);
  return area;
}

// The axis returned is not perpendicular to the normal, so the choice of side is definite. For a
// normal of (0, 1, 0), z says nothing and (0, -1, 0) is returned, which makes faceAlong turn the
// plane round.
SPAvector upwards(const SPAunit_vector& normal) {
  if (std::abs(normal.z()) > SPAresnor) return {0, 0, 1};
  return std::abs(normal.y()) > SPAresnor ? SPAvector(0, -1, 0) : SPAvector(1, 0, 0);
}

std::optional<Block> blockOf(const Network& network, const std::vector<int>& links, bool followLinks) {
  Stretches stretches;
  for (const int link : links) stretches.push_back(network.links()[link]);
  const PlaneFit fit = fitPlane(stretches, network.tolerance());
  if (fit.kind != PlaneFit::kFlat || network.crossesItself(links)) return {};

  Block block{.flat = fit.flat, .cells = ringsOf(network, links, fit.flat)};
  for (const bounded_curve& stretch : stretches) block.box |= stretch.bound();
  const auto areaOf = [&](const Walk& ring) { return areaWithin(network, ring, fit.flat); };
  // Cells count positive and the outline negative. For a unit square with a diagonal the areas are
  // 0.5, 0.5 and -1, so the last is the outline and the block's area is 1.
  const auto outline = std::ranges::min_element(block.cells, {}, areaOf);
  block.area = -areaOf(*outline);
  block.outline = std::move(*outline);
  block.cells.erase(outline);
  const bool isEllipse = stretches.size() == 1 && is_ellipse(stretches.front().get_curve());
  // This comes last, since the rings and their signed areas were found with the normal of the fit.
  if (!followLinks && !isEllipse) block.faceAlong(upwards(fit.flat.normal));
  return block;
}

bool liesIn(const Block& block, const plane& flat, const Network& network) {
  return std::ranges::all_of(block.outline, [&](const Step& step) {
    return std::ranges::all_of(std::array{0.0, 0.3, 0.7}, [&](double fraction) {
      return flat.test_point(pointAlong(network.links()[step.link], fraction), 2 * network.tolerance());
    });
  });
}

// Blocks of one plane take the normal of the largest.
void alignNormals(std::vector<Block>& blocks, const Network& network) {
  // The pointers let the blocks be visited by size while the vector keeps the order of their first
  // links.
  std::vector<Block*> bySize;
  for (Block& block : blocks) bySize.push_back(&block);
  std::ranges::stable_sort(bySize, std::greater(), &Block::area);
  std::vector<plane> planes;
  for (Block* block : bySize) {
    const auto known = std::ranges::find_if(planes, [&](const plane& flat) { return liesIn(*block, flat, network); });
    known == planes.end() ? planes.push_back(block->flat) : block->faceAlong(known->normal);
  }
}

// Where the parts of one ring lie to another in the same plane.
struct Sides {
  bool inside = false;
  bool outside = false;
  bool along = false;
  int touches = 0;
};

// Until find has run, each block has depth 0 and no surrounding cell, so none is a hole.
class Nesting {
 public:
  Nesting(const Network& network, const std::vector<Block>& blocks)
      : network_(network), blocks_(blocks), boxes_(boxesOf(network.links())), places_(blocks.size()) {}

  // False when outlines cross, or a hole would cut its face apart.
  bool find() {
    std::vector<SPAbox> boxes;
    for (const Block& block : blocks_) boxes.push_back(block.box);
    for (auto [inner, outer] : overlappingPairs(boxes, network_.tolerance())) {
      // Of two blocks only the smaller can be inside the other.
      if (blocks_[inner].area > blocks_[outer].area) std::swap(inner, outer);
      if (liesIn(blocks_[inner], blocks_[outer].flat, network_) && !place(inner, outer)) return false;
    }
    return true;
  }

  // Of three circles inside one another the depths are 0, 1 and 2: the middle one is a hole in the
  // outermost, and the innermost is an island with a patch of its own.
  bool isHole(int block) const { return places_[block].depth % 2 == 1; }

  std::vector<Walk> holesIn(int block, int cell) const {
    std::vector<Walk> holes;
    for (int hole = 0; hole < std::ssize(blocks_); ++hole) {
      if (places_[hole].block == block && places_[hole].cell == cell) holes.push_back(blocks_[hole].outline);
    }
    return holes;
  }

 private:
  // The smallest cell around a block, and the number of blocks around it.
  struct Place {
    int block = -1;
    int cell = -1;
    int depth = 0;
  };

  bool place(int inner, int outer) {
    const Block& around = blocks_[outer];
    for (int cell = 0; cell < std::ssize(around.cells); ++cell) {
      const Sides sides = sidesOf(blocks_[inner].outline, around.cells[cell], around.flat.normal);
      if (!sides.inside) continue;
      // A single touch is allowed, as the two rings can be spliced there; a second would cut the
      // cell into separate pieces.
      if (sides.outside || sides.along || sides.touches > 1) return false;
      Place& known = places_[inner];
      ++known.depth;
      // Pairs come in no order of size, so a smaller surrounding block replaces a larger one,
      // while the depth counted so far is carried over.
      if (known.block < 0 || around.area < blocks_[known.block].area) known = {outer, cell, known.depth};
      break;
    }
    return true;
  }

  bool encloses(const Walk& ring, const SPAposition& point, const SPAunit_vector& normal) const {
    double angle = 0;
    for (const auto& [link, backwards] : ring)
      angle += (backwards ? -1 : 1) * sweptAngle(network_.links()[link], point, normal);
    // The angles add up to a full turn either way round a point inside and to nothing for one
    // outside, so half a turn separates the two.
    return std::abs(angle) > SPA_PI;
  }

  bool passesThrough(const Walk& ring, const SPAposition& point) const {
    return std::ranges::any_of(ring, [&](const Step& step) {
      const double tolerance = network_.tolerance();
      return boxes_[step.link].contains(point, tolerance) && network_.links()[step.link].test_point(point, tolerance);
    });
  }

  // The parameters at which the ring meets a link; `points` gains the places that it lacks.
  std::vector<double> meetings(int link, const Walk& ring, std::vector<SPAposition>& points) const {
    const double tolerance = network_.tolerance();
    std::vector<double> params;
    for (const Step& step : ring) {
      if (!boxes_[link].overlaps(boxes_[step.link], tolerance)) continue;
      for (const curve_curve_int& contact :
           contactsOf(network_.links()[link], network_.links()[step.link], tolerance)) {
        params.push_back(contact.param1);
        // The list is shared by all links of a ring, so a meeting at the joint of two of them
        // counts as one touch.
        const auto isHere = [&](const SPAposition& p) { return same_point(p, contact.int_point, 4 * tolerance); };
        if (std::ranges::none_of(points, isHere)) points.push_back(contact.int_point);
      }
    }
    return params;
  }

  // A ring changes sides only where it meets the other, so one point of each piece between such places tells all.
  Sides sidesOf(const Walk& ring, const Walk& other, const SPAunit_vector& normal) const {
    Sides sides;
    std::vector<SPAposition> places;
    for (const Step& step : ring) {
      const std::vector<double> params = meetings(step.link, other, places);
      // A link that meets nothing is on the same side as its neighbour and can be skipped. The
      // first is tested regardless, so that a ring without contacts still gets a side.
      if (params.empty() && step != ring.front()) continue;
      for (const bounded_curve& piece : cutAt(network_.links()[step.link], params, network_.tolerance())) {
        const SPAposition middle = pointAlong(piece, 0.5);
        (passesThrough(other, middle)      ? sides.along
         : encloses(other, middle, normal) ? sides.inside
                                           : sides.outside) = true;
      }
    }
    sides.touches = static_cast<int>(places.size());
    return sides;
  }

  const Network& network_;
  const std::vector<Block>& blocks_;
  std::vector<SPAbox> boxes_;
  std::vector<Place> places_;
};

// Makes one ring of two that pass through the same joint. False when they share none.
bool splice(Walk& ring, Walk& other, const Network& network) {
  for (auto step = other.begin(); step != other.end(); ++step) {
    const int joint = network.from(*step);
    // Each ring brings two link ends to a joint, so a joint with only two has no room for another
    // block.
    if (network.leaving(joint).size() <= 2) continue;
    const auto place = std::ranges::find(ring, joint, [&](const Step& own) { return network.from(own); });
    if (place == ring.end()) continue;
    std::rotate(other.begin(), step, other.end());
    // The other ring now starts and ends at the joint, so it fits in front of the step that leaves
    // there. The emptied walk is erased by spliceTouching.
    ring.insert(place, other.begin(), other.end());
    other.clear();
    return true;
  }
  return false;
}

// The loops of a face do not touch, so rings that do become one.
void spliceTouching(std::vector<Walk>& rings, const Network& network) {
  for (auto ring = rings.begin(); ring != rings.end(); ++ring) {
    // A longer ring passes through more joints, so the search repeats until nothing more can be
    // joined. The first ring stays first, as the outline.
    while (std::any_of(ring + 1, rings.end(), [&](Walk& other) { return splice(*ring, other, network); })) {
    }
  }
  std::erase(rings, Walk());
}

}  // namespace

std::vector<Patch> patchesOf(const Network& network, const PatchOptions& options) {
  std::vector<Block> blocks;
  for (const std::vector<int>& links : network.blocks()) {
    if (std::optional<Block> block = blockOf(network, links, options.followLinks)) blocks.push_back(std::move(*block));
  }
  alignNormals(blocks, network);
  Nesting nesting(network, blocks);
  // Without nesting there are no holes, and each cell of each block becomes a patch.
  if (options.nest && !nesting.find()) return {};

  std::vector<Patch> patches;
  for (int block = 0; block < std::ssize(blocks); ++block) {
    if (nesting.isHole(block)) continue;
    for (int cell = 0; cell < std::ssize(blocks[block].cells); ++cell) {
      std::vector<Walk> rings = nesting.holesIn(block, cell);
      rings.insert(rings.begin(), blocks[block].cells[cell]);
      spliceTouching(rings, network);
      patches.push_back({blocks[block].flat, std::move(rings)});
    }
  }
  return patches;
}

}  // namespace kernel
