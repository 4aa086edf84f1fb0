#include "shape/measure.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>

#include "geometry/occt_geometry.h"

namespace kernel {

GProp_GProps volumePropertiesOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties, kMeasuringAccuracy);
  return properties;
}

GProp_GProps areaPropertiesOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties, kMeasuringAccuracy);
  return properties;
}

double volumeOf(const TopoDS_Shape& shape) { return volumePropertiesOf(shape).Mass(); }

double areaOf(const TopoDS_Shape& shape) { return areaPropertiesOf(shape).Mass(); }

double roughVolumeOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

SPAbox roughBoxOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, false);
  return box.IsVoid() ? SPAbox() : SPAbox(fromOcct(box.CornerMin()), fromOcct(box.CornerMax()));
}

}  // namespace kernel
