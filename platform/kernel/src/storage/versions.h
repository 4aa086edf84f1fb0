#pragma once

namespace kernel {

// The save versions at which the layout of stored data changes.
inline constexpr int kOldestVersion = 400;
inline constexpr int kEdgeParameterVersion = 500;   // edges store their range, splines how much of them is saved
inline constexpr int kCurrentVersion = 700;         // records carry a history id and a pattern; strings begin with '@'
inline constexpr int kHeaderRecordVersion = 20800;  // a header record comes first; coedges and vertices store a count
inline constexpr int kSecondSignatureVersion = 21800;

// The tolerance that the header of our data states.
inline constexpr double kStoredResolution = 1e-6;

}  // namespace kernel
