#pragma once

// Whether entities can be the cross sections or the guides of a loft.

#include <optional>

#include "mv/db/entity.h"

class ENTITY_LIST;

struct LoftSectionKind {
  bool point = false;
  bool closed = false;
  bool planar = false;
};

// Nothing for an entity that cannot be a section.
std::optional<LoftSectionKind> classifyLoftSection(const MvDbEntity* entity);

// Two or more sections, all open or all closed. Closed ones may begin and end with a point.
Mvad::ErrorStatus checkLoftSections(const MvDbEntityArray& sections, bool& allOpen, bool& allClosed, bool& allPlanar,
                                    bool showMessages);
// Only whether the sections convert to wires as a loft would convert them.
Mvad::ErrorStatus checkLoftSections(const MvDbEntityArray& sections);

Mvad::ErrorStatus checkLoftGuides(const MvDbEntityArray& guides, bool showMessages);

// Makes straight guides run from the first section towards the second, and puts those that start on the first section
// in front, in their order along it.
void orderLoftGuides(const MvDbEntityArray& sections, const ENTITY_LIST& sectionWires, MvDbEntityArray& guides);
