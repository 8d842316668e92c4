#pragma once

namespace KDV::Asset {

// Adds AssetProcess, AssetProcessType and GameGlobal to every script environment (idempotent).
void RegisterAssetProcessBindings();

}  // namespace KDV::Asset
