#pragma once

// Scopes that set a part of a draw's state and put it back when they end.

#include <optional>

#include "mv/gi/draw.h"
#include "mv/gi/mapper.h"

class ENTITY;

// The colour of a face or edge, else the fallback, else nothing.
class FaceColorScope {
 public:
  FaceColorScope(const ENTITY* entity, MvGiSubEntityTraits& traits, const MvCmColor* fallback = nullptr);
  FaceColorScope(const FaceColorScope&) = delete;
  FaceColorScope& operator=(const FaceColorScope&) = delete;
  ~FaceColorScope();

 private:
  MvGiSubEntityTraits& traits_;
  MvCmEntityColor previous_{MvCmEntityColor::kNone};
};

// The material and the mapper of a face, where it has them.
class MaterialTraitsScope {
 public:
  MaterialTraitsScope(const ENTITY* face, MvGiCommonDraw& draw);
  MaterialTraitsScope(const MaterialTraitsScope&) = delete;
  MaterialTraitsScope& operator=(const MaterialTraitsScope&) = delete;
  ~MaterialTraitsScope();

 private:
  MvGiSubEntityTraits& traits_;
  MvDbObjectId material_;
  std::optional<MvGiMapper> mapper_;
};

// The transform of a body that has one.
class ModelTransformScope {
 public:
  ModelTransformScope(const ENTITY* body, MvGiGeometry& geometry);
  ModelTransformScope(const ModelTransformScope&) = delete;
  ModelTransformScope& operator=(const ModelTransformScope&) = delete;
  ~ModelTransformScope();

 private:
  MvGiGeometry& geometry_;
  bool pushed_ = false;
};
