#pragma once

// Plain docking with a fixed inset, or docking that steps inward to avoid elements.
enum class DockType : int { Normal = 0, EvaDe = 1 };
