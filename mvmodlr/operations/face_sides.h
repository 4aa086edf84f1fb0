#pragma once

class ENTITY;

// Marks every face as a sheet that is seen from both sides, or as the boundary of a solid.
bool setFacesDoubleSided(ENTITY* entity, bool doubleSided);

// Leaves the faces' containment as it is. Always true.
bool setAllFacesDoubleSided(ENTITY* entity);
