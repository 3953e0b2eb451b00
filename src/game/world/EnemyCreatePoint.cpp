/*
 * Registers the spawn marker's wave settings and round state by name for reflection; this class
 * itself has no code that advances them.
 */
#include "game/world/EnemyCreatePoint.h"

#include "engine/reflect/Class.h"

void EnemyCreatePoint::Reflect(engine::Class<EnemyCreatePoint>& type) {
  using E = EnemyCreatePoint;
  type.Field("enemyNum", &E::enemyNum)
      .Field("triggerRound", &E::triggerRound)
      .Field("curRound", &E::curRound)
      .Field("roundTime", &E::roundTime)
      .Field("curRoundTime", &E::curRoundTime)
      .Field("createEnemyFinish", &E::createEnemyFinish)
      .Field("triggerEnter", &E::triggerEnter);
}
