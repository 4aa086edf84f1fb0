/*
 * Stands in for everything a geometry talks to while it draws: traits, draw, geometry sink,
 * context and viewport are one object, and the accessors between them return *this. Setters
 * therefore change the same marker and look that the next recorded primitive copies. Tests fill in
 * the public inputs, such as the view direction, isoline count and database, before drawing, and
 * read the primitives afterwards.
 */
#pragma once

#include <vector>

#include "display/world_draws.h"
#include "mv/ge/arrays.h"
#include "support/solids.h"

// A draw, for the world and for a viewport, that writes down what is drawn into it.
class Recorder : public TzGiDummySubEntityTraits<MvGiSubEntityTraits>,
                 public TzGiDummyDraw<MvGiViewportDraw>,
                 public TzGiDummyGeometry<MvGiGeometryEx<MvGiViewportGeometry>>,
                 public TzGiDummyContext,
                 public MvGiViewport {
 public:
  enum Kind { kCircle, kArc, kEllipse, kPolyline, kNurbs, kShell };

  // Equality takes in all three fields. Two looks without a mapper match, while one with a mapper
  // never equals one without.
  struct Look {
    MvCmEntityColor color;
    MvDbObjectId material;
    std::optional<MvGiMapper> mapper;

    bool operator==(const Look&) const = default;
  };

  struct Primitive {
    Kind kind;
    GsMarker marker;
    Look look;
    MvGePoint3dArray points;  // in the world: along a curve, or a shell's vertices
    double length;            // of a curve, in the world
    // This and the two lists below are filled by shell() alone and stay empty for curves.
    std::vector<MvGeVector3d> normals;
    std::vector<int> faceList;
    std::vector<MvGiVisibility> visibility;
  };

  int count(Kind kind) const;
  double totalLength() const;

  // The marker stays in force for all later primitives until another is set.
  void setSelectionMarker(GsMarker selected) override { marker = selected; }
  MvCmEntityColor trueColor() const override { return look.color; }
  void setTrueColor(const MvCmEntityColor& color) override { look.color = color; }
  MvDbObjectId material() const override { return look.material; }
  void setMaterial(const MvDbObjectId& material) override { look.material = material; }
  // The pointer leads into `look`, so a later setMapper() changes or ends what it points to.
  const MvGiMapper* mapper() const override { return look.mapper ? &*look.mapper : nullptr; }
  // Keeps a copy, so the caller's mapper may go away after the call; null clears the mapper.
  void setMapper(const MvGiMapper* mapper) override { look.mapper = mapper ? std::optional(*mapper) : std::nullopt; }

  MvGiSubEntityTraits& subEntityTraits() override { return *this; }
  MvGiGeometry& rawGeometry() override { return *this; }
  uint32_t numberOfIsolines() const override { return isolines; }
  MvGiContext* context() override { return this; }
  const MvGiViewport& viewport() const override { return *this; }
  MvGeVector3d viewDir() const override { return view; }
  MvDbObjectId getStubByID(MvDbHandle handle) const override;

  // The new matrix is applied first and the enclosing ones after it: with a move by (10, 0, 0)
  // outside and a scale of 2 inside, (1, 0, 0) lands at (12, 0, 0).
  void pushModelTransform(const MvGeMatrix3d& matrix) override { transforms.push_back(transforms.back() * matrix); }
  // Each pop has to match a push, since the identity at the bottom must remain for
  // transforms.back().
  void popModelTransform() override { transforms.pop_back(); }
  MvGeMatrix3d getWorldToModelTransform() const override { return transforms.back().inverse(); }
  void circle(const MvGePoint3d& center, double radius, const MvGeVector3d& normal) override;
  void circularArc(const MvGePoint3d& center, double radius, const MvGeVector3d& normal,
                   const MvGeVector3d& startVector, double sweep) override;
  void polyline(std::span<const MvGePoint3d> points) override;
  void shell(const MvGiShell& shell) override;
  void nurbs(const MvGeNurbCurve3d& curve) override;
  void ellipArc(const MvGeEllipArc3d& arc) override;

  uint32_t isolines = 4;
  MvGeVector3d view;
  // Not owned: the database has to outlive the drawing calls that look up handles in it.
  const MvDbDatabase* drawing = nullptr;

  GsMarker marker = 0;
  Look look;
  // Starts with the identity, so that shapes drawn without any push are recorded as they are.
  std::vector<MvGeMatrix3d> transforms{MvGeMatrix3d()};
  std::vector<Primitive> primitives;

 private:
  Primitive& record(Kind kind, std::span<const MvGePoint3d> points, double length);
  void record(Kind kind, const class MvGeCurve3d& curve);
};

Recorder drawn(const Geometry& geometry, DrawMode mode, const IsolineCounts* counts = nullptr);
Recorder silhouettesOf(const Geometry& geometry, const MvGeVector3d& view);
