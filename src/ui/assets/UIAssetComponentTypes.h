#pragma once

// Makes the pre-login panel, the interface asset loaders, the asset-release marker and the
// scene asset loader buildable from templates, and binds the scene manager, the sprite lookup
// and the loaders for the scripts. Call once at start-up, after the toolkit's own types.
struct UIAssetComponentTypes {
    static void Register();
};
