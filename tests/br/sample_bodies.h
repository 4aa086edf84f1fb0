#pragma once

#include <string>
#include <vector>

#include "mv/br/traversers.h"
#include "support/body_transform.h"
#include "support/solids.h"

struct SampleBody {
  std::string name;
  Geometry geometry;
};

// The stored samples and solids with every kind of surface and curve.
std::vector<SampleBody> sampleSolids();
// Each of those as it is, with a transform that moves it, and with one that mirrors and scales it.
std::vector<SampleBody> placedSampleSolids();

// A cube of side 10 with a spherical void of radius 3, about the origin.
Geometry hollowCube();

MvBrBrep brepOf(const Geometry& geometry);
MvDbSubentId idOf(const MvBrEntity& entity);

template <class Traverser, class Owner>
auto itemsOf(const Owner& owner) {
  std::vector<decltype(Traverser(owner).current())> items;
  for (const auto& item : Traverser(owner)) items.push_back(item);
  return items;
}
