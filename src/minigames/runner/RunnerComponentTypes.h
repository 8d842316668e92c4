#pragma once

// Template entries and object-copy rules of the runner components and of the physics parts
// their templates carry (bodies, spring joints, sphere and capsule colliders). Safe to call again.
class RunnerComponentTypes {
public:
    static void Register();
};
