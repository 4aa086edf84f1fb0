/*
 * Result codes that calls return, or that MvError carries when a call throws instead. eOk is 0, so
 * a status tested as a plain condition is true on failure.
 */
#pragma once

#include <cstdint>

namespace Mvad {

// The host stores these numbers, so they never change.
enum ErrorStatus : int32_t {
  eOk = 0,
  eNotProvided = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eOutOfMemory = 6,
  eNullObjectId = 16,
  eWrongObjectType = 21,
  eInvalidIndex = 24,
  eEndOfFile = 58,
  eFileAccessError = 72,
  eUninitialisedObject = 123,
  eModelingFailure = 150,
  eDegenerateGeometry = 153,
  eNonCoplanarGeometry = 158,
  eWrongSubentityType = 230,
  eNoIntersection = 551,
  eNullMeshElement = 3008,
  eUnboundMeshElement = 3021,
  eNothingToWrite = 3022,
  eInvalidStoredData = 3041,
  eEmptyResult = 20073,
};

}  // namespace Mvad
