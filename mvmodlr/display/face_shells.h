#pragma once

class ENTITY;
class MvCmColor;
class MvGiCommonDraw;

// Draws each face that has a mesh as one shell, with its marker, colour, material and mapper.
void drawFaceShells(const ENTITY* entity, MvGiCommonDraw& draw, const MvCmColor* fallbackColor);
