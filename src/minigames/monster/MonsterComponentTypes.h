#pragma once

// The template and copy entries of the monster game: "PR.PRMonster" and "PR.PRBullet".
struct MonsterComponentTypes {
    static void Register();
};
