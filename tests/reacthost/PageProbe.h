#pragma once

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"

namespace test {

/// A game class that the probe page reaches by reflection.
struct PageProbe {
  static void Reflect(engine::Class<PageProbe>& type) {
    type.Static("Add", [](int32_t a, int32_t b) { return a + b; }).Static("Listen", [](engine::Action<int32_t> heard) {
      listener = std::move(heard);
    });
  }
  static inline engine::Action<int32_t> listener;
};

/// For ClientTest::RegisterOnce: one function for every suite that opens the probe page.
inline constexpr auto kRegisterPageProbe = [] { engine::Register<PageProbe>("test.PageProbe"); };

}  // namespace test
