# The suite runs a React page bundled from the sample's page runtime.
include(${PROJECT_SOURCE_DIR}/cmake/PageBundles.cmake)
vesk_page_bundle(${suite} ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/pages/probe.jsx ${CMAKE_CURRENT_BINARY_DIR}/probe.js)
target_compile_definitions(${suite} PRIVATE VESK_PROBE_PAGE="${CMAKE_CURRENT_BINARY_DIR}/probe.js")
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/RecordingHost.cpp)
vesk_suite_draws(${suite})
# And the sample's events page.
vesk_page_bundle(${suite} ${PROJECT_SOURCE_DIR}/sample/pages/events/index.jsx ${CMAKE_CURRENT_BINARY_DIR}/events.js)
target_compile_definitions(${suite} PRIVATE VESK_EVENTS_PAGE="${CMAKE_CURRENT_BINARY_DIR}/events.js")
# And a page that animates a view.
vesk_page_bundle(${suite} ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/pages/animated.jsx ${CMAKE_CURRENT_BINARY_DIR}/animated.js)
target_compile_definitions(${suite} PRIVATE VESK_ANIMATED_PAGE="${CMAKE_CURRENT_BINARY_DIR}/animated.js")
target_link_libraries(${suite} PRIVATE test_video)
# A developer page, which the sample's server serves and runs in its debugger.
vesk_page_bundle(${suite} ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/pages/devprobe.jsx ${CMAKE_CURRENT_BINARY_DIR}/devprobe.js)
target_compile_definitions(${suite} PRIVATE VESK_DEV_PAGE="${CMAKE_CURRENT_BINARY_DIR}/devprobe.js")
add_dependencies(${suite} server_packages)
