#pragma once
// An enemy's life: it sleeps frozen until the rover comes near, then rolls; once dead it stays dead.
#include <cstdint>

enum class EnemyState : std::int32_t { Sleep = 0, Moving = 1, Dead = 2 };
