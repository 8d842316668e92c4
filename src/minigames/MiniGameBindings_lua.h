#pragma once

// Adds the mini-games' script bindings to every environment (once per process).
void RegisterMiniGameBindings();
