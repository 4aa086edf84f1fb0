/*
 * Joins the host's face interface to a kernel FACE. The walks up to the shell and along the loops
 * are answered here by following kernel pointers, while geometry and appearance take more work and
 * are left to the source file.
 */
#pragma once

#include "br/wrapper.h"

class MvSpaBrFace : public SpaBrWrapper<FACE, MvIBrFace> {
 public:
  bool getSurfaceAsNurb(MvGeNurbSurface& nurbs) const override;
  std::unique_ptr<MvGeSurface> getSurface() const override;
  bool getSurfaceType(MvGe::EntityId& type) const override;
  bool getOrientToSurface() const override;
  MvIBrShell* getShell() const override { return follow(&FACE::shell); }
  void getNextLoop(MvIBrLoop* start, MvIBrLoop*& current) override {
    /* A face with holes has several loops, chained by next from the one that the face points to. */
    stepAlongChain(&FACE::loop, &LOOP::next, start, current);
  }
  bool getTrueColor(uint32_t& color) const override;
  bool getColorIndex(uint16_t& index) const override;
  bool getMaterial(MvDbHandle& handle) const override;
  bool getMaterialMapper(MvGeMatrix3d& transform, uint8_t& projection, uint8_t& tiling,
                         uint8_t& autoTransform) const override;
  bool getSurfaceAsTrimmedNurbs(MvGeExternalBoundedSurfaceArray& surfaces) const override;
};
