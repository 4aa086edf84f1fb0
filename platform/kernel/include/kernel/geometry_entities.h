#pragma once

#include <memory>
#include <vector>

#include "kernel/curve.h"
#include "kernel/entity.h"
#include "kernel/math.h"
#include "kernel/pcurve.h"
#include "kernel/surface.h"

class TOPOLOGY;

// Gives an entity class its type number.
template <class Base, entity_type Type>
class TYPED_ENTITY : public Base {
 public:
  static constexpr int kType = Type;

  int identity(int level = 0) const override { return level > 1 ? -1 : level < 0 ? ENTITY_TYPE : Type; }
};

// A point, curve or surface that topology of one body may share. It goes with its last user.
class GEOMETRY : public ENTITY {
 public:
  ENTITY* owner() const override;

 protected:
  // Tells the users that their shape is about to change.
  void changed() const;

 private:
  friend class TOPOLOGY;
  std::vector<TOPOLOGY*> users_;
};

class APOINT : public TYPED_ENTITY<GEOMETRY, APOINT_TYPE> {
 public:
  explicit APOINT(const SPAposition& coords) : coords_(coords) {}

  APOINT* make_copy() const override { return new APOINT(coords_); }
  const char* type_name() const override { return "point"; }

  const SPAposition& coords() const { return coords_; }
  void set_coords(const SPAposition& coords);

 private:
  SPAposition coords_;
};

class CURVE : public TYPED_ENTITY<GEOMETRY, CURVE_TYPE> {
 public:
  explicit CURVE(std::unique_ptr<curve> equation) : equation_(std::move(equation)) {}
  explicit CURVE(const curve& equation) : CURVE(equation.copy()) {}

  CURVE* make_copy() const override { return new CURVE(*equation_); }
  const char* type_name() const override { return "curve"; }

  const curve& equation() const { return *equation_; }
  curve& equation_for_update();

 private:
  std::unique_ptr<curve> equation_;
};

class SURFACE : public TYPED_ENTITY<GEOMETRY, SURFACE_TYPE> {
 public:
  explicit SURFACE(std::unique_ptr<surface> equation) : equation_(std::move(equation)) {}
  explicit SURFACE(const surface& equation) : SURFACE(equation.copy()) {}

  SURFACE* make_copy() const override { return new SURFACE(*equation_); }
  const char* type_name() const override { return "surface"; }

  const surface& equation() const { return *equation_; }
  surface& equation_for_update();

 private:
  std::unique_ptr<surface> equation_;
};

// A coedge in its face's parameter space. It runs with the coedge, over the coedge's parameter range.
class PCURVE : public TYPED_ENTITY<GEOMETRY, PCURVE_TYPE> {
 public:
  explicit PCURVE(pcurve equation) : equation_(std::move(equation)) {}

  PCURVE* make_copy() const override { return new PCURVE(equation_); }
  const char* type_name() const override { return "pcurve"; }

  const pcurve& equation() const { return equation_; }
  pcurve& equation_for_update();

 private:
  pcurve equation_;
};

// Maps a body's own space to the world.
class TRANSFORM : public TYPED_ENTITY<ENTITY, TRANSFORM_TYPE> {
 public:
  explicit TRANSFORM(const SPAtransf& transform) : transform_(transform) {}

  TRANSFORM* make_copy() const override { return new TRANSFORM(transform_); }
  const char* type_name() const override { return "transform"; }
  ENTITY* owner() const override { return body_; }

  const SPAtransf& transform() const { return transform_; }

 private:
  friend class BODY;
  SPAtransf transform_;
  ENTITY* body_ = nullptr;
};
