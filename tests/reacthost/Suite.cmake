# The suite runs a React page bundled from the sample's page runtime.
set(pages ${PROJECT_SOURCE_DIR}/sample/pages)
file(GLOB runtime CONFIGURE_DEPENDS ${pages}/runtime/*.js)
add_custom_command(OUTPUT ${pages}/node_modules/.package-lock.json
  COMMAND npm ci --ignore-scripts --no-audit --no-fund --silent
  WORKING_DIRECTORY ${pages} DEPENDS ${pages}/package.json ${pages}/package-lock.json
  COMMENT "Installing the page packages")
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/probe.js
  COMMAND node ${pages}/build.js ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/pages/probe.jsx
          ${CMAKE_CURRENT_BINARY_DIR}/probe.js
  DEPENDS ${pages}/node_modules/.package-lock.json ${pages}/build.js ${runtime}
          ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/pages/probe.jsx
  COMMENT "Bundling the probe page")
add_custom_target(reacthost_pages DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/probe.js)
add_dependencies(${suite} reacthost_pages)
target_compile_definitions(${suite} PRIVATE VESK_PROBE_PAGE="${CMAKE_CURRENT_BINARY_DIR}/probe.js")
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reacthost/RecordingHost.cpp)
