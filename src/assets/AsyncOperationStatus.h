#pragma once

namespace KDV::Asset {

// The result of one asset-process step.
enum class AsyncOperationStatus : int { None = 0, Succeeded = 1, Failed = 2 };

}  // namespace KDV::Asset
