#pragma once

#include <memory>
#include <vector>

#include "mv/db/modeler_types.h"

class ENTITY;
class ENTITY_LIST;
class MvCmColor;
class MvGiCommonDraw;
class MvGiViewportDraw;
struct FaceMeshRecord;
struct FacetSettings;

// Draws kernel entities through the host's graphics interface, in the space of the first one, whose transform it
// hands to the host. It borrows its entity list and its settings.
class KvModelerRenderer {
 public:
  virtual ~KvModelerRenderer() = default;

  // Null keeps the list that it has.
  virtual void setEntityList(const ENTITY_LIST* list) = 0;
  virtual void prepareDraw() = 0;
  virtual void reservedHook() = 0;
  virtual bool reservedQuery() const = 0;
  virtual void setFacetSettings(const FacetSettings* settings) = 0;
  virtual const FacetSettings* facetSettings() const = 0;
  // False for an unknown mode. Without counts the host's setting gives the isolines; the colour is for shaded faces
  // that have none.
  virtual bool draw(MvGiCommonDraw& draw, DrawMode mode, const IsolineCounts* isolineCounts,
                    const MvCmColor* fallbackColor) const = 0;
  // Of the first entity only.
  virtual bool drawSilhouettes(MvGiViewportDraw& draw) const = 0;
};

class KvModelerRendererImpl final : public KvModelerRenderer {
 public:
  KvModelerRendererImpl() = default;
  KvModelerRendererImpl(const ENTITY_LIST& list, const FacetSettings& facets) : entities(&list), settings(&facets) {}

  void setEntityList(const ENTITY_LIST* list) override { entities = list ? list : entities; }
  void prepareDraw() override {}
  void reservedHook() override {}
  bool reservedQuery() const override { return false; }
  void setFacetSettings(const FacetSettings* facets) override { settings = facets; }
  const FacetSettings* facetSettings() const override { return settings; }
  bool draw(MvGiCommonDraw& draw, DrawMode mode, const IsolineCounts* isolineCounts,
            const MvCmColor* fallbackColor) const override;
  bool drawSilhouettes(MvGiViewportDraw& draw) const override;

  // Appends the meshes of the first entity's faces, or of the one given, in world coordinates, and leaves no mesh on
  // the entities. False when it has no faces.
  bool collectFaceMeshes(const FacetSettings& facets, std::vector<std::shared_ptr<FaceMeshRecord>>& records,
                         const ENTITY* face = nullptr) const;

 private:
  const ENTITY_LIST& listed() const;
  bool drawShaded(MvGiCommonDraw& draw, const MvCmColor* fallbackColor) const;

  const ENTITY_LIST* entities = nullptr;
  const FacetSettings* settings = nullptr;
};

inline std::unique_ptr<KvModelerRendererImpl> createModelerRenderer() {
  return std::make_unique<KvModelerRendererImpl>();
}
