/*
 * Gives the host its views of a body, a lump and a shell, mostly by handing kernel member pointers
 * to the helpers of SpaBrWrapper. A lump reaches its shells and a shell its faces along next
 * pointers, and a shell leads back up to its lump.
 */
#pragma once

#include "br/wrapper.h"

class TzSpaBrBrep : public SpaBrWrapper<BODY, MvIBrBrep> {
 public:
  bool isValid() const override { return wrapped() != nullptr; }

  // Every answer has the body's transform in it already.
  bool getTransformation(MvGeMatrix3d& matrix) const override {
    // The caller's matrix becomes the identity even though the answer is false, so using it does
    // no harm.
    matrix = MvGeMatrix3d();
    return false;
  }
};

class MvSpaBrComplex : public SpaBrWrapper<LUMP, MvIBrComplex> {
 public:
  void getNextShell(MvIBrShell* start, MvIBrShell*& current) override {
    stepAlongChain(&LUMP::shell, &SHELL::next, start, current);
  }
};

class MvSpaBrShell : public SpaBrWrapper<SHELL, MvIBrShell> {
 public:
  bool isNull() const override { return MvSpaBrEntity::isNull(); }

  MvIBrComplex* getComplex() const override { return follow(&SHELL::lump); }
  void getNextFace(MvIBrFace* start, MvIBrFace*& current) override {
    stepAlongChain(&SHELL::face, &FACE::next, start, current);
  }
  MvBr::ShellType getShellType() const override { return MvSpaBrEntity::getShellType(); }
};
