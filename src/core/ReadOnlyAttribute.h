#pragma once

// Marks a field that the editor shows but does not let anyone change; no data at run time.
struct ReadOnlyAttribute {};
