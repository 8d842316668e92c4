#pragma once

namespace ArenaSLG {

// Kind recorded in a bullet's data; the flight shape comes from the bullet's class.
enum class EBullet : int { Bullet = 0, Projectile = 1 };

}  // namespace ArenaSLG
