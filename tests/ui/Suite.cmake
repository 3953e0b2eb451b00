vesk_suite_draws(${suite})
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/assets/AssetsFixture.cpp)
