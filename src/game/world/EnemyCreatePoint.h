#pragma once

#include <cstdint>

#include "ui/LayoutComponents.h"

/// A scene's enemy spawn marker, with the settings of its waves. The scene item above it finds it when it wakes;
/// the scripts read and advance the rounds.
class EnemyCreatePoint : public pz::framework::ShowPoint {
 public:
  static void Reflect(engine::Class<EnemyCreatePoint>& type);

  int32_t enemyNum = 1;
  int32_t triggerRound = 5;
  int32_t curRound = 1;
  float roundTime = 1;
  float curRoundTime = 0;
  bool createEnemyFinish = true;
  bool triggerEnter = false;
};
