/*
 * Draws four views of the same bodies on one sheet. writeViews wraps each body in an entity,
 * viewFrom works out the curves and the box of a view, and place shifts them so that the middle of
 * the box lands on a given point. All views are computed before the first is placed, because the
 * distances between them depend on their sizes.
 */
#include "views.h"

#include <algorithm>
#include <string>

#include "mv/db/modeler_entities.h"
#include "mv/rx/dictionary.h"
#include "svg_sheet.h"

namespace {

constexpr int kFineQuality = 2;

// Between the views, as a fraction of the largest.
constexpr double kGap = 0.2;

struct View {
  MvDbEntityArray visible;
  MvDbEntityArray hidden;
  MvGePoint3d centre;
  MvGeVector3d size;
};

View viewFrom(const MvGeVector3d& direction, const MvDbEntityArray& entities) {
  MvArray<const MvGeMatrix3d*> inPlace;
  inPlace.resize(entities.size());
  View view;
  const MvGePoint3d origin;
  mvrxCreateService<MvModelerGeometryCreator>()->computeHiddenLinesOfInstances(
      entities, inPlace, origin + direction, origin, origin, direction.normal(), view.visible, view.hidden,
      /*tangentFlag=*/true, /*hiddenFlag=*/true, /*viewFlag=*/false, kFineQuality);

  // The visible curves are enough for the box, since hidden ones lie within the outline of what is
  // seen.
  MvDbExtents all;
  for (const MvDbEntityPtr& curve : view.visible) {
    MvDbExtents extents;
    if (curve->getGeomExtents(extents) != Mvad::eOk) continue;
    all.addPoint(extents.minPoint());
    all.addPoint(extents.maxPoint());
  }
  view.size = all.maxPoint() - all.minPoint();
  view.centre = all.minPoint() + view.size / 2;
  return view;
}

void place(SvgSheet& sheet, const std::string& title, const View& view, const MvGePoint2d& centre) {
  const MvGeVector2d offset = centre - MvGePoint2d(view.centre.x, view.centre.y);
  sheet.draw(view.hidden, SvgSheet::Pen::kDashed, offset);
  sheet.draw(view.visible, SvgSheet::Pen::kThick, offset);
  // The title hangs from the middle of the view's lower edge.
  sheet.label(title, {centre.x, centre.y - view.size.y / 2});
}

}  // namespace

void writeViews(const MvModelerGeometryArray& bodies, const std::filesystem::path& file) {
  MvDbEntityArray entities;
  for (const MvModelerGeometryPtr& body : bodies) {
    const auto entity = MvDbBody::createObject();
    entity->setGeometry(body.get());
    entities.append(entity);
  }
  const View front = viewFrom({0, -1, 0}, entities), top = viewFrom({0, 0, 1}, entities);
  const View side = viewFrom({1, 0, 0}, entities), isometric = viewFrom({1, -1, 1}, entities);

  const double gap = kGap * std::max(isometric.size.x, isometric.size.y);
  // Distance between the centres of the two columns. With a front view 4 wide, a side view 2 wide,
  // an isometric view 5 wide and a gap of 1 it is (4 + 5) / 2 + 1 = 5.5: the front view ends at 2
  // and the isometric one begins at 3.
  const double right = (front.size.x + std::max(side.size.x, isometric.size.x)) / 2 + gap;
  // The side view is left out here because it shares the front view's row and shows the same
  // height.
  const double above = (front.size.y + std::max(top.size.y, isometric.size.y)) / 2 + gap;
  SvgSheet sheet;
  place(sheet, "FRONT", front, {0, 0});
  place(sheet, "TOP", top, {0, above});
  place(sheet, "SIDE", side, {right, 0});
  place(sheet, "ISOMETRIC", isometric, {right, above});
  sheet.write(file);
}
