target_sources(${suite} PRIVATE ${VESK_KEEP_DRIVERS} ${CMAKE_CURRENT_SOURCE_DIR}/assets/AssetsFixture.cpp)
