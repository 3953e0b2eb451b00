/*
 * Checks through Lua that world markers and data records start with the expected field values and
 * that scripts can write to them. The asserts run inside the script, against the same bindings
 * that game scripts use.
 */
#include <gmock/gmock.h>

#include "support/ClientTest.h"

namespace {

using Markers = test::ClientTest;

// Looking up ShowPoint must return the very same component, so the binding has to know the base
// type as well as the derived one.
TEST_F(Markers, ASpawnMarkerIsAPointMarkerThatScriptsFillIn) {
  Lua(R"(
    local object = engine.SceneObject("spawn")
    local point = object:AddComponent("EnemyCreatePoint")
    assert(point.enemyNum == 1 and point.triggerRound == 5 and point.curRound == 1, "rounds")
    assert(point.roundTime == 1 and point.curRoundTime == 0, "times")
    assert(point.createEnemyFinish == true and point.triggerEnter == false, "flags")
    assert(point.size == 1 and point.shape == Host.PointShape.Sphere, "the marker's own settings")
    assert(object:GetComponent("ShowPoint") == point, "found as the marker it derives from")
    point.curRound = 3
    point.roundTime = 0.5
    assert(point.curRound == 3 and point.roundTime == 0.5)
  )");
}

// Also writes an enum field and reads it back, which shows that the value survives the way from
// Lua and back.
TEST_F(Markers, RecordsStartWithTheirStoredDefaults) {
  Lua(R"(
    local trigger = Host.ConditionTriggerData()
    assert(trigger.openOrClose == true and trigger.openPanelName == "" and trigger.talkid == 0)
    assert(trigger.npc_position == engine.Vector3(0, 0, 0))
    local config = Host.AssetBundleConfig()
    assert(config.autoDestroy == true and config.m_group == Host.GroupInfo.Other)
    config.m_group = Host.GroupInfo.Scene
    assert(config.m_group == Host.GroupInfo.Scene)
    local settings = Host.Ostrel.OstrelSettingsModel()
    assert(settings.ip == "" and settings.verified == false and settings.isiOSPlatform == false)
    assert(Host.BigEventData().activeId == 0)
    assert(engine.SceneObject("exit"):AddComponent("ChangeSceneTrigger") ~= nil)
  )");
}

}  // namespace
