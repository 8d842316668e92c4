#pragma once

// Adds the "Application" table (Log, Quit, version) to every script environment (idempotent).
void RegisterApplicationBindings();
